/*
 * Keeps the calls made to the library as lines of text, oldest first, in one list that log_call
 * appends to and the two exports read back by index.
 */
#include "ctl3d/call_log.h"

#include <cstdio>
#include <vector>

#include "ctl3d/ctl3d.h"

namespace vtl::ctl3d {
namespace {

std::vector<std::string> g_calls;

}  // namespace

void log_call(const std::string& name, const std::string& arguments) {
    g_calls.push_back(arguments.empty() ? name : name + " " + arguments);
}

std::string hex(DWORD value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(value));
    return buf;
}

}  // namespace vtl::ctl3d

WINEXPORT int VtlCtl3dLogCount() { return static_cast<int>(vtl::ctl3d::g_calls.size()); }

WINEXPORT int VtlCtl3dLogEntry(int index, LPSTR buffer, int size) {
    auto& calls = vtl::ctl3d::g_calls;
    if (index < 0 || index >= static_cast<int>(calls.size()) || !buffer || size <= 0) return 0;
    // lstrcpyn cuts the entry to size - 1 characters, and the result counts what was copied.
    lstrcpyn(buffer, calls[index].c_str(), size);
    return lstrlen(buffer);
}
