// Resource scripts: the compiler reports an error or produces a blob that
// the module loader's table reads back; accelerator tables read back whole,
// ending with the entry marked last.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "kernel/resource_format.h"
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
        for (const auto& e : table.entries()) {
            if (e.type_id != vtl::resfmt::kTypeAccelerator) continue;
            auto keys = vtl::resfmt::parse_accelerators(e.data, e.size);
            if (keys.empty() || keys.size() * 5 != e.size || !(e.data[e.size - 5] & vtl::resfmt::kAccelLast)) std::abort();
        }
    } catch (const std::exception&) {
    }
    return 0;
}
