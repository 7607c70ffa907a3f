// Opening buffered files: the mode word, long-name recording, the
// safe-replace temporary, and the runtime's stream.
#include "support/fileio_object.h"

namespace {

using namespace vtl::support::fileio;

// The runtime's mode text for a mode word.
void stream_mode(WORD mode, char (&out)[4]) {
    int n = 0;
    out[n++] = 'r';
    if (mode & (FILE_MODE_UPDATE | FILE_MODE_CREATE | FILE_MODE_SAFE)) out[n++] = '+';
    out[n++] = (mode & FILE_MODE_TEXT) ? 't' : 'b';
    out[n] = '\0';
}

// Fills the object's names; false when no temporary name is free.
bool set_names(FileObject& f, LPCSTR name) {
    if (const FILELONGNAMES* names = long_names(f.mode)) {
        lstrcpyn(f.longName, name, kNameSize);
        if (f.mode & (FILE_MODE_UPDATE | FILE_MODE_CREATE)) {
            names->add(nullptr, name);
            names->commit();
        }
        resolve(name, f.shortName);
    } else {
        lstrcpyn(f.shortName, name, kNameSize);
    }
    lstrcpy(f.openName, f.shortName);
    if (!(f.mode & FILE_MODE_SAFE)) return true;
    lstrcpy(f.targetName, f.shortName);
    return vtl::support::make_unused_name(f.shortName, "$$TMP%03u", nullptr, f.openName, kNameSize);
}

// Creates the file to be opened empty. The safe-replace temporary is made
// only if it does not exist, so that nothing already there is cut.
bool create_empty(const FileObject& f) {
    if (f.mode & FILE_MODE_SAFE) {
        char oem[kNameSize];
        to_oem(f.openName, oem);
        int handle = -1;
        if (_dos_creatnew(oem, _A_NORMAL, &handle) != 0) return false;
        _dos_close(handle);
        return true;
    }
    HFILE handle = _lcreat(f.openName, ATTR_NORMAL);
    if (handle == HFILE_ERROR) return false;
    _lclose(handle);
    return true;
}

DOSFILE* open_stream(const FileObject& f) {
    char oem[kNameSize];
    to_oem(f.openName, oem);
    char mode[4];
    stream_mode(f.mode, mode);
    DOSFILE* stream = dos_fopen(oem, mode);
    if (!stream) {
        // The task may have run out of handles: raise its limit and retry.
        SetHandleCount(100);
        stream = dos_fopen(oem, mode);
    }
    return stream;
}

}  // namespace

namespace vtl::support::fileio {

HANDLE open_file(LPCSTR name, WORD mode, LPVOID buffer, UINT size, unsigned psp) {
    if (!name || !*name) {
        raise(FILE_ERR_OPEN);
        return 0;
    }
    HANDLE handle = new_file_object();
    FileObject* f = file_object(handle);
    if (!f) {
        raise(FILE_ERR_NOBUFFER);
        return 0;
    }
    f->mode = mode;
    f->psp = psp;
    InBlock in(psp);
    // A name used as given is opened for update straight away: the open
    // itself tells that the file exists, which saves asking DOS first.
    bool open_first = (mode & FILE_MODE_UPDATE) && !(mode & (FILE_MODE_SAFE | FILE_MODE_CREATE)) && !long_names(mode);
    if (open_first) {
        lstrcpyn(f->shortName, name, kNameSize);
        lstrcpy(f->openName, f->shortName);
        f->stream = open_stream(*f);
    }
    if (!f->stream) {
        if ((mode & FILE_MODE_UPDATE) && !FILE_EXISTSDOS(name)) f->mode |= FILE_MODE_CREATE;
        // A safe-replace temporary always starts empty.
        if (f->mode & FILE_MODE_SAFE) f->mode |= FILE_MODE_CREATE;
        if (!set_names(*f, name) || ((f->mode & FILE_MODE_CREATE) && !create_empty(*f))) {
            free_file_object(handle);
            in.leave();
            raise(FILE_ERR_CREATE);
            return 0;
        }
        f->stream = open_stream(*f);
    }
    if (!f->stream) {
        if (f->mode & FILE_MODE_SAFE) remove_dos(f->openName);
        free_file_object(handle);
        in.leave();
        raise(FILE_ERR_OPEN);
        return 0;
    }
    in.leave();
    // A buffer of the caller's cannot fail to be installed, so nothing is
    // raised here while the caller does not yet hold the handle.
    if (buffer && size) FILE_SETBUFFER(handle, buffer, size);
    return handle;
}

}  // namespace vtl::support::fileio

WINEXPORT HANDLE WINAPI FILE_BUFOPEN(LPCSTR name, WORD mode, LPVOID buffer, UINT size) {
    return open_file(name, mode, buffer, size, 0);
}

WINEXPORT HANDLE WINAPI FILE_OPEN(LPCSTR name, WORD mode) { return FILE_BUFOPEN(name, mode, nullptr, 0); }

namespace vtl::support {

HANDLE open_in_block(LPCSTR name, WORD mode, unsigned psp) { return fileio::open_file(name, mode, nullptr, 0, psp); }

}  // namespace vtl::support
