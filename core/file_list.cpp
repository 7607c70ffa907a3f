// The file list of an attached dialog: the files by their long names,
// sorted by them, with or without their extensions.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/globals.h"
#include "core/list_boxes.h"
#include "longnames/lfn.h"
#include "support/dialogs.h"

namespace vtl::core {

namespace {

// The long name of a DOS name in the current directory (its name part),
// or "" when it has none.
std::string long_name_of(LPDLGCONTEXT c, const std::string& dosName) {
    char out[kPathSize] = "";
    if (dosName.empty() || !LFN_TOLONGEX(c->currentDirectory, dosName.c_str(), out)) return {};
    const char* name = std::strrchr(out, '\\');
    return name ? name + 1 : out;
}

// The name the list shows for a DOS name: its long name, else the DOS
// name in lower case.
std::string shown_name(LPDLGCONTEXT c, const std::string& dosName) {
    std::string name = long_name_of(c, dosName);
    if (!name.empty()) return name;
    name = dosName;
    AnsiLower(name.data());
    return name;
}

std::string file_path(LPDLGCONTEXT c, HWND list, int item) {
    std::string name = list_item_text(list, item);
    if (name.empty()) return {};
    std::string path = c->currentDirectory;
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path + name;
}

std::string file_long_name(LPDLGCONTEXT c, HWND list, int item) { return shown_name(c, list_item_text(list, item)); }

WORD file_insert_command(bool shift, bool alt) {
    return shift ? kCommandMove : alt ? kCommandCopy : kCommandRename;
}

const ListBehaviour kFiles{&DLGCONTEXT::ownFilesProc, kToolbarFileMenu, file_path, file_long_name,
                           file_insert_command};

// A name without its extension (a leading dot is part of the name).
std::string without_extension(const std::string& name) {
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

struct FileItem {
    std::string dosName;
    std::string longName;  // empty when none
    bool selected;
    const std::string& key() const { return longName.empty() ? dosName : longName; }
};

}  // namespace

BOOL draw_file_item(LPDLGCONTEXT c, HWND dialog, DRAWITEMSTRUCT* item) {
    if (!c->profile.longNamesInFiles) return FALSE;
    // The common dialog draws too, out of sight, so that what it keeps of
    // its items stays as it expects.
    POINT origin;
    GetViewportOrgEx(item->hDC, &origin);
    SetViewportOrgEx(item->hDC, origin.x - 2000, origin.y, nullptr);
    _GOCALLWNDPROC(dialog, WM_DRAWITEM, item->CtlID, reinterpret_cast<LPARAM>(item));
    SetViewportOrgEx(item->hDC, origin.x, origin.y, nullptr);
    if (!(c = context_of(dialog))) return TRUE;

    bool focusOnly = item->itemAction == ODA_FOCUS;
    if (static_cast<int>(item->itemID) < 0 || focusOnly) {
        if (item->itemAction & ODA_FOCUS) DrawFocusRect(item->hDC, &item->rcItem);
        return TRUE;
    }
    std::string text = shown_name(c, list_item_text(item->hwndItem, static_cast<int>(item->itemID)));
    if (!c->profile.typesInFileList) text = without_extension(text);
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    draw_item_background(item, selected);
    RECT r = item->rcItem;
    r.left += 3;
    DrawText(item->hDC, text.c_str(), static_cast<int>(text.size()), &r,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    if (item->itemState & ODS_FOCUS) DrawFocusRect(item->hDC, &item->rcItem);
    return TRUE;
}

void show_long_names_in_file_list(LPDLGCONTEXT c) {
    HWND list = field(c, DLGFIELD_FILES);
    if (!list || !c->profile.longNamesInFiles || !LFN_FOUND(c->currentDirectory)) return;
    int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    std::vector<FileItem> items;
    items.reserve(static_cast<size_t>(std::max(count, 0)));
    bool multiple = c->profile.multiSelect != 0 ||
                    (GetWindowLong(list, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    int current = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    bool anyLong = false;
    HDC dc = GetDC(list);
    HFONT font = static_cast<HFONT>(SendMessage(list, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : 0;
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        FileItem f{list_item_text(list, i), {}, multiple ? SendMessage(list, LB_GETSEL, i, 0) > 0 : i == current};
        f.longName = long_name_of(c, f.dosName);
        anyLong = anyLong || !f.longName.empty();
        SIZE size{};
        const std::string& shown = f.key();
        GetTextExtentPoint(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
        widest = std::max<int>(widest, size.cx);
        items.push_back(std::move(f));
    }
    if (oldFont) SelectObject(dc, oldFont);
    ReleaseDC(list, dc);
    if (!anyLong) {
        SendMessage(list, LB_SETHORIZONTALEXTENT, 0, 0);
        return;
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const FileItem& a, const FileItem& b) { return lstrcmp(a.key().c_str(), b.key().c_str()) < 0; });
    int top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    ++c->busy;
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const FileItem& f : items) SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(f.dosName.c_str()));
    // The selected files stay selected where they went, every one of them
    // in a multi-selection list.
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].selected) continue;
        if (multiple) SendMessage(list, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
        else SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
    if (top >= 0) SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    SendMessage(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + GetSystemMetrics(SM_CXHTHUMB)), 0);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    if (!(c = context_of(list))) return;
    --c->busy;
    // The refill is the core's own: the list shows its long names now.
    c->filesChanged = 0;
}

}  // namespace vtl::core

using namespace vtl::core;

LRESULT CALLBACK FNFILESPROC(HWND w, UINT m, WPARAM wParam, LPARAM lParam) {
    LPDLGCONTEXT c = context_of(w);
    g.currentFiles = c;
    if (!c) return DefWindowProc(w, m, wParam, lParam);
    LRESULT result = 0;
    switch (m) {
        case WM_PAINT:
            refresh_current_directory(c);
            if (!c->busy && c->filesChanged) {
                show_long_names_in_file_list(c);
                if (!(c = context_of(w))) return 0;
                c->filesChanged = 0;
            }
            break;
        case LB_ADDSTRING:
        case LB_INSERTSTRING:
        case LB_RESETCONTENT: c->filesChanged = 1; break;
        default:
            if (common_list_message(c, kFiles, w, m, wParam, lParam, &result)) return result;
            break;
    }
    return call_own_procedure(c, kFiles, w, m, wParam, lParam);
}
