// The machine's help program, WINHELP.EXE of the Windows directory (one of
// the platform's own modules): one top-level window of class "MS_WINHELP"
// titled with the help file's title, whose child of class "MS_WINTOPIC"
// holds the text of the topic shown. WinHelp sends it requests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/shell.h"
#include "platform/host_probe.h"

namespace vtl::platform::help {

constexpr char kHelpClass[] = "MS_WINHELP";
constexpr char kTopicClass[] = "MS_WINTOPIC";
// Sent to the help window; lParam points to a Request. The result is TRUE
// when the request was taken.
constexpr UINT kRequestMessage = WM_USER + 0x0100;

struct Request {
    UINT command = 0;
    LPARAM data = 0;
    std::string file;  // the full DOS path, or the name as given when it was not found
    std::string key;   // HELP_KEY and HELP_PARTIALKEY
};


// The DOS path of the help program and its entry point.
std::string help_program_path();
using host::help_program_main;

}  // namespace vtl::platform::help
