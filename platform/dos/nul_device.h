// The NUL device of DOS.
#pragma once

#include <string_view>

#include "dos/path.h"

namespace vtl::platform::dos {

// When the path's last part names the device (NUL, NUL.TXT, ...): opens it
// for the calling task, whatever the open's action asked (it is there, so it
// is opened, never created or truncated), and returns true with err the
// result (ERROR_PATH_NOT_FOUND when the directory before it is missing).
bool open_if_nul_device(std::string_view path, Names names, unsigned access, int& handle, unsigned* taken,
                        unsigned& err);

}  // namespace vtl::platform::dos
