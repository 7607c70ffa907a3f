// PNG files of 0x00RRGGBB pixels (eight bits per channel, no alpha); the
// functions are the host's (platform/host_probe.h).
#pragma once

#include "platform/host_probe.h"

namespace vtl::platform {

using host::read_png;
using host::write_png;

}  // namespace vtl::platform
