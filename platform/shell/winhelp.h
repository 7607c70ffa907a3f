// The calls made to WinHelp since the machine booted, for tests.
#pragma once

#include <string>
#include <vector>

#include "platform/shell.h"
#include "platform/host_probe.h"

namespace vtl::platform::help {

using host::HelpCall;

using host::help_calls;

}  // namespace vtl::platform::help
