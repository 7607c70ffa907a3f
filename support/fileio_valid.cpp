// The short-name validity test and the association test.
#include <cstring>

#include "platform/shell.h"
#include "support/fileio_object.h"

using namespace vtl::support::fileio;

WINEXPORT BOOL WINAPI FILE_ISVALID(LPCSTR name) {
    if (!name || !*name) return TRUE;
    FILEINFO info;
    FILEINFO_PARSE(&info, name, FALSE);
    if (lstrlen(info.base) > 8 || lstrlen(info.ext) > 3) return FALSE;
    // Spaces at either end are allowed; inside, a space is one of the
    // characters a short name cannot hold. Wildcards and control
    // characters cannot be part of a name either.
    const char* first = name;
    while (*first == ' ') ++first;
    const char* end = first + std::strlen(first);
    while (end > first && end[-1] == ' ') --end;
    if (end == first) return FALSE;
    for (const char* p = first; p < end; ++p) {
        if (static_cast<BYTE>(*p) < 0x20 || std::strchr("\"[]<>|+=;, *?", *p)) return FALSE;
    }
    return TRUE;
}

namespace {

// A new empty file for the test in the directory of path, made only where
// no file exists, so that nothing of the user's is overwritten or deleted.
bool make_probe(LPCSTR path, LPCSTR extension, LPSTR out) {
    char name[kNameSize];
    if (!FILE_FULLPATHDOS(name, path, sizeof name)) return false;
    char probe[kNameSize + 16];
    FILEINFO info;
    FILEINFO_PARSE(&info, name, FALSE);
    wsprintf(probe, "%s%s$$__VTL$%s%s", info.drivedir, info.root ? "" : "\\", *extension ? "." : "", extension);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (lstrlen(probe) >= kNameSize) return false;
        char oem[kNameSize];
        to_oem(probe, oem);
        int handle = -1;
        if (_dos_creatnew(oem, _A_NORMAL, &handle) == 0) {
            _dos_close(handle);
            lstrcpy(out, probe);
            return true;
        }
        if (!vtl::support::make_unused_name(probe, "$$_VT%03u", extension, probe, sizeof probe)) return false;
    }
    return false;
}

}  // namespace

WINEXPORT BOOL WINAPI FILE_ISASSOCIATED(LPCSTR name) {
    if (!name || !*name) return FALSE;
    char extension[kNameSize];
    FILEINFO_GETTYPE(extension, name);
    char probe[kNameSize];
    if (!make_probe(name, extension, probe)) return FALSE;
    char program[kNameSize + 16];
    HINSTANCE found = FindExecutable(probe, ".", program);
    remove_dos(probe);
    return found > 32;
}
