// The script commands that act on programs of the machine: starting one,
// choosing a menu item of a window, and checking that a window shows.
#pragma once

#include <string>

namespace vtl::desktop {

// Starts a program by its command line (WinExec); false with the reason.
bool start_program(const std::string& command_line, std::string& error);
// Chooses an item of a top-level window's menu bar by its path of item
// texts ("File>Save As..."), the '&' marks ignored, as a click would.
bool choose_menu(const std::string& window_title, const std::string& path, std::string& error);
// Whether a visible top-level window has this caption, or a control of
// the active window this text.
bool window_shows(const std::string& text);

}  // namespace vtl::desktop
