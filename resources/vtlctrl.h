// Resource ids of the control library VTLCTRL.
#pragma once

// ---- Bitmaps
// The glyph in the menu box of a mini window's caption.
#define IDB_MINIBOX 101
