// A record of the programs the machine was asked to start, so that tests
// can see what a program ran even when the program does not exist.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"
#include "platform/host_probe.h"

namespace vtl::platform::shell {

using host::ExecRecord;

void record_exec(const std::string& command_line, UINT show, UINT result);
using host::exec_log;

}  // namespace vtl::platform::shell
