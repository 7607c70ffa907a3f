// The directory list of an attached dialog: the tree of the current
// directory by long names, indented, with the folder pictures of the icon
// strip; the highlighted directory kept when the list loses the focus.
#include <algorithm>
#include <string>

#include "core/context.h"
#include "core/globals.h"
#include "core/list_boxes.h"
#include "longnames/lfn.h"
#include "support/dialogs.h"

namespace vtl::core {

namespace {

// The icon strip: images of 16 x 15 pixels at a pitch of 16; red pixels
// take the list's background.
constexpr int kImagePitch = 16, kImageWidth = 16, kImageHeight = 15;
constexpr COLORREF kImageKey = RGB(255, 0, 0);
enum : int { kOpenParent = 0, kOpenCurrent = 1, kClosedFolder = 2 };
// Text of an item at 22 pixels and 4 more per level; its folder 19 pixels
// left of it.
constexpr int kTextIndent = 22, kLevelIndent = 4, kImageOffset = 19;

// The name part of a path ("" for a root such as "c:\").
std::string name_part(const std::string& path) {
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The long name of an item's directory (its name part), or "" when it
// has none or is a root.
std::string directory_long_name(LPDLGCONTEXT c, HWND list, int item) {
    std::string path = directory_item_path(c, list, item);
    size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos || slash + 1 >= path.size()) return {};
    std::string directory = path.substr(0, slash == 2 ? 3 : slash);
    char out[kPathSize] = "";
    if (!LFN_TOLONGEX(directory.c_str(), path.c_str() + slash + 1, out)) return {};
    return name_part(out);
}

std::string shown_directory_name(LPDLGCONTEXT c, HWND list, int item) {
    std::string name = directory_long_name(c, list, item);
    if (!name.empty()) return name;
    name = list_item_text(list, item);
    AnsiLower(name.data());
    return name;
}

std::string directory_path(LPDLGCONTEXT c, HWND list, int item) { return directory_item_path(c, list, item); }

WORD directory_insert_command(bool shift, bool) { return shift ? kCommandRename : kCommandMakeDirectory; }

const ListBehaviour kDirectories{&DLGCONTEXT::ownDirsProc, kToolbarDirectoryMenu, directory_path,
                                 shown_directory_name, directory_insert_command};

// With key 147 the common dialog's reset of the list at focus loss is
// undone: the directory the user highlighted stays highlighted.
LRESULT keep_highlight_at_focus_loss(LPDLGCONTEXT c, HWND w, WPARAM wParam, LPARAM lParam) {
    int current = static_cast<int>(SendMessage(w, LB_GETCURSEL, 0, 0));
    int top = static_cast<int>(SendMessage(w, LB_GETTOPINDEX, 0, 0));
    c->profile.dirCaret = static_cast<SHORT>(current);
    c->profile.dirTop = static_cast<SHORT>(top);
    SendMessage(w, WM_SETREDRAW, FALSE, 0);
    LRESULT result = call_own_procedure(c, kDirectories, w, WM_KILLFOCUS, wParam, lParam);
    if (current >= 0) SendMessage(w, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
    if (top >= 0) SendMessage(w, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    SendMessage(w, WM_SETREDRAW, TRUE, 0);
    RECT r;
    if (current >= 0 && SendMessage(w, LB_GETITEMRECT, static_cast<WPARAM>(current), reinterpret_cast<LPARAM>(&r)) != LB_ERR)
        InvalidateRect(w, &r, TRUE);
    else InvalidateRect(w, nullptr, TRUE);
    return result;
}

}  // namespace

std::string directory_item_path(LPDLGCONTEXT c, HWND list, int item) {
    std::string text = list_item_text(list, item);
    if (text.empty()) return {};
    // The first item components of the current directory ("C:", "DOCS",
    // ...), then the item.
    std::string path;
    const std::string current = c->currentDirectory;
    size_t at = 0;
    for (int i = 0; i < item && at < current.size(); ++i) {
        size_t slash = current.find('\\', at);
        if (slash == std::string::npos) slash = current.size();
        if (slash > at) {
            if (!path.empty()) path += '\\';
            path += current.substr(at, slash - at);
        }
        at = slash + 1;
    }
    if (path.empty()) return text;
    return path + '\\' + text;
}

BOOL draw_directory_item(LPDLGCONTEXT c, HWND dialog, DRAWITEMSTRUCT* item) {
    if (!c->profile.longNamesInDirs) return FALSE;
    if (static_cast<int>(item->itemID) < 0) {
        if (item->itemAction & ODA_FOCUS) DrawFocusRect(item->hDC, &item->rcItem);
        return TRUE;
    }
    POINT origin;
    GetViewportOrgEx(item->hDC, &origin);
    SetViewportOrgEx(item->hDC, origin.x - 2000, origin.y, nullptr);
    _GOCALLWNDPROC(dialog, WM_DRAWITEM, item->CtlID, reinterpret_cast<LPARAM>(item));
    SetViewportOrgEx(item->hDC, origin.x, origin.y, nullptr);
    if (!(c = context_of(dialog))) return TRUE;
    if (item->itemAction == ODA_FOCUS) {
        DrawFocusRect(item->hDC, &item->rcItem);
        return TRUE;
    }
    int saved = SaveDC(item->hDC);
    int id = static_cast<int>(item->itemID);
    int depth = c->directoryDepth;
    std::string text = shown_directory_name(c, item->hwndItem, id);
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    draw_item_background(item, selected);
    int x = item->rcItem.left + kTextIndent + kLevelIndent * std::min(depth + 1, id);
    RECT r = item->rcItem;
    r.left = x;
    DrawText(item->hDC, text.c_str(), static_cast<int>(text.size()), &r,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SIZE size{};
    GetTextExtentPoint(item->hDC, text.c_str(), static_cast<int>(text.size()), &size);
    int right = x + size.cx - item->rcItem.left;
    if (right > c->widestDirectory) {
        c->widestDirectory = static_cast<WORD>(right);
        PostMessage(item->hwndItem, LB_SETHORIZONTALEXTENT,
                    static_cast<WPARAM>(right + GetSystemMetrics(SM_CXHTHUMB)), 0);
    }
    // The list's background shows through the key colour, not the
    // highlight: the picture stands beside the highlighted text.
    SetBkColor(item->hDC, GetSysColor(COLOR_WINDOW));
    int image = id < depth ? kOpenParent : id == depth ? kOpenCurrent : kClosedFolder;
    int y = item->rcItem.top + (item->rcItem.bottom - item->rcItem.top - kImageHeight) / 2;
    if (g.iconStrip)
        TRANSPARENTBLT(item->hDC, x - kImageOffset, y, g.iconStrip, kImagePitch * image, 0, kImageWidth, kImageHeight,
                       kImageKey);
    if (item->itemState & ODS_FOCUS) DrawFocusRect(item->hDC, &item->rcItem);
    RestoreDC(item->hDC, saved);
    return TRUE;
}

}  // namespace vtl::core

using namespace vtl::core;

LRESULT CALLBACK FNDIRSPROC(HWND w, UINT m, WPARAM wParam, LPARAM lParam) {
    LPDLGCONTEXT c = context_of(w);
    g.currentDirs = c;
    if (!c) return DefWindowProc(w, m, wParam, lParam);
    LRESULT result = 0;
    switch (m) {
        case WM_KILLFOCUS:
            if (c->profile.restorePattern) return keep_highlight_at_focus_loss(c, w, wParam, lParam);
            break;
        case WM_PAINT: refresh_current_directory(c); break;
        case LB_ADDSTRING:
        case LB_INSERTSTRING:
        case LB_RESETCONTENT:
            if (c->widestDirectory) {
                call_own_procedure(c, kDirectories, w, LB_SETHORIZONTALEXTENT, 0, 0);
                c->widestDirectory = 0;
            }
            c->dirsChanged = 1;
            break;
        default:
            if (common_list_message(c, kDirectories, w, m, wParam, lParam, &result)) return result;
            break;
    }
    return call_own_procedure(c, kDirectories, w, m, wParam, lParam);
}
