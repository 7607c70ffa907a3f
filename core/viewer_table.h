// The viewer table: which viewer (a plug-in library or a program) shows
// which files, read once at start-up from "looktext.des" of the data
// directory.
//
// The description file is plain text, one viewer a line: the viewer, then
// its file patterns, separated by blanks and commas. A viewer without "\"
// lives in the current directory at loading time (its path is then
// lower-cased). A line whose viewer has the file name of an earlier line's
// viewer is ignored; later lines are tried first. A viewer whose file name
// has the extension "dll" (in any case) is a plug-in library, any other a
// program.
#pragma once

#include "platform/win.h"

namespace vtl::core {

enum class ViewerKind : WORD { None = 0, Library = 1, Program = 2 };

// Reads "<dataDirectory>looktext.des" when it exists; a second call does
// nothing until release_viewers.
void load_viewers(LPCSTR dataDirectory);
void release_viewers();
// The viewer of the first entry whose patterns match the name; its path is
// copied into path (size bytes) when given.
ViewerKind find_viewer(LPCSTR name, LPSTR path, int size);
inline bool has_viewer(LPCSTR name) { return find_viewer(name, nullptr, 0) != ViewerKind::None; }
// Shows the named file (a full path) with its viewer, or offers to run it
// when it has none; 1. The popup menu's View command and an Alt-click on
// the dialog's lists call it.
BOOL view_file(LPCSTR name);

}  // namespace vtl::core
