// What the machine's windows show, read as a person reads the screen: for
// scripts that check it and for telling which window is asking.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

namespace vtl::desktop {

// Scripts and the terminal speak UTF-8, the machine Windows 1252. false
// with the character named when the machine has no such character.
bool ansi_from_utf8(const std::string& utf8, std::string& ansi, std::string& error);
std::string utf8_from_ansi(const std::string& ansi);

// A text as it shows where '&' marks the underlined letter: single '&'
// marks removed, "&&" read as '&'.
std::string without_marks(const std::string& text);

// Every text a visible window of the machine shows: captions, the texts of
// controls (labels and buttons as shown, without their '&' marks) and the
// items of visible list boxes, top-level windows and their children alike.
std::vector<std::string> shown_texts();
// Whether some shown text contains text (compared with case).
bool shows(const std::string& text);

// A window as a person would name it, in UTF-8: its caption and, for a
// message box or a dialog, the texts of its labels.
std::string describe_window(HWND window);

}  // namespace vtl::desktop
