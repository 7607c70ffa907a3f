// What scenario tests use to drive the shell services: dropping files on
// windows, associations, the records of programs started and help asked
// for, a switch that makes DDEML fail, and a Program Manager stand-in that
// serves "PROGMAN" over DDEML.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win.h"
#include "platform/host_probe.h"
#include "platform/shell.h"

namespace vtl::test {

// Drops DOS paths on hwnd at a point in its client coordinates, as a file
// manager does: WM_DROPFILES is posted to hwnd or its nearest ancestor that
// accepts files. Returns that window, or 0 when none accepts files.
HWND drop_files(HWND hwnd, const std::vector<std::string>& paths, POINT client_point = {5, 5});

// WIN.INI [Extensions]: "extension=program ^.extension".
void set_association(const std::string& extension, const std::string& program);

// The command lines WinExec was given since the machine booted.
std::vector<std::string> exec_commands();

const std::vector<host::HelpCall>& help_calls();
// What the help window shows, or nothing when there is none.
std::optional<host::HelpViewerState> help_window();

// While error is not 0, DdeInitialize fails with it (until the next boot).
void fail_dde_initialize(UINT error);

// A Program Manager stand-in: a task that registers the DDE service
// "PROGMAN", accepts the topic "PROGMAN" and records each execute. Commands
// of the form "[Name(arguments)]..." are acknowledged, anything else is
// refused (DDE_FNOTPROCESSED).
struct ProgmanCommand {
    std::string text;  // without the terminating zero
    bool terminated = false;  // the data ended with a zero byte
    bool accepted = false;
    HTASK task = 0;  // the task the server's callback ran in
};
HTASK start_progman_fake();
const std::vector<ProgmanCommand>& progman_commands();
// The notifications the stand-in's callback saw, as "XTYP_CONNECT" ...
const std::vector<std::string>& progman_notifications();

}  // namespace vtl::test
