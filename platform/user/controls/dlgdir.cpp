// Directory lists in list boxes and combo boxes: LB_DIR and CB_DIR add the
// files of a pattern, the subdirectories as "[name]" and the drives as
// "[-c-]"; DlgDirList and DlgDirListComboBox first go to the directory a
// path names and show it in a static; the DlgDirSelect functions read the
// choice back. Names cross the DOS layer in the OEM set.
#include <cstring>
#include <string>
#include <vector>

#include "kernel/machine.h"
#include "platform/dos.h"
#include "user/controls/controls.h"

namespace vtl::platform::controls {
namespace {

constexpr UINT kFileKinds = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE;

// The conversion maps one byte to one byte, so the output buffer takes the size of the input.
// Paths and patterns pass through here just before a DOS call.
std::string to_oem(const std::string& s) {
    std::string out(s.size(), '\0');
    AnsiToOemBuff(s.c_str(), out.data(), static_cast<UINT>(s.size()));
    return out;
}

std::string to_shown(const char* oem) {
    std::string out(std::strlen(oem), '\0');
    OemToAnsiBuff(oem, out.data(), static_cast<UINT>(out.size()));
    AnsiLowerBuff(out.data(), static_cast<UINT>(out.size()));
    return out;
}

// Without DDL_EXCLUSIVE each file the search returned is kept. With it, the file must carry at
// least one of the requested attributes: for DDL_EXCLUSIVE | DDL_READONLY, a file marked only as
// archive is dropped. Directories and volume labels are refused first, since they are not files.
bool is_wanted_file(unsigned attrib, UINT kinds) {
    if (attrib & (_A_SUBDIR | _A_VOLID)) return false;
    if (!(kinds & DDL_EXCLUSIVE)) return true;
    return (attrib & (kinds & kFileKinds)) != 0;
}

// Builds the list in a fixed order: files, then subdirectories, then drives. Both searches run in
// the current directory unless the pattern names another, so dir_list changes directory first.
std::vector<std::string> entries(UINT kinds, const std::string& pattern) {
    std::vector<std::string> out;
    find_t f;
    unsigned hidden = kinds & (DDL_HIDDEN | DDL_SYSTEM);
    // DDL_EXCLUSIVE with no file attribute, such as DDL_EXCLUSIVE | DDL_DRIVES, asks for no files
    // at all, so the search is skipped.
    if (!(kinds & DDL_EXCLUSIVE) || (kinds & kFileKinds)) {
        for (unsigned r = _dos_findfirst(to_oem(pattern).c_str(), hidden, &f); r == 0; r = _dos_findnext(&f))
            if (is_wanted_file(static_cast<unsigned char>(f.attrib), kinds)) out.push_back(to_shown(f.name));
    }
    if (kinds & DDL_DIRECTORY) {
        // Subdirectories are listed whatever the file pattern is, so that the user can still move
        // around under "*.txt". DOS returns ordinary files in this search too, hence the attribute
        // test; "." is left out but ".." stays and shows as "[..]".
        for (unsigned r = _dos_findfirst("*.*", _A_SUBDIR | hidden, &f); r == 0; r = _dos_findnext(&f))
            if ((f.attrib & _A_SUBDIR) && std::strcmp(f.name, ".") != 0) out.push_back("[" + to_shown(f.name) + "]");
    }
    if (kinds & DDL_DRIVES) {
        for (const auto& d : machine_config().drives) {
            char letter = static_cast<char>(d.letter - 'A' + 'a');
            out.push_back(std::string("[-") + letter + "-]");
        }
    }
    return out;
}

// Splits a path into the directory to go to and the pattern to list.
void split_path_pattern(const std::string& path_pattern, std::string& directory, std::string& pattern) {
    unsigned attrib = 0;
    // A wildcard rules out a directory, and a bare "c:" counts as one without asking DOS.
    // "c:\windows" is a directory only if DOS reports it as such; otherwise its last part becomes
    // the pattern.
    bool is_dir = !path_pattern.empty() && path_pattern.find_first_of("*?") == std::string::npos &&
                  ((path_pattern.size() == 2 && path_pattern[1] == ':') || (_dos_getfileattr(to_oem(path_pattern).c_str(), &attrib) == 0 &&
                                                            (attrib & _A_SUBDIR)));
    if (path_pattern.empty() || is_dir) {
        directory = path_pattern;
        pattern = "*.*";
        return;
    }
    // The separator stays with the directory: "c:\windows\*.exe" gives "c:\windows\" and "*.exe",
    // and "c:*.txt" gives "c:" and "*.txt".
    size_t cut = path_pattern.find_last_of("\\:");
    directory = cut == std::string::npos ? "" : path_pattern.substr(0, cut + 1);
    pattern = cut == std::string::npos ? path_pattern : path_pattern.substr(cut + 1);
    if (pattern.empty()) pattern = "*.*";
}

// Handles the drive first and the directory second, because the remaining path is applied to the
// drive that is then current. An empty path, or a drive alone, succeeds without a directory
// change.
bool go_to(const std::string& directory) {
    std::string d = directory;
    if (d.size() >= 2 && d[1] == ':') {
        unsigned drive = static_cast<unsigned>(AnsiUpperChar(d[0]) - 'A' + 1), count = 0;
        _dos_setdrive(drive, &count);
        unsigned now = 0;
        // The drive is read back to learn whether the change took effect: "c:" asks for drive 3,
        // and any other answer means failure.
        _dos_getdrive(&now);
        if (now != drive) return false;
        d = d.substr(2);
    }
    // The final backslash left by split_path_pattern is removed before the change, but a lone "\"
    // must stay, as it names the root.
    if (d.size() > 1 && d.back() == '\\') d.pop_back();
    return d.empty() || _dos_chdir(to_oem(d).c_str()) == 0;
}

std::string current_directory() {
    unsigned drive = 0;
    _dos_getdrive(&drive);
    char path[80] = "";
    _dos_getcwd(0, path, sizeof path);
    // Drive numbers start at 1 for A, so drive 3 gives 'c'. The drive and the first backslash are
    // added here, in front of the path DOS returned.
    std::string out = std::string(1, static_cast<char>('a' + drive - 1)) + ":\\" + to_shown(path);
    return out;
}

int dir_list(HWND dialog, LPSTR path_pattern, int list_id, int static_id, UINT kinds, bool combo) {
    std::string directory, pattern;
    split_path_pattern(path_pattern ? path_pattern : "", directory, pattern);
    // The directory must change before the list is filled, since only the pattern is passed on. On
    // failure the caller's string, the list and the static are left as they were.
    if (!go_to(directory)) return 0;
    // The caller's buffer is overwritten with the pattern alone: "c:\windows\*.exe" comes back as
    // "*.exe".
    if (path_pattern) lstrcpy(path_pattern, pattern.c_str());
    if (list_id) {
        HWND list = GetDlgItem(dialog, list_id);
        if (!list) return 0;
        SendMessage(list, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
        // SendMessage returns only after the list is filled, so the local pattern string lives
        // long enough.
        SendMessage(list, combo ? CB_DIR : LB_DIR, kinds & ~DDL_POSTMSGS, reinterpret_cast<LPARAM>(pattern.c_str()));
    }
    if (static_id) SetDlgItemText(dialog, static_id, current_directory().c_str());
    return TRUE;
}

// "[name]" is a directory ("name\"), "[-c-]" a drive ("c:"), anything else
// a file (given a final "." when it has no extension).
BOOL dir_select(HWND dialog, LPSTR out, int size, int list_id, bool combo) {
    HWND list = GetDlgItem(dialog, list_id);
    if (!list || !out || size <= 0) return FALSE;
    LRESULT sel = SendMessage(list, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    // A negative index means that nothing is selected; out is then not written.
    if (sel < 0) return FALSE;
    char text[MAX_PATH] = "";
    SendMessage(list, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
    std::string t = text, result;
    BOOL directory = FALSE;
    // Drives are tested before directories because "[-c-]" also matches the bracket test below. It
    // becomes "c:", while "[windows]" becomes "windows\" and "readme" becomes "readme.".
    if (t.size() == 5 && t.compare(0, 2, "[-") == 0 && t.compare(3, 2, "-]") == 0) {
        result = std::string(1, t[2]) + ":";
        directory = TRUE;
    } else if (t.size() > 2 && t.front() == '[' && t.back() == ']') {
        result = t.substr(1, t.size() - 2) + "\\";
        directory = TRUE;
    } else {
        result = t;
        if (result.find('.') == std::string::npos) result += ".";
    }
    lstrcpyn(out, result.c_str(), size);
    return directory;
}

}  // namespace

// The items are sent, so that a subclass of the list sees them.
LRESULT list_directory(HWND list, UINT kinds, LPCSTR pattern) {
    LRESULT last = LB_ERR;
    for (const std::string& e : entries(kinds, pattern ? pattern : "*.*")) {
        LRESULT r = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
        // Lack of space ends the fill, as further items would fail too. Another error only skips
        // its item, and the result is the index of the last item added, or LB_ERR if there was
        // none.
        if (r == LB_ERRSPACE) return r;
        if (r >= 0) last = r;
    }
    return last;
}

}  // namespace vtl::platform::controls

using namespace vtl::platform::controls;

int WINAPI DlgDirList(HWND dialog, LPSTR path_pattern, int list_id, int static_id, UINT kinds) {
    return dir_list(dialog, path_pattern, list_id, static_id, kinds, false);
}

int WINAPI DlgDirListComboBox(HWND dialog, LPSTR path_pattern, int combo_id, int static_id, UINT kinds) {
    return dir_list(dialog, path_pattern, combo_id, static_id, kinds, true);
}

BOOL WINAPI DlgDirSelectEx(HWND dialog, LPSTR path, int size, int list_id) {
    return dir_select(dialog, path, size, list_id, false);
}

// The caller gives no size here, so path must have room for 128 bytes, including the final null.
BOOL WINAPI DlgDirSelect(HWND dialog, LPSTR path, int list_id) { return DlgDirSelectEx(dialog, path, 128, list_id); }

BOOL WINAPI DlgDirSelectComboBoxEx(HWND dialog, LPSTR path, int size, int combo_id) {
    return dir_select(dialog, path, size, combo_id, true);
}

// The same 128-byte requirement holds for path as in DlgDirSelect.
BOOL WINAPI DlgDirSelectComboBox(HWND dialog, LPSTR path, int combo_id) {
    return DlgDirSelectComboBoxEx(dialog, path, 128, combo_id);
}
