// A record of the programs the machine was asked to start, so that tests
// can see what a program ran even when the program does not exist.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

namespace vtl::platform::shell {

struct ExecRecord {
    std::string command_line;
    UINT show = 0;
    UINT result = 0;
    HTASK caller = 0;
};

void record_exec(const std::string& command_line, UINT show, UINT result);
// Since the machine booted, oldest first.
const std::vector<ExecRecord>& exec_log();

}  // namespace vtl::platform::shell
