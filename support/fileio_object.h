// Inside the file layer: the file objects of the file heap, name
// resolution through the long-name services, and the conversion of names
// to the OEM character set on their way to DOS.
#pragma once

#include "platform/dosrt.h"
#include "support/filenames.h"
#include "support/fileio.h"

namespace vtl::support::fileio {

// A path buffer: 260 characters and the terminator.
constexpr int kNameSize = kMaxPath + 1;

// One open buffered file, in the file heap (zero-filled when made).
struct FileObject {
    DOSFILE* stream;
    void* buffer;            // the stream buffer, when one was set
    WORD ownsBuffer;         // the layer allocated it and frees it with the file
    WORD mode;               // the caller's, with FILE_MODE_CREATE added for a missing file
    unsigned psp;            // the DOS process block it was opened under, 0: the calling task's
    char openName[kNameSize];    // the name opened (the temporary one in safe-replace mode)
    char targetName[kNameSize];  // safe-replace mode: the name the temporary replaces
    char longName[kNameSize];    // the caller's name, when it was resolved
    char shortName[kNameSize];   // the resolved name (the caller's when not resolved)
};

// Makes a file's process block current for the calling task while it
// lives, or until leave() (before a raise, which does not unwind it);
// nothing for a file opened under the task's own. When the block is gone,
// ok() is false: the file's handle number must not reach the task's table.
class InBlock {
public:
    explicit InBlock(unsigned psp) {
        if (psp) {
            saved_ = _dos_getpsp();
            switched_ = saved_ != psp && _dos_setpsp(psp) == 0;
            ok_ = saved_ == psp || switched_;
        }
    }
    bool ok() const { return ok_; }
    explicit InBlock(const FileObject* f) : InBlock(f ? f->psp : 0u) {}
    ~InBlock() { leave(); }
    InBlock(const InBlock&) = delete;
    InBlock& operator=(const InBlock&) = delete;
    void leave() {
        if (switched_) _dos_setpsp(saved_);
        switched_ = false;
    }

private:
    unsigned saved_ = 0;
    bool switched_ = false;
    bool ok_ = true;
};

// A new zero-filled object, taking a use of the file heap; 0 on failure
// (the use is then given back).
HANDLE new_file_object();
FileObject* file_object(HANDLE file);
// Frees the object, its allocated buffer, and gives back its heap use.
void free_file_object(HANDLE file);

// The long-name services when names given with this mode are resolved
// (resolution on, services installed, no FILE_MODE_DOSNAME); else null.
const FILELONGNAMES* long_names(WORD mode = 0);
// The short path of a name (kNameSize bytes): resolved when long_names()
// says so, else the name as given.
void resolve(LPCSTR name, LPSTR out);
// The name in OEM, cut to a path buffer (kNameSize bytes).
void to_oem(LPCSTR name, LPSTR out);

// Plain DOS operations on ANSI names.
bool exists_dos(LPCSTR name);
bool writable_dos(LPCSTR name);
bool remove_dos(LPCSTR name);
bool rename_dos(LPCSTR from, LPCSTR to);

// FILE_BUFOPEN, under a DOS process block when psp is not 0.
HANDLE open_file(LPCSTR name, WORD mode, LPVOID buffer, UINT size, unsigned psp);

// Raises a code of the layer to the newest error frame.
void raise(WORD code);

// Forget the heap, and the long-name state, of an earlier machine.
void reset_heap();
// Frees the heap's segment when no file uses it.
void release_heap();
void reset_long_names();

}  // namespace vtl::support::fileio
