// The finder's directory picker: COMMDLG's Open dialog, run through the
// open-dialog service with a template of its own, whose hook keeps a list
// of chosen directories beside the directory list.
#include <string>

#include "core/finder.h"
#include "core/globals.h"
#include "longnames/lfn.h"
#include "platform/commdlg.h"
#include "resources/vtllib.h"
#include "support/dialogs.h"
#include "support/fileio.h"
#include "support/strlist.h"

namespace vtl::core {

namespace {

struct Picker {
    HANDLE directories;  // given, and the result after OK
    bool accepted;
    bool ending;
};
Picker* g_picker = nullptr;

HWND selected_list(HWND dialog) { return GetDlgItem(dialog, IDC_PICK_SELECTED); }

void update_buttons(HWND dialog) {
    auto count = SendMessage(selected_list(dialog), LB_GETCOUNT, 0, 0);
    auto selection = SendMessage(selected_list(dialog), LB_GETCURSEL, 0, 0);
    EnableWindow(GetDlgItem(dialog, IDC_PICK_REMOVE), count > 0 && selection >= 0);
    EnableWindow(GetDlgItem(dialog, IDC_PICK_CLEAR), count > 0);
    LB_SETHORIZONTALSIZE(selected_list(dialog));
}

std::string list_text(HWND list, int index) {
    auto length = SendMessage(list, LB_GETTEXTLEN, index, 0);
    if (length < 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// The path up to and including the selected entry of the directory list:
// each entry's indent is its depth in the tree.
std::string selected_directory(HWND dialog) {
    HWND tree = GetDlgItem(dialog, 1121);
    auto selected = static_cast<int>(SendMessage(tree, LB_GETCURSEL, 0, 0));
    if (selected < 0) return {};
    auto depth = [&](int i) { return LOWORD(SendMessage(tree, LB_GETITEMDATA, i, 0)); };
    std::string path;
    WORD want = depth(selected);
    for (WORD level = 0; level < want; ++level) {
        for (int j = selected - 1; j >= 0; --j)
            if (depth(j) == level) {
                std::string part = list_text(tree, j);
                if (!path.empty() && path.back() != '\\') path += '\\';
                path += part;
                break;
            }
    }
    std::string part = list_text(tree, selected);
    if (!path.empty() && path.back() != '\\') path += '\\';
    path += part;
    return path;
}

void add_selected(HWND dialog) {
    std::string directory = selected_directory(dialog);
    if (directory.empty()) return;
    LPSTR longPath = LFN_FINDLONG(directory.c_str());
    std::string shown = longPath && *longPath ? longPath : directory;
    HWND list = selected_list(dialog);
    auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (lstrcmpi(list_text(list, i).c_str(), shown.c_str()) == 0) {
            SendMessage(list, LB_SETCURSEL, i, 0);
            return;
        }
    auto at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    SendMessage(list, LB_SETCURSEL, at, 0);
}

void remove_selected(HWND dialog) {
    HWND list = selected_list(dialog);
    auto selection = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    if (selection < 0) return;
    SendMessage(list, LB_DELETESTRING, selection, 0);
    auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    if (count > 0) SendMessage(list, LB_SETCURSEL, selection < count ? selection : count - 1, 0);
}

void accept(HWND dialog) {
    HWND list = selected_list(dialog);
    MSTR_CLEAR(g_picker->directories);
    auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::string text = list_text(list, i);
        LPSTR dos = LFN_FINDSHORT(text.c_str());
        MSTR_ADD(g_picker->directories, dos && *dos ? dos : text.c_str());
    }
    g_picker->accepted = true;
    g_picker->ending = true;
    PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(GetDlgItem(dialog, IDCANCEL), BN_CLICKED));
}

}  // namespace

bool pick_directories(HWND owner, HANDLE directories) {
    Picker picker{directories, false, false};
    Picker* outer = g_picker;
    g_picker = &picker;
    char file[kPathSize] = "a.a";
    OPENFILENAME ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE_WIN16;
    ofn.hwndOwner = owner;
    ofn.hInstance = g.instance;
    ofn.lpstrFilter = "All Files (*.*)\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "Pick Directories";
    // The picker opens in the first of the given directories.
    LPSTR first = MSTR_FIRST(directories);
    ofn.lpstrInitialDir = first && FILE_ISDIR(first) ? first : nullptr;
    ofn.Flags = OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
    ofn.lpfnHook = FNPICKPROC;
    ofn.lpTemplateName = MAKEINTRESOURCE(IDD_PICKDIRS);
    VTL_GETOPENFILENAME(&ofn, 1);
    g_picker = outer;
    return picker.accepted;
}

}  // namespace vtl::core

using namespace vtl::core;

UINT CALLBACK FNPICKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!g_picker) return FALSE;
    switch (message) {
        case WM_INITDIALOG: {
            HWND list = selected_list(dialog);
            for (LPSTR d = MSTR_FIRST(g_picker->directories); d; d = MSTR_NEXT(d)) {
                LPSTR longPath = LFN_FINDLONG(d);
                SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(longPath && *longPath ? longPath : d));
            }
            if (SendMessage(list, LB_GETCOUNT, 0, 0) > 0) SendMessage(list, LB_SETCURSEL, 0, 0);
            update_buttons(dialog);
            return TRUE;
        }
        case WM_COMMAND:
            switch (wParam) {
                case IDC_PICK_ADD: add_selected(dialog); break;
                case IDC_PICK_REMOVE: remove_selected(dialog); break;
                case IDC_PICK_CLEAR: SendMessage(selected_list(dialog), LB_RESETCONTENT, 0, 0); break;
                case IDC_HELP: HELP_SHOW(dialog, g.helpFile, IDD_PICKDIRS); return TRUE;
                case IDOK:
                    // In the directory list OK changes into the directory.
                    if (GetFocus() == GetDlgItem(dialog, 1121)) return FALSE;
                    accept(dialog);
                    return TRUE;
                case IDCANCEL: return FALSE;
                case IDC_PICK_SELECTED: break;
                default: return FALSE;
            }
            update_buttons(dialog);
            return TRUE;
    }
    (void)lParam;
    return FALSE;
}
