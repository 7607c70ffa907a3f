// Closing and discarding buffered files, and swapping a safe-replace
// temporary in under its target's name.
#include "support/fileio_object.h"

namespace {

using namespace vtl::support::fileio;

// Gives the temporary the target's name. The old file is moved aside
// first and deleted only once the temporary has its name, so that at every
// moment either the target name or the aside name holds the old contents;
// a failure puts the old file back. A read-only target is not replaced.
bool swap_in(LPCSTR temporary, LPCSTR target) {
    if (!exists_dos(target)) return rename_dos(temporary, target);
    char extension[kNameSize], aside[kNameSize];
    FILEINFO_GETTYPE(extension, target);
    if (!writable_dos(target) || !vtl::support::make_unused_name(target, "$TMP%04u", extension, aside, kNameSize) ||
        !rename_dos(target, aside))
        return false;
    if (!rename_dos(temporary, target)) {
        rename_dos(aside, target);
        return false;
    }
    remove_dos(aside);
    return true;
}

// Closes the stream and frees the object; with keep, a safe-replace
// temporary is swapped in, else deleted. False on any failure, after
// which the target is as it was.
bool finish(HANDLE file, bool keep) {
    FileObject* f = file_object(file);
    if (!f) return true;
    bool closed;
    {
        // A file whose block is gone was closed with the block.
        InBlock in(f);
        closed = in.ok() && dos_fclose(f->stream) == 0;
    }
    bool ok = closed;
    if (f->mode & FILE_MODE_SAFE) {
        if (closed && keep) {
            ok = swap_in(f->openName, f->targetName);
            if (!ok) remove_dos(f->openName);
        } else {
            ok = remove_dos(f->openName) && closed;
        }
    }
    free_file_object(file);
    return ok;
}

}  // namespace

WINEXPORT BOOL WINAPI FILE_CLOSE(HANDLE file) {
    if (finish(file, true)) return TRUE;
    raise(FILE_ERR_CLOSE);
    return FALSE;
}

WINEXPORT BOOL WINAPI FILE_ABORT(HANDLE file) {
    if (finish(file, false)) return TRUE;
    raise(FILE_ERR_CLOSE);
    return FALSE;
}
