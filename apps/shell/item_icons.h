// The icons the group windows draw: each item's own (ExtractIcon of its
// icon file, else of its program or of the program its document is
// associated with), else the standard application icon.
#pragma once

#include "groups.h"
#include "platform/win.h"

namespace progman {

HICON item_icon(const ProgramItem& item);
// Frees every icon extracted so far.
void free_item_icons();

}  // namespace progman
