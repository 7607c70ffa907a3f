// The Windows 95 long-name services (INT 21h 71xxh) as exports: names in
// the OEM character set, 1 on success, the service's result register kept
// as the last error code after every call.
#include "longnames/module.h"

namespace {

WORD last_error = 0;

// Keeps the result register of the call just made; 1 when it succeeded.
BOOL finished(unsigned result) {
    last_error = dos_lfn_last_error();
    return result == 0;
}

}  // namespace

BOOL WINAPI LFN_GETVOLUMEINFORMATION(LPSTR name, WORD size, LPCSTR root, LPWORD flags, LPWORD maxName,
                                     LPWORD maxPath) {
    WORD f = 0, n = 0, p = 0;
    if (!finished(dos_lfn_volume_info(root ? root : "", name, name ? size : 0, &f, &n, &p))) return 0;
    if (flags) *flags = f;
    if (maxName) *maxName = n;
    if (maxPath) *maxPath = p;
    return 1;
}

BOOL WINAPI LFN_CREATEDIRECTORY(LPCSTR path) { return finished(dos_lfn_mkdir(path ? path : "")); }

BOOL WINAPI LFN_REMOVEDIRECTORY(LPCSTR path) { return finished(dos_lfn_rmdir(path ? path : "")); }

BOOL WINAPI LFN_CHANGEDIRECTORY(LPCSTR path) { return finished(dos_lfn_chdir(path ? path : "")); }

BOOL WINAPI LFN_DELETEFILE(LPCSTR path) { return finished(dos_lfn_delete(path ? path : "", 0, 0)); }

BOOL WINAPI LFN_RENAMEFILE(LPCSTR oldPath, LPCSTR newPath) {
    return finished(dos_lfn_rename(oldPath ? oldPath : "", newPath ? newPath : ""));
}

BOOL WINAPI LFN_GETCURRENTDIRECTORY(WORD drive, LPSTR out) {
    return finished(dos_lfn_getcwd(drive, out, out ? vtl::lfn::kServicePathSize : 0));
}

WORD WINAPI LFN_FINDFIRSTFILE(LPCSTR pattern, LPLFNFINDDATA data, WORD attributes) {
    WORD search = 0;
    if (!finished(dos_lfn_findfirst(pattern ? pattern : "", attributes & 0xFF, 0, data, &search))) return 0;
    return search;
}

BOOL WINAPI LFN_FINDNEXTFILE(WORD search, LPLFNFINDDATA data) { return finished(dos_lfn_findnext(search, data)); }

BOOL WINAPI LFN_FINDCLOSE(WORD search) { return finished(dos_lfn_findclose(search)); }

BOOL WINAPI LFN_GETSHORTPATHNAME(LPCSTR longPath, LPSTR out) {
    return finished(dos_lfn_getpathname(longPath ? longPath : "", LFN_PATH_SHORT, 0x80, out,
                                        out ? vtl::lfn::kServicePathSize : 0));
}

WORD WINAPI LFN_CREATEFILE(LPCSTR path, WORD mode, WORD attributes) {
    int handle = 0;
    unsigned taken = 0;
    if (!finished(dos_lfn_open(path ? path : "", mode, attributes, LFN_ACTION_CREATE, &handle, &taken))) return 0;
    return static_cast<WORD>(handle);
}

WORD WINAPI LFN_GETLASTERROR() { return last_error; }

namespace vtl::lfn {

// The short name the system would make of a name, through 71A8h.
bool generate_short_name(LPCSTR name, LPSTR out) {
    return finished(dos_lfn_generate_short_name(name, out, 1, 0x11));
}

}  // namespace vtl::lfn
