// List-box and combo-box operations.
#include "support/dialogs.h"
#include "support/memory.h"

using namespace vtl::support;

namespace {

// The starting size, 261 bytes, holds a path of MAX_PATH characters and its terminator;
// widest_text grows the buffer for longer items.
constexpr DWORD kTextBuffer = VTL_PATH_FIELD;

// Only the parent knows how wide it draws an item, so it is asked through WM_MEASUREITEM, with the
// item's own data passed along. The width starts at 0, so an item the parent leaves unmeasured
// does not count.
UINT widest_owner_drawn(HWND list, int count) {
    HWND parent = GetParent(list);
    WORD id = static_cast<WORD>(GetDlgCtrlID(list));
    UINT widest = 0;
    for (int i = 0; i < count; ++i) {
        MEASUREITEMSTRUCT item{ODT_LISTBOX, id, static_cast<UINT>(i), 0, 0,
                               SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)};
        SendMessage(parent, WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&item));
        if (item.itemWidth > widest) widest = item.itemWidth;
    }
    return widest;
}

// The widest text in the list's font. Each text's length is asked first
// and the buffer grown to it, so that no item overruns it.
UINT widest_text(HWND list, int count) {
    auto* text = static_cast<LPSTR>(pool_alloc(kTextBuffer));
    if (!text) return 0;
    HDC dc = GetDC(list);
    auto font = static_cast<HFONT>(SendMessage(list, WM_GETFONT, 0, 0));
    // A null font means the list uses the system font, which a fresh DC already has selected.
    HGDIOBJ old_font = font ? SelectObject(dc, font) : 0;
    UINT widest = 0;
    for (int i = 0; i < count; ++i) {
        LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length < 0) continue;
        // The length excludes the terminator: a 300-character item needs 301 bytes.
        if (static_cast<DWORD>(length) + 1 > pool_size(text)) {
            auto* bigger = static_cast<LPSTR>(pool_realloc(text, static_cast<DWORD>(length) + 1));
            // The pointer is replaced only on success; otherwise this item is skipped and the old
            // buffer serves the rest.
            if (!bigger) continue;
            text = bigger;
        }
        LRESULT got = SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        if (got < 0 || got > length) continue;
        SIZE size{0, 0};
        GetTextExtentPoint(dc, text, static_cast<int>(got), &size);
        if (size.cx > 0 && static_cast<UINT>(size.cx) > widest) widest = static_cast<UINT>(size.cx);
    }
    if (old_font) SelectObject(dc, old_font);
    ReleaseDC(list, dc);
    pool_free(text);
    return widest;
}

void redraw(HWND window, BOOL on) { SendMessage(window, WM_SETREDRAW, on, 0); }

}  // namespace

WINEXPORT void WINAPI LB_SETHORIZONTALSIZE(HWND listBox) {
    if (!listBox) return;
    DWORD style = static_cast<DWORD>(GetWindowLong(listBox, GWL_STYLE));
    LRESULT count = SendMessage(listBox, LB_GETCOUNT, 0, 0);
    int n = count > 0 ? static_cast<int>(count) : 0;
    UINT widest = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) ? widest_owner_drawn(listBox, n)
                                                                          : widest_text(listBox, n);
    // The extent is the widest item plus 10 pixels, so 120 gives 130 and an empty list 10.
    SendMessage(listBox, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 10), 0);
}

WINEXPORT int WINAPI COMBOBOX_ADDSTRINGANDPOS(HWND comboBox, LPCSTR text) {
    redraw(comboBox, FALSE);
    LRESULT index = SendMessage(comboBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    redraw(comboBox, TRUE);
    if (index < 0) return -1;
    // In a sorted box the index is where the text landed, not necessarily the end.
    SendMessage(comboBox, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return static_cast<int>(index);
}

WINEXPORT int WINAPI COMBOBOX_DELETESTRINGANDPOS(HWND comboBox, LPCSTR text) {
    // The search starts at the top and matches a prefix without regard to case, so "rep" finds
    // "Report".
    LRESULT found = SendMessage(comboBox, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    if (found < 0) return -1;
    int index = static_cast<int>(found);
    redraw(comboBox, FALSE);
    SendMessage(comboBox, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    redraw(comboBox, TRUE);
    // The selection moves to the item that took the deleted one's place, or to the new last one:
    // deleting index 2 of 3 leaves 2 items and selects 1. Deleting the only item gives -1, which
    // clears the selection and is also returned when nothing matches.
    if (index >= SendMessage(comboBox, CB_GETCOUNT, 0, 0)) --index;
    SendMessage(comboBox, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return index;
}
