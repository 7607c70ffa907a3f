// The library's record of the calls made to it.
#pragma once

#include <string>

#include "platform/win.h"

namespace vtl::ctl3d {

void log_call(const std::string& name, const std::string& arguments);
std::string hex(DWORD value);

}  // namespace vtl::ctl3d
