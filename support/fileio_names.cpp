// Name operations: existence and access tests, deleting, status and
// absolute paths, and the plain DOS calls the rest of the layer uses.
#include "support/fileio_object.h"
#include "support/errors.h"

namespace vtl::support::fileio {

// A null name becomes an empty one, and a longer name is cut to 260 characters. The conversion
// then runs in place, so out must hold kNameSize bytes.
void to_oem(LPCSTR name, LPSTR out) {
    lstrcpyn(out, name ? name : "", kNameSize);
    AnsiToOem(out, out);
}

bool exists_dos(LPCSTR name) { return FILE_ACCESSDOS(name, 0); }
bool writable_dos(LPCSTR name) { return FILE_ACCESSDOS(name, 2); }

bool remove_dos(LPCSTR name) {
    char oem[kNameSize];
    to_oem(name, oem);
    return dos_remove(oem) == 0;
}

bool rename_dos(LPCSTR from, LPCSTR to) {
    char oem_from[kNameSize], oem_to[kNameSize];
    to_oem(from, oem_from);
    to_oem(to, oem_to);
    return dos_rename(oem_from, oem_to) == 0;
}

// Callers in this layer free or undo what they hold before calling this, because a throw can leave
// through the newest error frame without coming back to them.
void raise(WORD code) { EXCEPTION_THROW(code); }

}  // namespace vtl::support::fileio

using namespace vtl::support::fileio;

// Mode 0 asks whether the name exists and mode 2 whether it can be written. The name goes to DOS
// unresolved; a null or empty one is refused here.
WINEXPORT BOOL WINAPI FILE_ACCESSDOS(LPCSTR name, int mode) {
    if (!name || !*name) return FALSE;
    char oem[kNameSize];
    to_oem(name, oem);
    return dos_access(oem, mode) == 0;
}

WINEXPORT BOOL WINAPI FILE_EXISTSDOS(LPCSTR name) { return FILE_ACCESSDOS(name, 0); }

WINEXPORT BOOL WINAPI FILE_EXISTS(LPCSTR name) {
    char path[kNameSize];
    resolve(name, path);
    return FILE_EXISTSDOS(path);
}

// A missing file is not reported as read-only, because existence is tested first.
WINEXPORT BOOL WINAPI FILE_ISREADONLY(LPCSTR name) { return FILE_EXISTSDOS(name) && !FILE_ACCESSDOS(name, 2); }

WINEXPORT BOOL WINAPI FILE_REMOVEDOS(LPCSTR name) { return name && remove_dos(name); }

WINEXPORT BOOL WINAPI FILE_DELETE(LPCSTR name) {
    if (!name) return FALSE;
    char path[kNameSize];
    resolve(name, path);
    if (!remove_dos(path)) return FALSE;
    // The long-name entry goes only after DOS has deleted the file, so a failed delete keeps it.
    // The services get the caller's name, not the resolved path.
    if (const FILELONGNAMES* names = long_names()) names->remove(name);
    return TRUE;
}

WINEXPORT BOOL WINAPI FILE_STATEDOS(LPCSTR name, LPFILESTAT status) {
    if (!name || !status) return FALSE;
    char oem[kNameSize];
    to_oem(name, oem);
    return dos_stat(oem, status) == 0;
}

WINEXPORT BOOL WINAPI FILE_STAT(LPCSTR name, LPFILESTAT status) {
    char path[kNameSize];
    resolve(name, path);
    return FILE_STATEDOS(path, status);
}

WINEXPORT BOOL WINAPI FILE_ISDIR(LPCSTR name) {
    FILESTAT status{};
    return FILE_STAT(name, &status) && (status.mode & DOS_S_IFDIR);
}

// The result passes through OEM and back to ANSI. A path that does not fit is cut to size - 1
// characters and still returns TRUE; on failure out is left untouched.
WINEXPORT BOOL WINAPI FILE_FULLPATHDOS(LPSTR out, LPCSTR name, int size) {
    if (!out || !name || size <= 0) return FALSE;
    char oem[kNameSize], full[kNameSize];
    to_oem(name, oem);
    if (!dos_fullpath(full, oem, sizeof full)) return FALSE;
    OemToAnsi(full, full);
    lstrcpyn(out, full, size);
    return TRUE;
}

WINEXPORT BOOL WINAPI FILE_SETATTRDOS(LPCSTR name, WORD attributes) {
    if (!name) return FALSE;
    char oem[kNameSize];
    to_oem(name, oem);
    return _dos_setfileattr(oem, attributes) == 0;
}

WINEXPORT WORD WINAPI FILE_GETATTRDOS(LPCSTR name) {
    if (!name) return 0xFFFF;
    char oem[kNameSize];
    to_oem(name, oem);
    unsigned attributes = 0;
    return _dos_getfileattr(oem, &attributes) == 0 ? static_cast<WORD>(attributes) : 0xFFFF;
}
