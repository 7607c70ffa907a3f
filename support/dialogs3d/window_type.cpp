// The kind of a window, told by its class name.
#include "support/dialogs.h"

namespace {

struct KindRow {
    const char* class_name;
    WORD kind;
};

// Compared in this order, ignoring case.
constexpr KindRow kKinds[] = {
    {"edit", WINDOWTYPE_EDIT},           {"button", WINDOWTYPE_BUTTON},
    {"static", WINDOWTYPE_STATIC},       {"listbox", WINDOWTYPE_LISTBOX},
    {"combobox", WINDOWTYPE_COMBOBOX},   {"mdiclient", WINDOWTYPE_MDICLIENT},
    {"scrollbar", WINDOWTYPE_SCROLLBAR}, {"syslistview32", WINDOWTYPE_LISTVIEW},
    {"toolbarwindow32", WINDOWTYPE_TOOLBAR},
};

// The dialog class is the integer atom 0x8002 ("#32770").
constexpr WORD kDialogAtom = 0x8002;

}  // namespace

WINEXPORT WORD WINAPI GETWINDOWTYPE(HWND window, LPDWORD style) {
    if (style) *style = window ? static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) : 0;
    if (!window) return WINDOWTYPE_EDIT;
    char name[25];
    if (!GetClassName(window, name, sizeof name)) name[0] = '\0';
    for (const KindRow& row : kKinds)
        if (lstrcmpi(name, row.class_name) == 0) return row.kind;
    if (ATOM dialog = FindAtom(MAKEINTATOM(kDialogAtom))) {
        char dialog_name[20];
        if (GetAtomName(dialog, dialog_name, sizeof dialog_name) && lstrcmpi(name, dialog_name) == 0)
            return WINDOWTYPE_DIALOG;
    }
    return WINDOWTYPE_OTHER;
}
