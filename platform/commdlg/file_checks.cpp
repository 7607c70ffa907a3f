// The flags' checks of a chosen file, in the order Windows 3.1 makes them.
#include "commdlg/file_checks.h"

#include "commdlg/dos_access.h"
#include "commdlg/hook_calls.h"
#include "commdlg/typed_names.h"
#include "commdlg/user_messages.h"
#include "platform/dos.h"

namespace vtl::platform::commdlg {
namespace {

bool flag(const FileDialog& d, DWORD f) { return (d.ofn->Flags & f) != 0; }

std::string parent_of(const std::string& full) {
    size_t slash = full.find_last_of('\\');
    if (slash == std::string::npos) return full;
    return slash <= 2 ? full.substr(0, 3) : full.substr(0, slash);
}

// A new file is made and removed again, to learn that it can be made.
bool can_create(const std::string& full) {
    QuietCriticalErrors quiet;
    int handle = -1;
    std::string oem = to_oem(full);
    if (_dos_creatnew(oem.c_str(), _A_NORMAL, &handle) != 0) return false;
    _dos_close(handle);
    _dos_delete(oem.c_str());
    return true;
}

// A compatibility-mode open is refused with a sharing violation while any
// other program holds the file with a sharing mode.
bool in_use(const FileDialog& d, const std::string& full) {
    QuietCriticalErrors quiet;
    int handle = -1;
    unsigned mode = (is_save_dialog(d) ? DOS_O_RDWR : DOS_O_RDONLY) | SH_COMPAT;
    unsigned err = _dos_open(to_oem(full).c_str(), mode, &handle);
    if (err == 0) _dos_close(handle);
    return err == ERROR_SHARING_VIOLATION;
}

// A file that another program holds: the hook may let it through, or keep
// the dialog quietly; otherwise the user is told.
bool sharing_allows(const FileDialog& d, const std::string& full) {
    if (flag(d, OFN_SHAREAWARE) || !in_use(d, full)) return true;
    switch (ask_hook_about_sharing(d, full.c_str())) {
        case OFN_SHAREFALLTHROUGH: return true;
        case OFN_SHARENOWARN: return false;
    }
    tell_problem(d, Problem::InUse, full);
    return false;
}

}  // namespace

bool resolve_typed_file(const FileDialog& d, const std::string& typed, std::string& full) {
    bool validate = !flag(d, OFN_NOVALIDATE);
    if (validate && !is_valid_dos_path(typed)) {
        tell_problem(d, Problem::InvalidName, typed);
        return false;
    }
    std::string name = with_default_extension(typed, d.ofn->lpstrDefExt);
    if (full_path(name, full)) return true;
    if (!validate) {
        full = join_path(current_directory(), name);
        return true;
    }
    tell_problem(d, Problem::PathNotFound, typed);
    return false;
}

bool file_passes_checks(const FileDialog& d, const std::string& full, const std::string& typed) {
    if (flag(d, OFN_NOVALIDATE)) return true;
    if (!drive_ready(full[0])) {
        tell_problem(d, Problem::NotReady, full.substr(0, 2));
        return false;
    }
    bool path_exists = is_directory(parent_of(full));
    if (!path_exists && (flag(d, OFN_PATHMUSTEXIST) || flag(d, OFN_FILEMUSTEXIST))) {
        tell_problem(d, Problem::PathNotFound, typed);
        return false;
    }
    unsigned attrib = 0;
    bool exists = attributes_of(full, attrib) == 0 && !(attrib & _A_SUBDIR);
    if (exists) {
        if (flag(d, OFN_NOREADONLYRETURN) && (attrib & _A_RDONLY)) {
            tell_problem(d, Problem::ReadOnly, full);
            return false;
        }
        if (is_save_dialog(d) && flag(d, OFN_OVERWRITEPROMPT) && !ask_question(d, Question::Replace, full))
            return false;
        return sharing_allows(d, full);
    }
    if (!is_save_dialog(d) && flag(d, OFN_FILEMUSTEXIST)) {
        tell_problem(d, Problem::FileNotFound, typed);
        return false;
    }
    if (flag(d, OFN_CREATEPROMPT) && !ask_question(d, Question::Create, full)) return false;
    if (is_save_dialog(d) && !flag(d, OFN_NOTESTFILECREATE)) {
        if (!path_exists) {
            tell_problem(d, Problem::PathNotFound, typed);
            return false;
        }
        if (!can_create(full)) {
            tell_problem(d, Problem::CannotCreate, full);
            return false;
        }
    }
    return true;
}

}  // namespace vtl::platform::commdlg
