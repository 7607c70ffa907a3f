// Machine configuration files: any text is accepted or refused with a
// message.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/host.h"

// Writes the input to a temporary file and loads that as a machine configuration; a refusal with
// an empty error text aborts. The process id in the name keeps parallel runs apart.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("vtlfuzz-" + std::to_string(getpid()) + ".ini")).string();
    {
        // The inner block closes the stream, so the data is flushed before loading.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vtl::host::MachineConfig config;
    std::string error;
    if (!vtl::host::load_machine_config(path, config, error) && error.empty()) std::abort();
    return 0;
}
