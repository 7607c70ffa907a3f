// Moving string lists into and out of list boxes, combo boxes and edit
// controls.
#include <string>

#include "support/detail/strlist_impl.h"
#include "support/dialogs.h"
#include "support/strlist.h"

using namespace vtl::support::detail;

namespace {

// The messages that empty, fill and read a list box or a combo box.
struct ListMessages {
    UINT reset, add, text_length, text;
};

constexpr ListMessages kListBox{LB_RESETCONTENT, LB_ADDSTRING, LB_GETTEXTLEN, LB_GETTEXT};
constexpr ListMessages kComboBox{CB_RESETCONTENT, CB_ADDSTRING, CB_GETLBTEXTLEN, CB_GETLBTEXT};

// The kind of a control; window 0 is none (GETWINDOWTYPE takes it for an
// edit).
WORD kind_of(HWND window) { return window ? GETWINDOWTYPE(window, nullptr) : WINDOWTYPE_OTHER; }

const ListMessages* list_messages(WORD kind) {
    if (kind == WINDOWTYPE_LISTBOX) return &kListBox;
    if (kind == WINDOWTYPE_COMBOBOX) return &kComboBox;
    return nullptr;
}

int read_list_items(ListHeader* list, HWND window, const ListMessages& m) {
    int added = 0;
    std::string text;
    for (WPARAM i = 0;; ++i) {
        // Sized by the item's length, so that no item overflows the buffer.
        LRESULT length = SendMessage(window, m.text_length, i, 0);
        if (length < 0) break;
        text.assign(static_cast<size_t>(length) + 1, '\0');
        if (SendMessage(window, m.text, i, reinterpret_cast<LPARAM>(text.data())) < 0) break;
        if (append_item(list, text.c_str())) ++added;
    }
    return added;
}

int read_edit_lines(ListHeader* list, HWND window) {
    int length = GetWindowTextLength(window);
    if (length <= 0) return 0;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowText(window, text.data(), length + 1);
    HANDLE lines = MSTR_PARSE(text.c_str(), "\r\n");
    int added = 0;
    for (LPSTR line = MSTR_FIRST(lines); line; line = MSTR_NEXT(line))
        if (append_item(list, line)) ++added;
    MSTR_DESTROY(lines);
    return added;
}

}  // namespace

WINEXPORT BOOL WINAPI MSTR_TOWND(HANDLE handle, HWND window) {
    const ListMessages* m = list_messages(kind_of(window));
    if (!m) return FALSE;
    SendMessage(window, m->reset, 0, 0);
    SendMessage(window, WM_SETREDRAW, FALSE, 0);
    for (LPSTR item = MSTR_FIRST(handle); item; item = MSTR_NEXT(item))
        SendMessage(window, m->add, 0, reinterpret_cast<LPARAM>(item));
    SendMessage(window, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(window, nullptr, FALSE);
    return TRUE;
}

WINEXPORT int WINAPI MSTR_FROMWND(HANDLE handle, HWND window) {
    WORD kind = kind_of(window);
    const ListMessages* m = list_messages(kind);
    ListHeader* list = list_of(handle);
    if ((!m && kind != WINDOWTYPE_EDIT) || !list) return -1;
    clear_list(list);
    return m ? read_list_items(list, window, *m) : read_edit_lines(list, window);
}
