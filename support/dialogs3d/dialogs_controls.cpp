// The controls of a dialog: handle tables, edit tracking, the control list
// and fonts.
#include <cstring>

#include "support/dialogs.h"
#include "support/memory.h"

using namespace vtl::support;

namespace {

// Visits every descendant of parent: for each child in Z order, its own
// descendants first, then the child.
template <typename Visit>
void walk_descendants(HWND parent, Visit& visit) {
    for (HWND child = GetTopWindow(parent); child; child = GetWindow(child, GW_HWNDNEXT)) {
        walk_descendants(child, visit);
        visit(child);
    }
}

void set_font(HWND window, HFONT font) { SendMessage(window, WM_SETFONT, font, TRUE); }

}  // namespace

WINEXPORT BOOL WINAPI DLGLINK_SET(HWND dialog, const DLGLINK* table, LPVOID block) {
    if (!table || !block) return TRUE;
    for (const DLGLINK* link = table; link->id != DLGLINK_END; ++link) {
        WORD control = GetDlgItem(dialog, link->id);
        std::memcpy(static_cast<BYTE*>(block) + link->offset, &control, sizeof control);
    }
    return TRUE;
}

WINEXPORT WORD WINAPI WATCHDIALOGCHANGE(HWND /*window*/, UINT msg, WPARAM /*wParam*/, LPARAM lParam, LPWORD changed) {
    if (msg == WM_COMMAND) return WATCHDIALOGCHANGECMND(static_cast<HWND>(LOWORD(lParam)), HIWORD(lParam), changed);
    return changed ? *changed : 0;
}

WINEXPORT WORD WINAPI WATCHDIALOGCHANGECMND(HWND control, WORD notification, LPWORD changed) {
    if (!changed) return 0;
    DWORD style = 0;
    bool edit = false;
    switch (GETWINDOWTYPE(control, &style)) {
        case WINDOWTYPE_EDIT:
            edit = notification == EN_CHANGE;
            break;
        case WINDOWTYPE_BUTTON:
            switch (style & 0xF) {
                case BS_PUSHBUTTON:
                case BS_DEFPUSHBUTTON:
                case BS_USERBUTTON:
                case BS_OWNERDRAW:
                    break;
                default:
                    edit = notification == BN_CLICKED;
            }
            break;
        case WINDOWTYPE_COMBOBOX:
        case WINDOWTYPE_LISTBOX:
            edit = notification == CBN_SELCHANGE;
            break;
    }
    if (edit) *changed = 1;
    return *changed;
}

WINEXPORT LPCONTROLREC WINAPI CONTROLS_GET(HWND dialog, WORD /*unused*/, LPWORD count) {
    if (count) *count = 0;
    // Window 0 would stand for the desktop and list every window.
    if (!dialog || !IsWindow(dialog)) return nullptr;
    DWORD total = 0;
    auto counter = [&](HWND) { ++total; };
    walk_descendants(dialog, counter);
    if (!total) return nullptr;
    auto* list = static_cast<LPCONTROLREC>(pool_alloc_array(total, sizeof(CONTROLREC)));
    if (!list) return nullptr;
    DWORD filled = 0;
    auto filler = [&](HWND child) {
        if (filled == total) return;
        CONTROLREC& c = list[filled++];
        RECT r;
        GetWindowRect(child, &r);
        DWORD style = 0;
        c.kind = GETWINDOWTYPE(child, &style);
        c.hwnd = child;
        c.left = static_cast<SHORT>(r.left);
        c.top = static_cast<SHORT>(r.top);
        c.right = static_cast<SHORT>(r.right);
        c.bottom = static_cast<SHORT>(r.bottom);
        c.id = static_cast<WORD>(GetDlgCtrlID(child));
        c.style = style;
    };
    walk_descendants(dialog, filler);
    if (count) *count = static_cast<WORD>(filled);
    return list;
}

WINEXPORT void WINAPI CONTROLS_DESTROY(LPCONTROLREC controls) { pool_free(controls); }

WINEXPORT void WINAPI DLG_PREPFONT(HWND dialog) {
    auto font = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (static_cast<WORD>(GetDlgCtrlID(child)) != 0xFFFF) continue;
        DWORD style = 0;
        if (GETWINDOWTYPE(child, &style) == WINDOWTYPE_BUTTON && LOWORD(style) == BS_GROUPBOX) continue;
        set_font(child, font);
    }
}

WINEXPORT void WINAPI SETCONTROLFONTS(HWND dialog, HFONT font, const WORD* ids, int count) {
    if (!ids) return;
    for (int i = 0; i < count && ids[i]; ++i)
        if (HWND control = GetDlgItem(dialog, ids[i])) set_font(control, font);
}

WINEXPORT void WINAPI SETSTATICFONT(HWND parent, int id, HFONT font) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (id == SETSTATICFONT_ALL || static_cast<WORD>(GetDlgCtrlID(child)) == static_cast<WORD>(id))
            set_font(child, font);
}
