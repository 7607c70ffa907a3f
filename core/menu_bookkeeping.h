// The records of the popup menu the core shows now: every popup menu it
// created (with the column widths its owner-drawn entries measured and the
// screen height that makes it continue in a further column) and every
// owner-drawn item (a copy of its text). They are library-wide: one menu
// of the core is up at a time, in whichever task; a request for another
// while it is up is refused.
#pragma once

#include "core/vtllib.h"

namespace vtl::core {

struct MenuRecord {
    WORD screenHeight;
    MenuRecord* next;
    HMENU menu;
    int pathWidth;   // the widest path part of its entries
    int nameWidth;   // the widest name part
    int usedHeight;  // the height of the items of its current column
    int items;
};

struct MenuItemRecord {
    MenuItemRecord* next;
    LPSTR text;
    WORD label;  // 1 a plain label, 0 a file or directory entry
    MenuRecord* menu;
};

// Starts the bookkeeping of a menu; false while a menu of the core is up.
bool begin_menus(BOOL ownerDrawn);
// Destroys every recorded menu and frees every record.
void end_menus();
bool menus_up();
BOOL owner_drawn_menus();

// A new popup menu, recorded; null when none can be made.
MenuRecord* new_menu();
// A history entry: a separator entry becomes a separator; the others an
// item with id, owner-drawn when the menus are.
void append_entry(MenuRecord* menu, UINT id, LPCSTR text, UINT flags = 0);
// A command or a submenu (flags MF_POPUP, id the submenu's handle).
void append_label(MenuRecord* menu, UINT flags, UINT id, LPCSTR text);
void append_separator(MenuRecord* menu);
// A popup menu made elsewhere (the type cascade's submenus), recorded so
// that it is destroyed with the others; null when none can be.
MenuRecord* adopt_menu(HMENU menu);
// With owner-drawn menus, turns the plain items of a recorded menu from
// position first on into owner-drawn ones: submenus become labels, the
// others entries.
void draw_items_as_owner(MenuRecord* menu, int first = 0);
// The record an owner-drawn item carries as its data.
MenuItemRecord* item_record(LPARAM data);

}  // namespace vtl::core
