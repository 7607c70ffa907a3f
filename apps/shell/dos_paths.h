// The paths and command lines the shell accepts from other programs and
// from its INI file: DOS paths of the emulated drives and nothing else.
#pragma once

#include <string>

namespace progman {

// An optional drive ("C:"), then names of up to eight characters with an
// extension of up to three, separated by single backslashes; "." and ".."
// only where they stay on the drive. A path with a drive must name a drive
// the machine has.
bool is_dos_path(const std::string& path);

struct CommandParts {
    std::string program;
    std::string arguments;  // as written, leading blanks removed
};

// Splits a command line as WinExec does: the program up to the first blank
// (or between double quotes), then the arguments.
bool split_command(const std::string& line, CommandParts& out);

// A command line the shell may start: its program (or document) is a DOS
// path, and no control character appears.
bool valid_command(const std::string& line);

// Whether the file is a program WinExec starts itself (.EXE, .COM, .BAT,
// .PIF, or no extension), rather than a document.
bool is_program_file(const std::string& path);

// The file name without directory and extension ("C:\\A\\EDITOR.EXE" ->
// "EDITOR").
std::string base_name(const std::string& path);

}  // namespace progman
