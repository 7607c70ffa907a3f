// The file dialogs' use of DOS, through the DOS layer alone.
#include "commdlg/dos_access.h"

#include <cstring>

#include "platform/dos.h"
#include "platform/dosrt.h"

namespace vtl::platform::commdlg {
namespace {

// Wraps the DOS and drive calls so that the dialogs can work with ANSI strings and plain results.
// Names built from dialog text pass through to_oem on the way in, and names DOS returns pass
// through to_ansi on the way out. Much of it depends on the task's current drive and directory:
// select_drive and enter_directory change them, and relative patterns and subdirectories read
// them, so a directory must be entered before it is listed.
constexpr size_t kPathBuffer = MAX_PATH;

// Counts from 1 for A:, in either case, so 'c' gives 3. GetDriveType counts from 0, hence the
// subtraction in select_drive.
unsigned drive_number(char drive) { return static_cast<unsigned>(AnsiUpperChar(drive) - 'A' + 1); }

std::string drive_root(char drive) { return std::string(1, AnsiUpperChar(drive)) + ":\\"; }

}  // namespace

std::string to_oem(const std::string& ansi) {
    std::string out(ansi.size(), '\0');
    AnsiToOemBuff(ansi.c_str(), out.data(), static_cast<UINT>(ansi.size()));
    return out;
}

std::string to_ansi(const std::string& oem) {
    std::string out(oem.size(), '\0');
    OemToAnsiBuff(oem.c_str(), out.data(), static_cast<UINT>(oem.size()));
    return out;
}

std::string join_path(const std::string& directory, const std::string& name) {
    return !directory.empty() && directory.back() == '\\' ? directory + name : directory + "\\" + name;
}

// SetErrorMode returns the old mode only by setting a new one, so the first call fetches it and
// the second puts its other flags back beside SEM_FAILCRITICALERRORS. Objects may nest: an inner
// one saves a mode that already has the flag and restores it, so errors stay quiet until the
// outermost one ends.
QuietCriticalErrors::QuietCriticalErrors() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS)) {
    SetErrorMode(previous_ | SEM_FAILCRITICALERRORS);
}

QuietCriticalErrors::~QuietCriticalErrors() { SetErrorMode(previous_); }

char current_drive() {
    unsigned drive = 0;
    _dos_getdrive(&drive);
    return static_cast<char>('A' + drive - 1);
}

std::string current_directory_of(char drive) {
    QuietCriticalErrors quiet;
    char buffer[kPathBuffer] = "";
    if (!_getdcwd(static_cast<int>(drive_number(drive)), buffer, sizeof buffer)) return {};
    return to_ansi(buffer);
}

std::string current_directory() { return current_directory_of(current_drive()); }

unsigned select_drive(char drive) {
    if (!GetDriveType(static_cast<int>(drive_number(drive)) - 1)) return ERROR_INVALID_DRIVE;
    // Tested before the switch, so a drive that cannot be read does not become current.
    if (!drive_ready(drive)) return ERROR_NOT_READY;
    unsigned count = 0;
    _dos_setdrive(drive_number(drive), &count);
    // _dos_setdrive reports no failure, so the drive is read back to learn whether the change took
    // place.
    return current_drive() == AnsiUpperChar(drive) ? 0 : ERROR_INVALID_DRIVE;
}

unsigned enter_directory(const std::string& path) {
    std::string rest = path;
    char previous = current_drive();
    if (rest.size() >= 2 && rest[1] == ':') {
        if (unsigned err = select_drive(rest[0])) return err;
        rest = rest.substr(2);
    }
    if (rest.empty()) return 0;
    // The closing backslash of "\\DOCS\\" is dropped for _dos_chdir, while a lone "\\" must stay
    // because it means the root.
    if (rest.size() > 1 && rest.back() == '\\') rest.pop_back();
    QuietCriticalErrors quiet;
    unsigned err = _dos_chdir(to_oem(rest).c_str());
    // A directory that cannot be entered leaves the task where it was.
    if (err && current_drive() != previous) select_drive(previous);
    return err;
}

bool full_path(const std::string& name, std::string& out) {
    QuietCriticalErrors quiet;
    char buffer[kPathBuffer] = "";
    if (!dos_fullpath(buffer, to_oem(name).c_str(), sizeof buffer)) return false;
    out = to_ansi(buffer);
    return true;
}

unsigned attributes_of(const std::string& path, unsigned& attrib) {
    QuietCriticalErrors quiet;
    attrib = 0;
    return _dos_getfileattr(to_oem(path).c_str(), &attrib);
}

bool is_directory(const std::string& path) {
    // A root has no entry of its own: it is a directory when it can be read.
    if (path.size() == 3 && path[1] == ':' && path[2] == '\\') return drive_ready(path[0]);
    unsigned attrib = 0;
    return attributes_of(path, attrib) == 0 && (attrib & _A_SUBDIR);
}

bool drive_ready(char drive) {
    QuietCriticalErrors quiet;
    find_t f;
    unsigned err = _dos_findfirst(to_oem(drive_root(drive) + "*.*").c_str(), _A_SUBDIR | _A_HIDDEN | _A_SYSTEM, &f);
    // Other errors count as ready: an empty disk finds no entry, yet it can be read.
    return err != ERROR_NOT_READY && err != ERROR_INVALID_DRIVE && err != ERROR_PATH_NOT_FOUND;
}

std::vector<char> mapped_drives() {
    std::vector<char> out;
    for (int d = 0; d < 26; ++d)
        if (GetDriveType(d)) out.push_back(static_cast<char>('A' + d));
    return out;
}

std::string volume_label(char drive) {
    QuietCriticalErrors quiet;
    find_t f;
    if (_dos_findfirst(to_oem(drive_root(drive) + "*.*").c_str(), _A_VOLID, &f) != 0) return {};
    // DOS returns the label in 8.3 form, so "SYSTEMDI.SK" becomes "SYSTEMDISK" once the dot at
    // index 8 is erased.
    std::string label = to_ansi(f.name);
    // A label of more than eight characters comes with a dot, as DOS keeps it.
    if (label.size() > 8 && label[8] == '.') label.erase(8, 1);
    return label;
}

std::vector<std::string> matching_files(const std::string& pattern) {
    QuietCriticalErrors quiet;
    std::vector<std::string> out;
    find_t f;
    // A search attribute of 0 leaves out hidden and system files as well as directories.
    for (unsigned r = _dos_findfirst(to_oem(pattern).c_str(), 0, &f); r == 0; r = _dos_findnext(&f))
        if (!(f.attrib & (_A_SUBDIR | _A_VOLID))) out.push_back(to_ansi(f.name));
    return out;
}

std::vector<std::string> subdirectories() {
    QuietCriticalErrors quiet;
    std::vector<std::string> out;
    find_t f;
    for (unsigned r = _dos_findfirst("*.*", _A_SUBDIR, &f); r == 0; r = _dos_findnext(&f)) {
        // _A_SUBDIR adds directories to the search but does not exclude ordinary files, so those
        // are skipped here.
        if (!(f.attrib & _A_SUBDIR)) continue;
        if (std::strcmp(f.name, ".") == 0 || std::strcmp(f.name, "..") == 0) continue;
        out.push_back(to_ansi(f.name));
    }
    return out;
}

}  // namespace vtl::platform::commdlg
