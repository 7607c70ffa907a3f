// The transfer dialog (2034): the source's directory, DOS name and long
// name; the Name and DOS name the user gives; and the checks at OK, each
// of which returns the focus to the field to correct.
#include <cstring>
#include <string>

#include "core/message_box.h"
#include "core/system_config.h"
#include "core/transfer.h"
#include "core/transfer_names.h"
#include "platform/dosrt.h"
#include "resources/vtllib.h"
#include "support/dialogs.h"
#include "support/errors.h"
#include "support/fileio.h"
#include "support/filenames.h"
#include "support/memory.h"
#include "support/strings.h"

namespace vtl::core {
namespace {

// What the dialog keeps while it is open, in its window data.
struct TransferDialog {
    TransferRecord* record;
    char working[kPathSize];  // drive and directory of the source, full
    char dosName[kPathSize];
    char name[kPathSize];
};

TransferDialog* state_of(HWND dialog) { return reinterpret_cast<TransferDialog*>(GetWindowLong(dialog, DWL_USER)); }

std::string text_of(HWND dialog, int id) {
    char text[kPathSize] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    _FSTRSTRIP(text);
    return text;
}

// Shows or cuts off the "DOS Name" group as "Keep same DOS name" says.
void apply_layout(HWND dialog) {
    BOOL keep = IsDlgButtonChecked(dialog, IDC_KEY_KEEPDOSNAME);
    HWND bottom = GetDlgItem(dialog, keep ? IDC_DOSNAME_GROUP : IDC_TO_GROUP);
    RECT group, window, client;
    GetWindowRect(bottom, &group);
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    POINT corner{0, 0};
    ClientToScreen(dialog, &corner);
    int frame_below = (window.bottom - window.top) - (corner.y - window.top) - client.bottom;
    int height = group.bottom + 6 - window.top + frame_below;
    SetWindowPos(dialog, 0, 0, 0, window.right - window.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EnableWindow(GetDlgItem(dialog, IDC_DOSNAME), keep);
    EnableWindow(GetDlgItem(dialog, IDC_DOSNAME_ONCE), keep);
}

int focus_on(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    SetFocus(control);
    SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, -1));
    return 0;
}

bool is_directory(const std::string& path) { return FILE_ISDIR(path.c_str()) != 0; }

std::optional<std::string> current_directory_of(char drive) {
    char buffer[kPathSize];
    int number = (drive >= 'a' ? drive - 'a' : drive - 'A') + 1;
    if (!_getdcwd(number, buffer, sizeof buffer)) return std::nullopt;
    OemToAnsi(buffer, buffer);
    return std::string(buffer);
}

void init_dialog(HWND dialog, TransferDialog* d) {
    TransferRecord* t = d->record;
    SetWindowText(dialog, t->title ? t->title : "");
    if (t->bitmap) SendDlgItemMessage(dialog, IDC_TRANSFER_PICTURE, WM_USER + 1, g.instance, t->bitmap);
    ShowWindow(GetDlgItem(dialog, IDC_HELP), t->showHelp ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(dialog, IDC_BROWSE), t->showBrowse ? SW_SHOW : SW_HIDE);
    SendDlgItemMessage(dialog, IDC_TO_NAME, EM_LIMITTEXT, kPathSize - 1, 0);
    SendDlgItemMessage(dialog, IDC_DOSNAME, EM_LIMITTEXT, kPathSize - 1, 0);

    LPLFNRECORD names = LFN_FIND(nullptr, d->working, LFN_FIND_NAMES);
    if (names) {
        SetDlgItemText(dialog, IDC_FROM_DOSNAME, names->shortName);
        SetDlgItemText(dialog, IDC_DOSNAME, names->shortName);
        bool has_long = names->found || lstrcmpi(names->longName, names->shortName) != 0;
        SetDlgItemText(dialog, IDC_FROM_NAME, has_long ? names->longName : "(Not defined)");
        SetDlgItemText(dialog, IDC_TO_NAME, has_long ? names->longName : names->shortName);
        LFN_DESTROY(names);
    }
    LFN_FIND(t->from, d->working, 0);
    std::string directory = directory_part(d->working);
    SetDlgItemText(dialog, IDC_FROM_DIRECTORY, LFN_FINDLONG(directory.c_str()));
    lstrcpyn(d->working, directory.c_str(), sizeof d->working);

    if (t->okText) SetDlgItemText(dialog, IDOK, t->okText);
    if (t->cancelText) SetDlgItemText(dialog, IDCANCEL, t->cancelText);
    SystemConfig values{};
    HANDLE settings = open_system_config(&values);
    CheckDlgButton(dialog, IDC_KEY_KEEPDOSNAME, values.keepDosName ? 1 : 0);
    close_system_config(settings, &values);
    apply_layout(dialog);
    CENTERWINDOW(dialog, GetWindow(dialog, GW_OWNER));
}

void store_keep_setting(HWND dialog) {
    SystemConfig values{};
    HANDLE settings = open_system_config(&values);
    if (!settings) return;
    values.keepDosName = IsDlgButtonChecked(dialog, IDC_KEY_KEEPDOSNAME) ? 1 : 0;
    PARAM_WRITE(settings);
    close_system_config(settings, &values);
}

// The checks of OK in their order; TRUE when the record holds the
// destination and the dialog may close.
BOOL accept(HWND dialog, TransferDialog* d) {
    TransferRecord* t = d->record;
    std::string dos = text_of(dialog, IDC_DOSNAME);
    std::string name = text_of(dialog, IDC_TO_NAME);
    lstrcpyn(d->dosName, dos.c_str(), sizeof d->dosName);
    lstrcpyn(d->name, name.c_str(), sizeof d->name);
    if (dos.empty()) return message_box(IDS_NODOSNAME, MB_OK), focus_on(dialog, IDC_DOSNAME);
    if (name.empty()) return message_box(IDS_NONAME, MB_OK), focus_on(dialog, IDC_TO_NAME);
    if (dos.find_first_of("\\/:") != std::string::npos)
        return message_box(IDS_PATHINDOSNAME, MB_OK), focus_on(dialog, IDC_DOSNAME);
    if (dos.find_first_of("*?") != std::string::npos || !FILE_ISVALID(dos.c_str()))
        return message_box(IDS_BADDOSNAME, MB_OK), focus_on(dialog, IDC_DOSNAME);

    // Where the Name puts the destination, taken from the source's
    // directory.
    std::optional<std::string> absolute = absolute_name(d->working, name, current_directory_of);
    if (!absolute) {
        _ERRNOMSG(static_cast<WORD>(dos_errno()), name.c_str());
        return focus_on(dialog, IDC_TO_NAME);
    }
    std::string source_long = t->from->longName ? t->from->longName : "";
    std::optional<std::string> long_path =
        absolute->size() > kMaxTransferPath
            ? std::nullopt
            : destination_long_path(*absolute, name_part(source_long),
                                    t->directory ? [](const std::string&) { return false; }
                                                 : std::function<bool(const std::string&)>(is_directory));
    if (!long_path) return message_box(IDS_PATHTOOLONG, MB_OK), focus_on(dialog, IDC_TO_NAME);
    std::string long_name = name_part(*long_path);
    if (!is_acceptable_long_name(long_name)) return message_box(IDS_BADLONGNAME, MB_OK), focus_on(dialog, IDC_TO_NAME);
    std::string directory = directory_part(*long_path);
    std::string dos_directory = LFN_FINDSHORT(directory.c_str());
    std::string dos_path = dos_directory + (dos_directory.back() == '\\' ? "" : "\\") + dos;
    if (dos_path.size() > kMaxTransferPath) return message_box(IDS_PATHTOOLONG, MB_OK), focus_on(dialog, IDC_TO_NAME);

    if (!FILE_EXISTSDOS(t->from->shortName)) return message_box(IDS_SOURCEGONE, MB_OK), focus_on(dialog, IDC_TO_NAME);
    bool long_names_differ = long_name != name_part(source_long);
    if (long_names_differ && !IsDlgButtonChecked(dialog, IDC_KEY_KEEPDOSNAME))
        dos_path = LFN_FINDSHORT(long_path->c_str());
    std::string dos_directory_now = directory_part(dos_path);
    if (!FILE_ISDIR(dos_directory_now.c_str())) {
        message_box(IDS_NODESTDIR, MB_OK, dos_directory_now.c_str());
        return focus_on(dialog, IDC_DOSNAME);
    }
    bool dos_paths_differ = lstrcmpi(t->from->shortName, dos_path.c_str()) != 0;
    if (!dos_paths_differ && !long_names_differ)
        return message_box(IDS_NOTHINGCHANGES, MB_OK), focus_on(dialog, IDC_DOSNAME);
    // A copy never goes onto its own source.
    if (!dos_paths_differ && t->operation == kTransferCopy) {
        message_box(IDS_SAMEDOSNAME, MB_OK, name_part(source_long).c_str());
        return focus_on(dialog, IDC_DOSNAME);
    }
    // The long name is taken when another file has it; the source keeping
    // its name in another case is no other file.
    bool same_directory = FILEINFO_ISDIRSAME(t->from->shortName, dos_path.c_str());
    if (!(same_directory && !long_names_differ) && LFN_EXISTS(long_path->c_str()) &&
        lstrcmpi(LFN_FINDSHORT(long_path->c_str()), t->from->shortName) != 0) {
        if (message_box(IDS_LONGNAMETAKEN, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return focus_on(dialog, IDC_TO_NAME);
    }
    if (dos_paths_differ && FILE_EXISTSDOS(dos_path.c_str())) {
        if (FILE_ISDIR(dos_path.c_str())) {
            message_box(IDS_NEWDIREXISTS, MB_OK | MB_ICONEXCLAMATION);
            return focus_on(dialog, IDC_TO_NAME);
        }
        if (!FILE_ACCESSDOS(dos_path.c_str(), 2)) {
            message_box(IDS_DESTREADONLY, MB_OK, dos_path.c_str());
            return focus_on(dialog, IDC_TO_NAME);
        }
        if (message_box(IDS_OVERWRITE, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return focus_on(dialog, IDC_TO_NAME);
    }
    char upper_from[kPathSize];
    lstrcpyn(upper_from, t->from->shortName, sizeof upper_from);
    AnsiUpper(upper_from);
    LFN_SETSHORTNAME(t->from, upper_from);
    char upper_to[kPathSize];
    lstrcpyn(upper_to, dos_path.c_str(), sizeof upper_to);
    AnsiUpper(upper_to);
    LFN_SETSHORTNAME(t->to, upper_to);
    LFN_SETLONGNAME(t->to, long_path->c_str());
    if (!IsDlgButtonChecked(dialog, IDC_DOSNAME_ONCE)) store_keep_setting(dialog);
    return TRUE;
}

}  // namespace

BOOL run_transfer_dialog(HWND owner, TransferRecord* t) {
    auto* d = static_cast<TransferDialog*>(vtl::support::pool_alloc(sizeof(TransferDialog)));
    if (!d) return FALSE;
    d->record = t;
    // The source made a full path; its directory is where a relative Name
    // starts.
    char full[kPathSize];
    if (!FILE_FULLPATHDOS(full, t->source, sizeof full)) {
        _ERRNOMSG(static_cast<WORD>(dos_errno()), t->source);
        vtl::support::pool_free(d);
        return FALSE;
    }
    lstrcpyn(d->working, full, sizeof d->working);
    int result = DIALOGBOXPARAM3D(g.instance, MAKEINTRESOURCE(IDD_TRANSFER), owner, FNTOFROMPROC,
                                  reinterpret_cast<LPARAM>(d));
    vtl::support::pool_free(d);
    return result == IDOK;
}

}  // namespace vtl::core

using namespace vtl::core;

BOOL CALLBACK FNTOFROMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* d = reinterpret_cast<TransferDialog*>(lParam);
            SetWindowLong(dialog, DWL_USER, lParam);
            init_dialog(dialog, d);
            return TRUE;
        }
        case WM_COMMAND: {
            TransferDialog* d = state_of(dialog);
            if (!d) return FALSE;
            switch (wParam) {
                case IDOK:
                    if (accept(dialog, d)) EndDialog(dialog, IDOK);
                    return TRUE;
                case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
                case IDC_KEY_KEEPDOSNAME: apply_layout(dialog); return TRUE;
                case IDC_HELP: HELP_SHOW(dialog, d->record->helpFile, IDD_TRANSFER); return TRUE;
                case IDC_BROWSE: {
                    char directory[kPathSize];
                    if (browse_for_directory(dialog, d->working, directory)) SetDlgItemText(dialog, IDC_TO_NAME, directory);
                    return TRUE;
                }
                default: return FALSE;
            }
        }
        default: return FALSE;
    }
}
