// Drawing the entries of the history lists: a file or directory path
// shown as one text or in two columns (path and name), upper-cased or
// not, in a popup menu item or a list-box item. The popup menu's
// owner-drawn items and the floaters' lists share this one routine.
#pragma once

#include "core/vtllib.h"

namespace vtl::core {

// Flags of an entry's look.
enum : WORD {
    kEntryTwoColumns = 0x0001,   // the path in the variable font, the name in its own column
    kEntryUpperCase = 0x0004,    // the name upper-cased
    kEntryMenuItem = 0x0008,     // a menu item (menu colours, check mark, margin 10)
    kEntryFocusColours = 0x0080, // a list item drawn selected as if its list had the focus
    kEntryHidePath = 0x0100,     // only the name
};

// The separator an entry stands for: 0 none, 1 "{{SEP}}", 2 "{{SEP2}}"
// (case aside).
int separator_kind(LPCSTR text);

// An entry split as it is drawn: the path part (empty when the entry has
// no backslash or the path is hidden) and the name part.
struct EntryParts {
    char path[261];
    char name[261];
};
EntryParts split_entry(LPCSTR text, WORD flags);

// The measured size of an entry: the widths of its two parts (the path 0
// without two columns, the whole text then being the name) and its height.
struct EntrySize {
    int pathWidth;
    int nameWidth;
    int height;
};
EntrySize measure_entry(HDC dc, HFONT font, LPCSTR text, WORD flags);

// Draws an owner-drawn menu or list item. font is the dialog's font;
// pathColumn the width given to the path column (0: the name is
// right-aligned). A label (a menu item that is no entry) is drawn as its
// text alone with label set.
void draw_entry(const DRAWITEMSTRUCT& item, HFONT font, LPCSTR text, WORD flags, int pathColumn, BOOL label = FALSE);

}  // namespace vtl::core
