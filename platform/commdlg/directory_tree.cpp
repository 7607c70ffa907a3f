// Filling, reading and drawing the directory tree.
#include "commdlg/directory_tree.h"
#include "kernel/ansi_text.h"

#include <algorithm>

#include "commdlg/dos_access.h"
#include "commdlg/item_drawing.h"
#include "commdlg/pictures.h"

namespace vtl::platform::commdlg {
namespace {

// Shows the task's current directory as an indented list running from the drive's root down to its
// subdirectories. tree_items works out the rows from plain strings, fill_directory_tree sends them
// to the list box, and drawing unpacks indent and kind from the item data. The full paths stay in
// d.tree_paths under the list's own indexes, because the rows show just one lower-case component;
// the selection functions rely on that and on d.tree_current.
constexpr int kIndentStep = 8;
constexpr int kMargin = 2;
constexpr int kTextGap = 4;

}  // namespace

std::vector<TreeItem> tree_items(const std::string& current, const std::vector<std::string>& subdirectories) {
    std::vector<TreeItem> items;
    if (current.size() < 3) return items;
    std::string path = current.substr(0, 3);
    items.push_back(TreeItem{text::lower(path), path, 0, kTreeOpenFolder});
    size_t start = 3;
    // The number of items so far serves as the indent. For "C:\\DOCS\\LETTERS" the root gets 0,
    // "docs" 1 with path "C:\\DOCS", and "letters" 2; depth then becomes 3 for the subdirectories.
    // At a bare root the loop does not run and the root itself is the current folder.
    while (start < current.size()) {
        size_t end = current.find('\\', start);
        if (end == std::string::npos) end = current.size();
        std::string part = current.substr(start, end - start);
        path = join_path(path, part);
        items.push_back(TreeItem{text::lower(part), path, static_cast<WORD>(items.size()), kTreeOpenFolder});
        start = end + 1;
    }
    items.back().kind = kTreeCurrentFolder;
    auto depth = static_cast<WORD>(items.size());
    std::vector<std::string> names = subdirectories;
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lstrcmpi(a.c_str(), b.c_str()) < 0; });
    for (const auto& name : names) items.push_back(TreeItem{text::lower(name), join_path(current, name), depth, kTreeClosedFolder});
    return items;
}

void fill_directory_tree(FileDialog& d) {
    std::string current = current_directory();
    SetDlgItemText(d.dialog, IDC_CD_DIRECTORY_TEXT, text::lower(current).c_str());
    auto items = tree_items(current, subdirectories());
    // Cleared before the list is looked up, so a dialog without the list keeps no paths from an
    // earlier directory.
    d.tree_paths.clear();
    d.tree_current = -1;
    HWND list = GetDlgItem(d.dialog, IDC_CD_DIRECTORY_LIST);
    if (!list) return;
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const auto& item : items) {
        LRESULT at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
        if (at < 0) continue;
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), MAKELONG(item.indent, item.kind));
        // The path goes under the index the list returned, so a row that could not be added leaves
        // the others matched. This needs a list that appends: a sorting one would shift earlier
        // rows away from their paths.
        if (static_cast<size_t>(at) >= d.tree_paths.size()) d.tree_paths.resize(static_cast<size_t>(at) + 1);
        d.tree_paths[static_cast<size_t>(at)] = item.path;
        if (item.kind == kTreeCurrentFolder) d.tree_current = static_cast<int>(at);
    }
    // An index of -1, when no current folder was added, clears the selection.
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(d.tree_current), 0);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

std::string tree_item_directory(const FileDialog& d, int index) {
    if (index < 0 || static_cast<size_t>(index) >= d.tree_paths.size()) return {};
    return d.tree_paths[static_cast<size_t>(index)];
}

std::string selected_tree_directory(const FileDialog& d) {
    HWND list = GetDlgItem(d.dialog, IDC_CD_DIRECTORY_LIST);
    if (!list) return {};
    return tree_item_directory(d, static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0)));
}

void reset_tree_selection(const FileDialog& d) {
    HWND list = GetDlgItem(d.dialog, IDC_CD_DIRECTORY_LIST);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so putting the selection back does not look like a
    // choice by the user.
    if (list && d.tree_current >= 0 && SendMessage(list, LB_GETCURSEL, 0, 0) != d.tree_current)
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(d.tree_current), 0);
}

void draw_directory_item(const DRAWITEMSTRUCT& dis) {
    if (static_cast<int>(dis.itemID) < 0) {
        if (dis.itemAction & ODA_FOCUS) DrawFocusRect(dis.hDC, &dis.rcItem);
        return;
    }
    WORD indent = LOWORD(dis.itemData);
    auto kind = static_cast<TreeItemKind>(HIWORD(dis.itemData));
    // An indent of 2 puts the folder at left + 2 + 2 * 8, which is left + 18, and the text 4
    // pixels after the picture.
    int x = dis.rcItem.left + kMargin + indent * kIndentStep;
    int text_x = x + kPictureWidth + kTextGap;
    draw_item_text(dis, item_text(dis), text_x, ItemLook{false, true});
    if (dis.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        int y = dis.rcItem.top + (dis.rcItem.bottom - dis.rcItem.top - kPictureHeight) / 2;
        draw_folder(dis.hDC, x, y, kind != kTreeClosedFolder);
    }
}

}  // namespace vtl::platform::commdlg
