// The record of a mini window and what its files share.
#pragma once

#include "controls/vtlctrl.h"

namespace vtl::controls {

struct MiniRecord {
    RECT caption;        // window coordinates
    RECT box;            // window coordinates; empty without a box
    WORD box_pressed;
    WORD active;         // last wParam of WM_NCACTIVATE
    WORD flags;          // MWF_ bits
    DWORD style;         // as asked for at creation
    WORD caption_height;
    WNDPROC client;
    DWORD last_box_press;
    WORD box_pressed_before;  // last_box_press holds a press
};

// The extra-byte slot of the record.
constexpr int kMiniRecordSlot = MINIWIN_CLIENTBYTES;

// The record of a mini window, or null (another class, before WM_NCCREATE,
// after WM_NCDESTROY).
MiniRecord* mini_of(HWND hwnd);

// The caption font and the box glyph, shared by all mini windows.
HFONT caption_font();
HBITMAP box_glyph();

void paint_mini_frame(HWND hwnd, MiniRecord* m);
void mini_button_down(HWND hwnd, MiniRecord* m, WPARAM hit, LPARAM lParam);

}  // namespace vtl::controls
