// Making, removing and changing directories, with or without long names.
#include "support/fileio_object.h"

using namespace vtl::support::fileio;

namespace {

template <int (*Call)(const char*)>
BOOL dos_directory_call(LPCSTR name) {
    if (!name || !*name) return FALSE;
    char oem[kNameSize];
    to_oem(name, oem);
    return Call(oem) == 0;
}

}  // namespace

WINEXPORT BOOL WINAPI DIR_MKDIRDOS(LPCSTR name) { return dos_directory_call<_mkdir>(name); }
WINEXPORT BOOL WINAPI DIR_RMDIRDOS(LPCSTR name) { return dos_directory_call<_rmdir>(name); }
WINEXPORT BOOL WINAPI DIR_CHDIRDOS(LPCSTR name) { return dos_directory_call<_chdir>(name); }

WINEXPORT BOOL WINAPI DIR_MAKE(LPCSTR name) {
    const FILELONGNAMES* names = long_names();
    if (!names) return DIR_MKDIRDOS(name);
    if (!name || !*name) return FALSE;
    // The long name is recorded first, so that resolving it gives the
    // short name the directory is made under.
    names->add(nullptr, name);
    char path[kNameSize];
    resolve(name, path);
    BOOL made = FILE_EXISTSDOS(path) || DIR_MKDIRDOS(path);
    if (!made) names->remove(name);
    names->commit();
    return made;
}

WINEXPORT BOOL WINAPI DIR_REMOVE(LPCSTR name) {
    char path[kNameSize];
    resolve(name, path);
    if (!DIR_RMDIRDOS(path)) return FALSE;
    if (const FILELONGNAMES* names = long_names()) names->remove(name);
    return TRUE;
}

WINEXPORT BOOL WINAPI DIR_CHANGE(LPCSTR name) {
    char path[kNameSize];
    resolve(name, path);
    return DIR_CHDIRDOS(path);
}
