// The calls made to WinHelp since the machine booted, for tests.
#pragma once

#include <string>
#include <vector>

#include "platform/shell.h"

namespace vtl::platform::help {

struct HelpCall {
    HWND owner = 0;
    std::string file;  // as given
    UINT command = 0;
    LPARAM data = 0;
    std::string key;  // HELP_KEY and HELP_PARTIALKEY: the keyword
};

const std::vector<HelpCall>& help_calls();

}  // namespace vtl::platform::help
