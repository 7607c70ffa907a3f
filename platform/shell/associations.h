// The program model of WIN.INI, shared by FindExecutable and the icons of
// documents.
#pragma once

#include <string>

#include "platform/win.h"

namespace vtl::platform::shell {

// Whether the file's extension is one of [windows] Programs=.
bool is_program_file(const std::string& path);
// The program named for the file's extension in [Extensions], as written
// there ("notepad.exe"), or empty.
std::string associated_program_name(const std::string& path);
// FindExecutable's work: its result code, and the program's full DOS path
// when the code is above 32.
UINT find_program_for(const std::string& file, const std::string& directory, std::string& program);

}  // namespace vtl::platform::shell
