// The INI reader of the profile functions (platform/host_text.h).
#pragma once

#include "platform/host_text.h"

namespace vtl::platform {

using host::IniFile;

}  // namespace vtl::platform
