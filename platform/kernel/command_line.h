// WinExec's command lines (platform/host_text.h).
#pragma once

#include "platform/host_text.h"

namespace vtl::platform {

using host::CommandLine;
using host::split_arguments;
using host::split_command_line;

}  // namespace vtl::platform
