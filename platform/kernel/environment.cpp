// The DOS environment of the current task and the Windows directories.
#include <cstring>
#include <string>

#include "kernel/machine.h"

namespace {

// An empty environment block, for calls made when no task runs.
char g_empty_environment[2] = {'\0', '\0'};

// Copies a directory name as Windows does: the length without the
// terminator when it fits, otherwise the size the buffer would need (and
// as much of the name as fits).
UINT copy_directory(const std::string& dir, LPSTR buffer, UINT size) {
    if (buffer && size > 0) {
        size_t n = dir.size() < size ? dir.size() : size - 1;
        std::memcpy(buffer, dir.data(), n);
        buffer[n] = '\0';
    }
    UINT length = static_cast<UINT>(dir.size());
    return length < size ? length : length + 1;
}

}  // namespace

LPSTR WINAPI GetDOSEnvironment() {
    vtl::platform::Task* t = vtl::platform::current_task();
    if (!t || t->environment.empty()) return g_empty_environment;
    return t->environment.data();
}

UINT WINAPI GetWindowsDirectory(LPSTR buffer, UINT size) {
    return copy_directory(vtl::platform::machine_config().windows_directory, buffer, size);
}

UINT WINAPI GetSystemDirectory(LPSTR buffer, UINT size) {
    return copy_directory(vtl::platform::machine_config().system_directory, buffer, size);
}
