// Command lines made of a program and a file name for WinExec.
#pragma once

#include "platform/win.h"

namespace vtl::core {

// "program argument" into out (size bytes), each part in double quotes
// when it contains a blank; the program alone when argument is null.
// False (out empty) when it does not fit.
bool build_command_line(LPSTR out, int size, LPCSTR program, LPCSTR argument);

}  // namespace vtl::core
