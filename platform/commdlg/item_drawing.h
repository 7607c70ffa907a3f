// What the owner-drawn lists of the file dialogs share: the height of an
// item, and an item's background, text and focus frame.
#pragma once

#include <string>

#include "platform/win.h"

namespace vtl::platform::commdlg {

// WM_MEASUREITEM of the dialog's lists: the font's height, or a picture's
// if that is taller.
void measure_list_item(HWND dialog, MEASUREITEMSTRUCT& mis);

// The item's text (LB_GETTEXT or CB_GETLBTEXT of the control drawn).
std::string item_text(const DRAWITEMSTRUCT& dis);

struct ItemLook {
    bool grey = false;                // text in the grey of unavailable things
    bool highlight_text_only = false; // a selected item is marked behind its text alone
};

// Draws the background (marked when selected) and the text from x on,
// then the focus frame when the item has the focus. The text is drawn only
// for ODA_DRAWENTIRE and ODA_SELECT.
void draw_item_text(const DRAWITEMSTRUCT& dis, const std::string& text, int x, ItemLook look);

}  // namespace vtl::platform::commdlg
