#include "open_dialog.h"

#include "oldfile_ids.h"
#include "platform/dosrt.h"

namespace oldfile {
namespace {

constexpr const char* kDefaultPattern = "*.TXT";
constexpr int kMaxPath = MAX_PATH;

struct OpenState {
    // Kept while the person changes directories; each new dialog starts again with the default.
    std::string pattern = kDefaultPattern;  // the files the list shows
    std::string chosen;                     // the result
};

// Valid only once WM_INITDIALOG has stored the pointer.
OpenState* state_of(HWND dialog) { return reinterpret_cast<OpenState*>(GetWindowLong(dialog, DWL_USER)); }

// Converts by length, so no room for an ending zero is needed in the string.
std::string to_oem(const std::string& ansi) {
    std::string out(ansi.size(), '\0');
    AnsiToOemBuff(ansi.c_str(), out.data(), static_cast<UINT>(ansi.size()));
    return out;
}

bool has_wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Whether the text names a directory or a drive.
bool is_directory(const std::string& text) {
    // "A:" and "DOCS\" are decided by their form alone, without asking the disk; if they do not
    // exist, list finds out and beeps.
    if (text.size() == 2 && text[1] == ':') return true;
    if (!text.empty() && (text.back() == '\\' || text.back() == ':')) return true;
    unsigned attrib = 0;
    return _dos_getfileattr(to_oem(text).c_str(), &attrib) == 0 && (attrib & _A_SUBDIR);
}

// Goes to the directory of path_pattern (a path that ends in a pattern) and lists
// its files and its directories; the name field shows the pattern.
void list(HWND dialog, const std::string& path_pattern) {
    char buffer[kMaxPath];
    // DlgDirList writes into its argument, so it gets a copy: "DOCS\*.TXT" goes in, and "*.TXT" is
    // left once DOCS is the current directory.
    lstrcpyn(buffer, path_pattern.c_str(), sizeof buffer);
    // On failure the stored pattern and the name field stay as they were.
    if (!DlgDirList(dialog, buffer, IDC_FILES, IDC_PATH, DDL_READWRITE)) {
        MessageBeep(0);
        return;
    }
    char all[] = "*.*";
    // Comes second because it lists the directory the first call went to. DDL_EXCLUSIVE keeps
    // ordinary files out, and 0 means that no control shows the path again.
    DlgDirList(dialog, all, IDC_DIRECTORIES, 0, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE);
    state_of(dialog)->pattern = buffer;  // DlgDirList leaves the pattern alone in it
    SetDlgItemText(dialog, IDC_NAME, buffer);
}

std::string name_text(HWND dialog) {
    char buffer[kMaxPath] = "";
    GetDlgItemText(dialog, IDC_NAME, buffer, sizeof buffer);
    std::string s = buffer;
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    // A field of spaces only counts as empty.
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The file the text names, as a full path, when it exists.
bool find_file(const std::string& text, std::string& full) {
    char oem_full[kMaxPath];
    // DOS completes a relative name from the current directory, the one the lists show.
    if (!dos_fullpath(oem_full, to_oem(text).c_str(), sizeof oem_full)) return false;
    unsigned attrib = 0;
    // Directories have attributes too, so existing is not enough.
    if (_dos_getfileattr(oem_full, &attrib) != 0 || (attrib & _A_SUBDIR)) return false;
    OemToAnsi(oem_full, oem_full);
    full = oem_full;
    return true;
}

// Acts on the name field. The order of the tests matters: a pattern is no name DOS could look up,
// and a directory must be entered rather than reported as a missing file. Only an existing file
// ends the dialog.
void ok(HWND dialog) {
    OpenState* s = state_of(dialog);
    std::string text = name_text(dialog);
    if (text.empty()) {
        MessageBeep(0);
        return;
    }
    if (has_wildcard(text)) {
        list(dialog, text);
        return;
    }
    if (is_directory(text)) {
        std::string dir = text;
        // "DOCS" becomes "DOCS\*.TXT", but "C:" becomes "C:*.TXT", which means the current
        // directory of drive C and not its root.
        if (dir.back() != '\\' && dir.back() != ':') dir += '\\';
        list(dialog, dir + s->pattern);
        return;
    }
    std::string full;
    if (!find_file(text, full)) {
        char format[128] = "", message[400] = "", caption[32] = "";
        LoadString(static_cast<HINSTANCE>(GetWindowWord(dialog, GWW_HINSTANCE)), IDS_NOT_FOUND, format, sizeof format);
        LoadString(static_cast<HINSTANCE>(GetWindowWord(dialog, GWW_HINSTANCE)), IDS_APP, caption, sizeof caption);
        wsprintf(message, format, text.c_str());
        MessageBox(dialog, message, caption, MB_OK | MB_ICONEXCLAMATION);
        // The dialog stays open with the whole name selected, so that typing replaces it.
        SendDlgItemMessage(dialog, IDC_NAME, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        SetFocus(GetDlgItem(dialog, IDC_NAME));
        return;
    }
    // Stored before the dialog ends, as ask_file reads it once DialogBoxParam returns.
    s->chosen = full;
    EndDialog(dialog, IDOK);
}

void list_notification(HWND dialog, int id, int code) {
    char buffer[kMaxPath] = "";
    if (id == IDC_FILES) {
        if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return;
        DlgDirSelect(dialog, buffer, IDC_FILES);
        // The field is filled before ok runs, because ok takes the name from there.
        SetDlgItemText(dialog, IDC_NAME, buffer);
        if (code == LBN_DBLCLK) ok(dialog);
        return;
    }
    // A directory ("DOCS\\"), the parent ("..\\") or a drive ("C:").
    if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return;
    if (!DlgDirSelect(dialog, buffer, IDC_DIRECTORIES)) return;
    // DlgDirSelect leaves the separator on, so the pattern can follow directly: "..\" gives
    // "..\*.TXT" and "C:" gives "C:*.TXT".
    std::string path_pattern = std::string(buffer) + state_of(dialog)->pattern;
    // A double click goes there at once; a single click only fills the field, and OK then lists
    // it.
    if (code == LBN_DBLCLK) list(dialog, path_pattern);
    else SetDlgItemText(dialog, IDC_NAME, path_pattern.c_str());
}

BOOL CALLBACK open_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            // Must come before list, which reaches the state through this value.
            SetWindowLong(dialog, DWL_USER, lParam);
            list(dialog, state_of(dialog)->pattern);
            return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                // The Enter key arrives as IDOK too, and Escape as IDCANCEL.
                case IDOK: ok(dialog); return TRUE;
                case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
                case IDC_FILES:
                case IDC_DIRECTORIES: list_notification(dialog, wParam, HIWORD(lParam)); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

}  // namespace

bool ask_file(HINSTANCE instance, HWND owner, std::string& path) {
    OpenState state;
    // A dialog that could not be created returns -1 and counts as no choice. The path is written
    // only after IDOK.
    if (DialogBoxParam(instance, MAKEINTRESOURCE(IDD_OPEN), owner, open_proc, reinterpret_cast<LPARAM>(&state)) != IDOK)
        return false;
    path = state.chosen;
    return true;
}

}  // namespace oldfile
