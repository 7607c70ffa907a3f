// Resource scripts: the compiler reports an error or produces a blob that
// the module loader's table reads back.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "kernel/resources.h"
#include "tools/rc/compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("vtlfuzz-" + std::to_string(getpid()) + ".rc")).string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        auto result = vtl::rc::compile_file(path, {});
        vtl::platform::ResourceTable table;
        if (!table.load(result.blob.data(), result.blob.size())) std::abort();
    } catch (const std::exception&) {
    }
    return 0;
}
