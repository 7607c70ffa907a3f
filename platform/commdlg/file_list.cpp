// Filling and reading the file list.
#include "commdlg/file_list.h"
#include "kernel/ansi_text.h"

#include <algorithm>
#include <set>

#include "commdlg/dos_access.h"
#include "commdlg/hook_calls.h"
#include "commdlg/item_drawing.h"
#include "commdlg/user_messages.h"

namespace vtl::platform::commdlg {
namespace {

// Lists the files that match the dialog's pattern and carries the user's choice back to the
// file-name edit. listed_file_names gathers names from the current directory, fill_file_list sends
// them to the list box, and file_selection_changed reads the selected rows back as text. The list
// box itself holds the names, so nothing here has to keep a second copy in step with it.
constexpr int kTextIndent = 2;

bool sorts_before(const std::string& a, const std::string& b) { return lstrcmpi(a.c_str(), b.c_str()) < 0; }

}  // namespace

std::vector<std::string> listed_file_names(const std::string& patterns) {
    std::set<std::string> seen;
    std::vector<std::string> names;
    // Patterns may overlap: A.TXT matches both *.TXT and *.T*, and the set of lower-case names
    // lets it in once. Sorting waits until the names of all patterns are together.
    for (const auto& pattern : split_patterns(patterns))
        for (const auto& name : matching_files(pattern))
            if (seen.insert(text::lower(name)).second) names.push_back(text::lower(name));
    std::sort(names.begin(), names.end(), sorts_before);
    return names;
}

void fill_file_list(const FileDialog& d) {
    HWND list = GetDlgItem(d.dialog, IDC_CD_FILE_LIST);
    if (!list) return;
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    bool full = false;
    for (const auto& name : listed_file_names(d.pattern))
        if (SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str())) == LB_ERRSPACE) {
            full = true;
            break;
        }
    // Drawing is switched on again before the user is told of a full list, so the names that did
    // fit can be painted. The rectangle is invalidated because WM_SETREDRAW alone does not
    // repaint.
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    // The list box holds only so much; the user is told once that names
    // are missing rather than shown a list that looks complete.
    if (full) tell_problem(d, Problem::ListFull, "");
}

std::vector<std::string> selected_file_names(const FileDialog& d) {
    std::vector<std::string> out;
    HWND list = GetDlgItem(d.dialog, IDC_CD_FILE_LIST);
    if (!list) return out;
    std::vector<int> items;
    LRESULT count = SendMessage(list, LB_GETSELCOUNT, 0, 0);
    // A single-selection list box answers LB_GETSELCOUNT with LB_ERR, so one function serves both
    // kinds of list, and the current row is taken instead.
    if (count == LB_ERR) {
        LRESULT current = SendMessage(list, LB_GETCURSEL, 0, 0);
        if (current >= 0) items.push_back(static_cast<int>(current));
    } else if (count > 0) {
        items.resize(static_cast<size_t>(count));
        count = SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(items.data()));
        // Cut to the number of indexes really copied; an error, being negative, leaves none.
        items.resize(static_cast<size_t>(std::max<LRESULT>(count, 0)));
    }
    for (int i : items) {
        LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length <= 0) continue;
        // LB_GETTEXT writes a closing zero that LB_GETTEXTLEN does not count, so the buffer has
        // one extra character, which is cut off afterwards.
        std::string text(static_cast<size_t>(length) + 1, '\0');
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(length));
        out.push_back(text);
    }
    return out;
}

void file_selection_changed(const FileDialog& d) {
    std::string text;
    for (const auto& name : selected_file_names(d)) text += (text.empty() ? "" : " ") + name;
    // With nothing selected the edit keeps its text, so clearing a selection does not wipe out a
    // typed name. The hook is notified in either case.
    if (!text.empty()) SetDlgItemText(d.dialog, IDC_CD_FILE_NAME, text.c_str());
    notify_selection_changed(d, IDC_CD_FILE_LIST);
}

void draw_file_item(const FileDialog& d, const DRAWITEMSTRUCT& dis) {
    if (static_cast<int>(dis.itemID) < 0) {
        // An empty list draws only its focus frame.
        if (dis.itemAction & ODA_FOCUS) DrawFocusRect(dis.hDC, &dis.rcItem);
        return;
    }
    draw_item_text(dis, item_text(dis), dis.rcItem.left + kTextIndent, ItemLook{is_save_dialog(d), false});
}

}  // namespace vtl::platform::commdlg
