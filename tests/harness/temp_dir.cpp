/*
 * Builds a directory name from the process id and a counter, which keeps parallel test processes
 * and several objects in one process apart.
 */
#include "harness/temp_dir.h"

#include <unistd.h>

#include <atomic>
#include <string>

namespace vtl::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    fs::path base = fs::temp_directory_path();
    path_ = base / ("vtltest-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process ids come round again, so an earlier run may have left this name behind.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace vtl::test
