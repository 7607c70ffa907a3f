// The application's own Open dialog: a file-name edit, the files of the
// current pattern and the directories and drives, each list filled with
// DlgDirList, the current directory above them, OK and Cancel.
//
// A double click on a file chooses it, on a directory or drive goes there.
// OK with a pattern ("*.INI", "DOCS\\*.TXT") lists it; with a directory or
// a drive goes there; with a file name ends the dialog once the file is
// found.
#pragma once

#include <string>

#include "platform/win.h"

namespace oldfile {

// True with the full path (ANSI) of the chosen file.
bool ask_file(HINSTANCE instance, HWND owner, std::string& path);

}  // namespace oldfile
