// What the file list and the directory list do alike: the file commands on
// Insert and Delete, the search by first letter, the viewer on an
// Alt-click and the menu on a right click.
#include <cstring>

#include "core/context.h"
#include "core/globals.h"
#include "core/list_boxes.h"
#include "core/viewer_table.h"
#include "support/dialogs.h"

namespace vtl::core {

namespace {

// A character in upper case, as the ANSI character set has it.
char upper(char ch) {
    char text[2] = {ch, 0};
    AnsiUpper(text);
    return text[0];
}

bool key_down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

int caret_item(HWND w) { return static_cast<int>(SendMessage(w, LB_GETCARETINDEX, 0, 0)); }

// The item under a point of the list's client area, -1 when none.
int item_at(HWND w, POINT at) {
    int items = static_cast<int>(SendMessage(w, LB_GETCOUNT, 0, 0));
    RECT client;
    GetClientRect(w, &client);
    for (int i = static_cast<int>(SendMessage(w, LB_GETTOPINDEX, 0, 0)); i >= 0 && i < items; ++i) {
        RECT r;
        if (SendMessage(w, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)) == LB_ERR || r.top > client.bottom) break;
        if (PtInRect(&r, at)) return i;
    }
    return -1;
}

bool multiple_selection(HWND w) { return (GetWindowLong(w, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

// The item under the pointer becomes selected as a click would select it;
// an item already selected in a multi-selection list is not clicked, so
// that it stays selected.
void select_item_under(LPDLGCONTEXT c, const ListBehaviour& list, HWND w, LPARAM lParam) {
    POINT at{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    int item = item_at(w, at);
    if (item >= 0 && multiple_selection(w) && SendMessage(w, LB_GETSEL, item, 0) > 0) {
        SendMessage(w, LB_SETCARETINDEX, item, 0);
        return;
    }
    call_own_procedure(c, list, w, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    if ((c = context_of(w))) call_own_procedure(c, list, w, WM_LBUTTONUP, 0, lParam);
}

LPARAM cursor_position() {
    POINT at;
    GetCursorPos(&at);
    return MAKELPARAM(at.x, at.y);
}

bool file_command_key(LPDLGCONTEXT c, const ListBehaviour& list, WPARAM key) {
    if (!c->active || !c->profile.insDel || (key != VK_INSERT && key != VK_DELETE)) return false;
    WORD command = key == VK_DELETE ? kCommandDelete : list.insertCommand(key_down(VK_SHIFT), key_down(VK_MENU));
    if (c->toolbarWindow) PostMessage(c->toolbarWindow, WM_COMMAND, command, 0);
    return true;
}

}  // namespace

std::string list_item_text(HWND list, int item) {
    LRESULT length = item < 0 ? LB_ERR : SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(item), 0);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

void draw_item_background(const DRAWITEMSTRUCT* item, bool selected) {
    COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    SetBkColor(item->hDC, back);
    SetTextColor(item->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(item->hDC, &item->rcItem, brush);
    DeleteObject(brush);
}

LRESULT call_own_procedure(LPDLGCONTEXT c, const ListBehaviour& list, HWND w, UINT m, WPARAM wParam,
                           LPARAM lParam) {
    WNDPROC procedure = c ? c->*list.own : nullptr;
    return procedure ? CallWindowProc(procedure, w, m, wParam, lParam) : DefWindowProc(w, m, wParam, lParam);
}

bool select_by_first_letter(LPDLGCONTEXT c, const ListBehaviour& list, HWND w, char letter) {
    int items = static_cast<int>(SendMessage(w, LB_GETCOUNT, 0, 0));
    if (items <= 0) return false;
    int caret = caret_item(w);
    if (caret < 0 || caret >= items) caret = -1;
    char wanted = upper(letter);
    // Every item once, from the one after the caret round to the caret.
    for (int step = 1; step <= items; ++step) {
        int i = (caret + step + items) % items;
        std::string name = list.longName(c, w, i);
        if (name.empty()) continue;
        if (upper(name[0]) != wanted) continue;
        if (multiple_selection(w)) {
            // LB_SETCURSEL does nothing in a multi-selection list: the
            // found item becomes the only selected one and the caret.
            SendMessage(w, LB_SETSEL, FALSE, -1);
            SendMessage(w, LB_SETSEL, TRUE, i);
            SendMessage(w, LB_SETCARETINDEX, i, 0);
        } else {
            SendMessage(w, LB_SETCURSEL, i, 0);
        }
        // As a key the list handles itself would, the dialog hears of it.
        HWND dialog = GetParent(w);
        SendMessage(dialog, WM_COMMAND, GetDlgCtrlID(w), MAKELPARAM(w, LBN_SELCHANGE));
        return true;
    }
    return false;
}

bool common_list_message(LPDLGCONTEXT c, const ListBehaviour& list, HWND w, UINT m, WPARAM wParam,
                         LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (m) {
        case WM_NCDESTROY:
            *result = call_own_procedure(c, list, w, m, wParam, lParam);
            PROP_REMOVE(w, kContextProp);
            return true;
        // Alt+Insert arrives as a system key.
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: return file_command_key(c, list, wParam);
        case WM_CHAR:
            // Letters, digits and signs search; control characters (Tab,
            // Enter, the blank that toggles a selection) stay the list's.
            if (static_cast<BYTE>(wParam) <= ' ') return false;
            select_by_first_letter(c, list, w, static_cast<char>(wParam));
            return true;
        case WM_LBUTTONDOWN:
            *result = call_own_procedure(c, list, w, m, wParam, lParam);
            if ((c = context_of(w)) && c->active && key_down(VK_MENU)) {
                call_own_procedure(c, list, w, WM_LBUTTONUP, 0, lParam);
                if (!(c = context_of(w))) return true;
                std::string path = list.itemPath(c, w, caret_item(w));
                if (!path.empty()) view_file(path.c_str());
            }
            return true;
        case WM_RBUTTONDOWN:
            if (g.config.ignoreRightButton || GetCapture() || HELP_INHELP()) return false;
            select_item_under(c, list, w, lParam);
            if ((c = context_of(w)) && c->toolbarWindow)
                PostMessage(c->toolbarWindow, WM_USER, list.menuRequest, cursor_position());
            return true;
        default: return false;
    }
}

}  // namespace vtl::core
