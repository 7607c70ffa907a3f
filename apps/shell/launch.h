// Starting what an item or the Run command names: a program through
// WinExec, a document with the program WIN.INI associates with it. Only
// programs of the emulated drives run, and the person is told when one
// cannot.
#pragma once

#include <string>

#include "platform/win.h"

namespace progman {

// Starts command in directory (empty: the program's own). Tells the person
// in a message box owned by owner when it fails; true when it started.
bool launch(HWND owner, const std::string& command, const std::string& directory, int show = SW_SHOWNORMAL);

}  // namespace progman
