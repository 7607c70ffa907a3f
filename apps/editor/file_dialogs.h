// The common Open and Save As dialogs as the editor uses them, with its
// file types (Text Files, All Files).
#pragma once

#include <string>

#include "platform/win.h"

namespace editor {

// Each dialog starts in the directory of path, the document's (when it has
// one), and returns true with the full path chosen.
// A file to open, which must exist.
bool ask_file_to_open(HWND owner, std::string& path);
// The name to save under, starting from path's; replacing an existing file
// is asked about in the dialog.
bool ask_file_to_save(HWND owner, std::string& path);

}  // namespace editor
