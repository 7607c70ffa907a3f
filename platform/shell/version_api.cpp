// GetFileVersionInfoSize, GetFileVersionInfo and VerQueryValue.
#include <algorithm>
#include <cstring>

#include "platform/ver.h"
#include "shell/version_info.h"

using namespace vtl::platform::shell;

DWORD WINAPI GetFileVersionInfoSize(LPCSTR file, LPDWORD handle) {
    if (handle) *handle = 0;
    if (!file) return 0;
    // Loads the whole resource just to measure it. The result is 0 alike for a name that is not
    // found, a file that is not a module and a module without a version resource.
    auto resource = file_version_resource(file);
    return resource ? static_cast<DWORD>(resource->size()) : 0;
}

BOOL WINAPI GetFileVersionInfo(LPCSTR file, DWORD, DWORD size, void* data) {
    if (!file || !data || size == 0) return FALSE;
    auto resource = file_version_resource(file);
    if (!resource) return FALSE;
    // A short buffer gets the first size bytes and still TRUE; in a larger one the bytes past the
    // resource stay as they were.
    std::memcpy(data, resource->data(), std::min<size_t>(size, resource->size()));
    return TRUE;
}

BOOL WINAPI VerQueryValue(const void* block, LPCSTR path, void** value, UINT* length) {
    // Both outputs are cleared before the checks, so a failed lookup hands back null and 0.
    if (value) *value = nullptr;
    if (length) *length = 0;
    if (!block || !path || !value) return FALSE;
    auto* bytes = static_cast<const std::uint8_t*>(block);
    const std::uint8_t* found = nullptr;
    std::size_t found_length = 0;
    // The block states its own length in its first word.
    if (!query_version_value(bytes, bytes[0] | (bytes[1] << 8), path, found, found_length)) return FALSE;
    *value = const_cast<std::uint8_t*>(found);
    if (length) *length = static_cast<UINT>(found_length);
    return TRUE;
}
