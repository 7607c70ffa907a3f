// The script commands that act on programs of the machine: starting one
// and choosing a menu item of a window.
#pragma once

#include <string>

namespace vtl::desktop {

// Starts a program by its command line (WinExec) in the program's own
// directory, as Program Manager does; false with the reason in words.
bool start_program(const std::string& command_line, std::string& error);
// Chooses an item of a top-level window's menu bar by its path of item
// texts ("File>Save As..."), the '&' marks ignored, as a click would.
bool choose_menu(const std::string& window_title, const std::string& path, std::string& error);

}  // namespace vtl::desktop
