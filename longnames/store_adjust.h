// The actions of the pending adjustments, each clearing its bit when done.
#pragma once

#include "longnames/store.h"

namespace vtl::lfn {

// 0x0001: the application saved the file under another extension.
void find_saved_extension(PendingAdjustment& adjustment);
// 0x0004: the save did not happen.
void drop_if_gone(PendingAdjustment& adjustment);
// 0x0002: the file gets its long name on disk (Windows 95).
void give_long_name(PendingAdjustment& adjustment);

// True only when the directory can be read and the file is not in it; a
// drive that is not ready or a directory that cannot be read says nothing
// about the file.
bool file_is_absent(LPCSTR directory, LPCSTR name);

}  // namespace vtl::lfn
