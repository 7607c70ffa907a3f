// The type cascade of the popup menu: the dialog's files grouped into one
// submenu per extension, labelled "*." and the extension in lower case, in
// the order in which the extensions first appear.
#include "core/globals.h"
#include "core/vtllib.h"
#include "support/filenames.h"
#include "support/strlist.h"

namespace vtl::core {

namespace {

bool is_separator(LPCSTR entry) { return lstrcmpi(entry, "{{SEP}}") == 0 || lstrcmpi(entry, "{{SEP2}}") == 0; }

void append_item(HMENU menu, UINT flags, UINT id, LPCSTR text) {
    AppendMenu(menu, flags & MF_OWNERDRAW ? MF_OWNERDRAW : MF_STRING, id, text);
}

// The submenu of an extension, made (and put under its label in menu) the
// first time the extension appears.
HMENU submenu_of(HANDLE cascade, HMENU menu, UINT flags, LPCSTR extension) {
    for (LPSTR label = MSTR_FIRST(cascade); label; label = MSTR_NEXT(label))
        if (lstrcmpi(label + 2, extension) == 0) return static_cast<HMENU>(MSTR_GETDATA(label));
    HMENU submenu = CreatePopupMenu();
    if (!submenu) return 0;
    char text[kPathSize + 2] = "*.";
    lstrcpyn(text + 2, extension, kPathSize);
    AnsiLower(text);
    LPSTR label = MSTR_ADD(cascade, text);
    if (!label) {
        DestroyMenu(submenu);
        return 0;
    }
    MSTR_SETDATA(label, static_cast<LPARAM>(submenu));
    AppendMenu(menu, MF_POPUP | (flags & MF_OWNERDRAW ? MF_OWNERDRAW : MF_STRING), static_cast<UINT>(submenu),
               label);
    return submenu;
}

}  // namespace

}  // namespace vtl::core

using namespace vtl::core;

HANDLE WINAPI TYPES_CREATE() { return MSTR_CREATE(nullptr); }

void WINAPI TYPES_DESTROY(HANDLE cascade) {
    if (cascade) MSTR_DESTROY(cascade);
}

BOOL WINAPI TYPES_UPDATE(HANDLE cascade, HMENU menu, HANDLE files, DWORD flags) {
    if (!cascade || !menu) return FALSE;
    UINT itemFlags = LOWORD(flags), idBase = HIWORD(flags);
    HMENU last = 0;  // the submenu of the entry before
    int i = 0;
    for (LPSTR entry = MSTR_FIRST(files); entry; entry = MSTR_NEXT(entry), ++i) {
        if (is_separator(entry)) {
            // Before any entry there is no submenu to put it in.
            if (last) {
                if (itemFlags & MF_OWNERDRAW) append_item(last, itemFlags, 0, entry);
                else AppendMenu(last, MF_SEPARATOR, 0, nullptr);
            }
            continue;
        }
        char name[kPathSize] = "", extension[kPathSize] = "";
        FILEINFO_GETNAME(name, entry);
        FILEINFO_GETTYPE(extension, name);
        HMENU submenu = submenu_of(cascade, menu, itemFlags, extension);
        if (!submenu) continue;
        append_item(submenu, itemFlags, idBase + i, entry);
        last = submenu;
    }
    return TRUE;
}
