// The bookkeeping of the popup menu: chains of the menus and owner-drawn
// items made for it, undone when the menu closes.
#include "core/menu_bookkeeping.h"

#include "core/entry_drawing.h"
#include "support/memory.h"

using vtl::support::pool_alloc;
using vtl::support::pool_free;
using vtl::support::pool_strdup;

namespace vtl::core {

namespace {

struct Bookkeeping {
    bool up = false;
    BOOL ownerDrawn = FALSE;
    MenuRecord* menus = nullptr;
    MenuItemRecord* items = nullptr;
};
Bookkeeping books;

// The height a plain item takes, for columns of menus taller than the
// screen; owner-drawn items are measured later and counted alike.
int item_height() { return GetSystemMetrics(SM_CYMENU); }

// An item that would reach below the screen starts a further column.
UINT column_flags(MenuRecord* menu, int height) {
    ++menu->items;
    menu->usedHeight += height;
    if (menu->items > 1 && menu->usedHeight > menu->screenHeight) {
        menu->usedHeight = height;
        return MF_MENUBREAK;
    }
    return 0;
}

MenuItemRecord* new_item(MenuRecord* menu, LPCSTR text, WORD label) {
    auto* item = static_cast<MenuItemRecord*>(pool_alloc(sizeof(MenuItemRecord)));
    if (!item) return nullptr;
    item->text = pool_strdup(text ? text : "");
    item->label = label;
    item->menu = menu;
    item->next = books.items;
    books.items = item;
    return item;
}

void append(MenuRecord* menu, UINT flags, UINT id, LPCSTR text, WORD label) {
    if (!menu) return;
    flags |= column_flags(menu, item_height());
    if (books.ownerDrawn) {
        if (MenuItemRecord* item = new_item(menu, text, label)) {
            AppendMenu(menu->menu, flags | MF_OWNERDRAW, id, reinterpret_cast<LPCSTR>(item));
            return;
        }
    }
    AppendMenu(menu->menu, flags | MF_STRING, id, text);
}

}  // namespace

bool begin_menus(BOOL ownerDrawn) {
    if (books.up) return false;
    books.up = true;
    books.ownerDrawn = ownerDrawn;
    return true;
}

void end_menus() {
    for (MenuRecord* m = books.menus; m;) {
        MenuRecord* next = m->next;
        // A submenu goes with the menu that holds it; destroying it again
        // is refused harmlessly.
        if (IsMenu(m->menu)) DestroyMenu(m->menu);
        pool_free(m);
        m = next;
    }
    for (MenuItemRecord* i = books.items; i;) {
        MenuItemRecord* next = i->next;
        pool_free(i->text);
        pool_free(i);
        i = next;
    }
    books = Bookkeeping{};
}

bool menus_up() { return books.up; }
BOOL owner_drawn_menus() { return books.ownerDrawn; }

MenuRecord* new_menu() { return adopt_menu(CreatePopupMenu()); }

MenuRecord* adopt_menu(HMENU handle) {
    if (!handle) return nullptr;
    auto* m = static_cast<MenuRecord*>(pool_alloc(sizeof(MenuRecord)));
    if (!m) {
        DestroyMenu(handle);
        return nullptr;
    }
    m->menu = handle;
    m->screenHeight = static_cast<WORD>(GetSystemMetrics(SM_CYSCREEN));
    // The records are destroyed in the order made: the top menu first.
    MenuRecord** tail = &books.menus;
    while (*tail) tail = &(*tail)->next;
    *tail = m;
    return m;
}

void append_entry(MenuRecord* menu, UINT id, LPCSTR text, UINT flags) {
    if (separator_kind(text)) append_separator(menu);
    else append(menu, flags, id, text, 0);
}

void append_label(MenuRecord* menu, UINT flags, UINT id, LPCSTR text) { append(menu, flags, id, text, 1); }

void append_separator(MenuRecord* menu) {
    if (!menu) return;
    column_flags(menu, item_height() / 2);
    AppendMenu(menu->menu, MF_SEPARATOR, 0, nullptr);
}

void draw_items_as_owner(MenuRecord* menu, int first) {
    if (!menu || !books.ownerDrawn) return;
    int count = GetMenuItemCount(menu->menu);
    for (int i = first; i < count; ++i) {
        HMENU submenu = GetSubMenu(menu->menu, i);
        UINT state = GetMenuState(menu->menu, static_cast<UINT>(i), MF_BYPOSITION);
        // A submenu's item count is in the high byte.
        if (submenu) state &= 0xFF;
        if (state & (MF_SEPARATOR | MF_OWNERDRAW)) continue;
        char text[261] = "";
        GetMenuString(menu->menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        MenuItemRecord* item = new_item(menu, text, submenu ? 1 : 0);
        if (!item) continue;
        UINT id = submenu ? static_cast<UINT>(submenu) : GetMenuItemID(menu->menu, i);
        UINT kept = state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBREAK | MF_MENUBARBREAK);
        ModifyMenu(menu->menu, static_cast<UINT>(i), MF_BYPOSITION | MF_OWNERDRAW | kept | (submenu ? MF_POPUP : 0), id,
                   reinterpret_cast<LPCSTR>(item));
    }
}

MenuItemRecord* item_record(LPARAM data) {
    for (MenuItemRecord* i = books.items; i; i = i->next)
        if (reinterpret_cast<LPARAM>(i) == data) return i;
    return nullptr;
}

}  // namespace vtl::core
