// The commands other programs send to the shell's "PROGMAN" service, taken
// apart strictly: "[Name(argument, ...)]" one after another, nothing else.
#pragma once

#include <string>
#include <vector>

namespace progman {

struct DdeCommand {
    std::string name;               // as sent; compared ignoring case
    std::vector<std::string> args;  // each trimmed of blanks, quotes removed
};

// The longest execute string and the longest argument the service takes.
constexpr size_t kMaxExecuteLength = 4096;
constexpr size_t kMaxArgumentLength = 259;

// Parses the bytes of an execute (up to a terminating zero, if any) into
// commands. The grammar:
//   execute  = blank* command (blank* command)* blank*
//   command  = "[" blank* name blank* [ "(" [ argument ("," argument)* ] ")" ] blank* "]"
//   name     = letters
//   argument = blank* ( '"' any character but '"' '"' | plain* ) blank*
//   plain    = any character but , ( ) [ ] "
// Blanks are spaces and tabs, and between commands also CR and LF. No
// control character may appear anywhere else. False, with out empty, for
// anything that does not follow it.
bool parse_dde_commands(const char* data, size_t size, std::vector<DdeCommand>& out);

}  // namespace progman
