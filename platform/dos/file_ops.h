// Opening and creating files, shared by the DOS services, the long-name
// services, KERNEL's file functions and the runtime's streams.
#pragma once

#include <string_view>

#include "dos/path.h"

namespace vtl::platform::dos {

// What to do with the name (the actions of 716Ch, which the other
// services are special cases of).
constexpr unsigned kOpenExisting = 0x01;
constexpr unsigned kTruncateExisting = 0x02;
constexpr unsigned kCreateMissing = 0x10;

struct OpenRequest {
    unsigned mode = 0;     // access | share, as _dos_open
    unsigned attrib = 0;   // for a new file (and a truncated one, as DOS's create sets them)
    unsigned action = kOpenExisting;
};

// Opens for the calling task. taken: 1 opened, 2 created, 3 replaced.
unsigned open_path(std::string_view path, Names names, const OpenRequest& request, int& handle,
                   unsigned* taken = nullptr);

}  // namespace vtl::platform::dos
