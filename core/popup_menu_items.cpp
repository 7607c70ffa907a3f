// The items of the popup menu as the user meets them: measured and drawn
// when owner-drawn (key 4001), and the item highlighted last remembered
// for the command that follows, whatever order the highlighting and the
// drawing arrive in.
#include "core/context.h"
#include "core/entry_drawing.h"
#include "core/globals.h"
#include "core/menu_bookkeeping.h"
#include "core/popup_menu.h"
#include "longnames/lfn.h"

namespace vtl::core {

namespace {

constexpr int kLabelMargin = 10;
constexpr UINT kClosing = 0xFFFF;

HFONT font_of(LPDLGCONTEXT c) { return c->dialogFont ? c->dialogFont : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

WORD entry_flags(LPDLGCONTEXT c) {
    return static_cast<WORD>((c->profile.highlight ? kEntryTwoColumns : 0) | (c->profile.upperCase ? kEntryUpperCase : 0) |
                             kEntryMenuItem);
}

// The text an entry shows: its long name when it has one.
void shown_text(LPCSTR entry, LPSTR out, int size) {
    LPCSTR longName = LFN_FINDLONG(entry);
    lstrcpyn(out, longName && *longName ? longName : entry, size);
}

// The entry highlighted (none for a label) becomes the context's menu
// item; announced as the entry under the user's attention when asked.
void remember(LPDLGCONTEXT c, LPCSTR text, bool announce) {
    if (text && *text) lstrcpyn(c->menuItem, text, sizeof c->menuItem);
    else c->menuItem[0] = 0;
    if (announce) EVENT_TRIGGER(VTL_EVENT_SELECTION, text && *text ? reinterpret_cast<LPARAM>(text) : 0);
}

}  // namespace

void measure_menu_item(LPDLGCONTEXT c, HWND window, MEASUREITEMSTRUCT& item) {
    MenuItemRecord* record = item.CtlType == ODT_MENU ? item_record(item.itemData) : nullptr;
    if (!record) return;
    HDC dc = GetDC(window);
    HFONT font = font_of(c);
    if (record->label) {
        HGDIOBJ old = SelectObject(dc, font);
        SIZE s{0, 0};
        GetTextExtentPoint(dc, record->text, lstrlen(record->text), &s);
        SelectObject(dc, old);
        item.itemWidth = static_cast<UINT>(s.cx + 2 * kLabelMargin);
        item.itemHeight = static_cast<UINT>(s.cy);
    } else {
        char text[kPathSize];
        shown_text(record->text, text, sizeof text);
        EntrySize size = measure_entry(dc, font, text, entry_flags(c));
        MenuRecord* menu = record->menu;
        if (size.pathWidth > menu->pathWidth) menu->pathWidth = size.pathWidth;
        if (size.nameWidth > menu->nameWidth) menu->nameWidth = size.nameWidth;
        item.itemWidth = static_cast<UINT>(menu->pathWidth + menu->nameWidth + 2 * kLabelMargin);
        item.itemHeight = static_cast<UINT>(size.height);
    }
    item.itemHeight += c->profile.menuSpacing;
    ReleaseDC(window, dc);
}

void draw_menu_item(LPDLGCONTEXT c, const DRAWITEMSTRUCT& item) {
    MenuItemRecord* record = item.CtlType == ODT_MENU ? item_record(item.itemData) : nullptr;
    if (!record) return;
    if ((item.itemAction & ODA_SELECT) && (item.itemState & ODS_SELECTED))
        remember(c, record->label ? nullptr : record->text, true);
    if (record->label) {
        draw_entry(item, font_of(c), record->text, entry_flags(c), 0, TRUE);
        return;
    }
    char text[kPathSize];
    shown_text(record->text, text, sizeof text);
    draw_entry(item, font_of(c), text, entry_flags(c), record->menu->pathWidth);
}

void menu_item_highlighted(LPDLGCONTEXT c, WPARAM wParam, LPARAM lParam) {
    UINT flags = LOWORD(lParam);
    HMENU menu = static_cast<HMENU>(HIWORD(lParam));
    // The menu closing, and a submenu opening (wParam its handle), leave
    // the item chosen as it is.
    if ((flags == kClosing && !menu) || (flags != kClosing && (flags & MF_POPUP))) return;
    UINT id = static_cast<UINT>(wParam);
    if (owner_drawn_menus()) {
        // The item's drawing has remembered an entry already, or will.
        if (id < kIdDialogFile) remember(c, nullptr, false);
        return;
    }
    if (id < kIdDialogFile) {
        remember(c, nullptr, false);
        return;
    }
    char text[kPathSize] = "";
    GetMenuString(menu, id, text, kPathSize - 1, MF_BYCOMMAND);
    remember(c, text, true);
}

}  // namespace vtl::core
