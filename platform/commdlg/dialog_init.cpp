// Setting a file dialog up from the caller's structure.
#include "commdlg/dialog_init.h"
#include "kernel/ansi_text.h"

#include <cstring>

#include "commdlg/dos_access.h"
#include "commdlg/file_dialog.h"
#include "commdlg/hook_calls.h"
#include "commdlg/navigation.h"
#include "commdlg/string_ids.h"
#include "commdlg/typed_names.h"
#include "commdlg/user_messages.h"

namespace vtl::platform::commdlg {
namespace {

// Turns the caller's OPENFILENAME into a filled dialog: the waiting state is taken over and bound
// to the window, then title, buttons, file types, directory and name are set in turn. The steps
// share the state's pattern and the task's current directory, which a later step may replace, so
// the lists are filled after both are settled. The hook runs last, on finished controls.
constexpr const char* kEveryFile = "*.*";

void set_title(const FileDialog& d) {
    const OPENFILENAME& ofn = *d.ofn;
    if (ofn.lpstrTitle) {
        SetWindowText(d.dialog, ofn.lpstrTitle);
    } else if (d.own_template) {
        UINT id = is_save_dialog(d) ? IDS_CD_TITLE_SAVE : IDS_CD_TITLE_OPEN;
        SetWindowText(d.dialog, commdlg_string(id).c_str());
    }
}

void set_up_buttons(const FileDialog& d) {
    DWORD flags = d.ofn->Flags;
    if (HWND read_only = GetDlgItem(d.dialog, IDC_CD_READONLY)) {
        CheckDlgButton(d.dialog, IDC_CD_READONLY, (flags & OFN_READONLY) ? 1 : 0);
        if (flags & OFN_HIDEREADONLY) ShowWindow(read_only, SW_HIDE);
    }
    if (HWND help = GetDlgItem(d.dialog, IDC_CD_HELP))
        if (!(flags & OFN_SHOWHELP)) ShowWindow(help, SW_HIDE);
}

void fill_file_types(FileDialog& d) {
    d.filters = dialog_filters(*d.ofn);
    size_t chosen = initial_filter(d.filters, d.ofn->nFilterIndex);
    // Set before the combo is looked up, so a template without one still gets a pattern. The same
    // zero-based index picks the pattern here and the combo's row below, which holds while the
    // combo keeps the order of d.filters.
    d.pattern = d.filters.empty() ? kEveryFile : d.filters[chosen].pattern;
    HWND combo = GetDlgItem(d.dialog, IDC_CD_FILE_TYPE);
    if (!combo) return;
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    for (const auto& f : d.filters) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
    if (!d.filters.empty()) SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

// lpstrFile: a pattern (after a directory, perhaps) becomes the file
// list's and the edit shows its name part; any other text is the edit's
// as it is; nothing shows the pattern.
void apply_initial_file(FileDialog& d) {
    const OPENFILENAME& ofn = *d.ofn;
    std::string initial;
    if (ofn.lpstrFile && ofn.nMaxFile > 0) initial = std::string(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile));
    initial = text::trim(initial);
    if (classify_typed_name(initial) == TypedKind::Pattern) {
        TypedName parts = split_typed_name(initial);
        // Entered after lpstrInitialDir, so a relative directory here starts from that one. If it
        // cannot be entered, the pattern is still taken and replaces the one from the filters.
        if (!parts.directory.empty()) enter_directory(parts.directory);
        d.pattern = parts.name;
        initial.clear();
    }
    if (initial.empty()) show_pattern_in_name(d);
    else SetDlgItemText(d.dialog, IDC_CD_FILE_NAME, initial.c_str());
}

}  // namespace

BOOL initialise_file_dialog(HWND dialog, WPARAM focus, OPENFILENAME* ofn) {
    auto d = take_expected_dialog();
    if (!d || !ofn) return TRUE;
    d->ofn = ofn;
    d->multiple = (ofn->Flags & OFN_ALLOWMULTISELECT) != 0;
    bind_dialog(dialog, d);
    set_title(*d);
    set_up_buttons(*d);
    fill_file_types(*d);
    if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir) enter_directory(ofn->lpstrInitialDir);
    apply_initial_file(*d);
    fill_all_lists(*d);
    UINT answer = start_hook(*d, focus);
    // The hook's answer tells Windows whether to set the default focus; without a hook, TRUE lets
    // Windows set it.
    return has_hook(*d) ? static_cast<BOOL>(answer) : TRUE;
}

}  // namespace vtl::platform::commdlg
