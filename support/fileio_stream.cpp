// Reading, writing, seeking and sizing buffered files.
#include <cstring>

#include "platform/dos.h"
#include "support/fileio_object.h"
#include "support/memory.h"

namespace {

using namespace vtl::support::fileio;

// A file's stream, with the file's process block current while the access
// lives; leave() before a raise.
class Access {
public:
    explicit Access(HANDLE file) : f_(file_object(file)), in_(f_) {}
    // Null stands for a bad handle as well as for a process block that could not be entered, so
    // callers need just one test.
    DOSFILE* stream() const { return f_ && in_.ok() ? f_->stream : nullptr; }
    FileObject* object() const { return in_.ok() ? f_ : nullptr; }
    void leave() { in_.leave(); }

private:
    // Must stay declared before in_: members are initialised in declaration order, and in_ is
    // built from f_.
    FileObject* f_;
    InBlock in_;
};

// Looks up the stream without entering the file's process block, for callers that just query its
// state or handle number.
DOSFILE* stream_of(HANDLE file) {
    FileObject* f = file_object(file);
    return f ? f->stream : nullptr;
}

}  // namespace

WINEXPORT UINT WINAPI FILE_READ(HANDLE file, LPVOID buffer, UINT count) {
    Access a(file);
    DOSFILE* stream = a.stream();
    if (!stream || !buffer || count == 0) return 0;
    // With an element size of 1 the result is a byte count, so a partial read is reported exactly.
    UINT read = static_cast<UINT>(dos_fread(buffer, 1, count, stream));
    a.leave();
    // A short read at the end of the file is no error.
    if (read < count && dos_ferror(stream)) raise(FILE_ERR_READ);
    return read;
}

WINEXPORT BOOL WINAPI FILE_WRITE(HANDLE file, const void* buffer, UINT count) {
    // Answered before the handle is looked up: a zero-sized item would not give the count of 1
    // that the test below asks for.
    if (count == 0) return TRUE;
    Access a(file);
    DOSFILE* stream = a.stream();
    // The whole buffer is one item, so a partial write counts as a failure, though some of its
    // bytes may already be in the file.
    if (!stream || !buffer || dos_fwrite(buffer, count, 1, stream) != 1) {
        a.leave();
        raise(FILE_ERR_WRITE);
        return FALSE;
    }
    return TRUE;
}

WINEXPORT WORD WINAPI FILE_READWORD(HANDLE file) {
    // Bytes that cannot be read stay 0: with a single byte 34 (hex) left in the file the result is
    // 0x0034.
    BYTE b[2] = {};
    FILE_READ(file, b, sizeof b);
    return static_cast<WORD>(b[0] | b[1] << 8);
}

WINEXPORT DWORD WINAPI FILE_READDWORD(HANDLE file) {
    BYTE b[4] = {};
    FILE_READ(file, b, sizeof b);
    // Each byte is widened before its shift, since the top one would otherwise reach the sign bit
    // of an int. The bytes 78 56 34 12 give 0x12345678.
    return static_cast<DWORD>(b[0]) | static_cast<DWORD>(b[1]) << 8 | static_cast<DWORD>(b[2]) << 16 |
           static_cast<DWORD>(b[3]) << 24;
}

WINEXPORT BOOL WINAPI FILE_WRITEWORD(HANDLE file, WORD value) {
    // Low byte first, as FILE_READWORD expects: 0x1234 is stored as 34 12.
    BYTE b[2] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8)};
    return FILE_WRITE(file, b, sizeof b);
}

WINEXPORT BOOL WINAPI FILE_WRITEDWORD(HANDLE file, DWORD value) {
    BYTE b[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                 static_cast<BYTE>(value >> 24)};
    return FILE_WRITE(file, b, sizeof b);
}

WINEXPORT LPSTR WINAPI FILE_GETS(HANDLE file, LPSTR buffer, int size) {
    Access a(file);
    DOSFILE* stream = a.stream();
    if (!stream || !buffer || size <= 0) return nullptr;
    LPSTR line = dos_fgets(buffer, size, stream);
    a.leave();
    // A null line also means the plain end of the file, which is returned without a raise.
    if (!line && dos_ferror(stream)) raise(FILE_ERR_READ);
    return line;
}

WINEXPORT BOOL WINAPI FILE_PUTS(HANDLE file, LPCSTR text) {
    Access a(file);
    DOSFILE* stream = a.stream();
    if (!stream || !text || dos_fputs(text, stream) != 0) {
        a.leave();
        raise(FILE_ERR_WRITE);
        return FALSE;
    }
    return TRUE;
}

WINEXPORT BOOL WINAPI FILE_SEEK(HANDLE file, LONG position, int origin) {
    Access a(file);
    DOSFILE* stream = a.stream();
    if (!stream || dos_fseek(stream, position, origin) != 0) {
        a.leave();
        raise(FILE_ERR_SEEK);
        return FALSE;
    }
    return TRUE;
}

WINEXPORT LONG WINAPI FILE_TELL(HANDLE file) {
    Access a(file);
    DOSFILE* stream = a.stream();
    return stream ? static_cast<LONG>(dos_ftell(stream)) : -1;
}

WINEXPORT LONG WINAPI FILE_GETSIZE(HANDLE file) {
    Access a(file);
    DOSFILE* stream = a.stream();
    if (!stream) return -1;
    long here = dos_ftell(stream);
    // The size is the position at the end of the file. At position 10 of a 500-byte file this
    // returns 500, and the last seek goes back to 10.
    if (here < 0 || dos_fseek(stream, 0, 2) != 0) return -1;
    long size = dos_ftell(stream);
    dos_fseek(stream, here, 0);
    return static_cast<LONG>(size);
}

WINEXPORT LONG WINAPI FILE_SETSIZE(HANDLE file, LONG length) {
    Access a(file);
    DOSFILE* stream = a.stream();
    // Writing nothing at the position makes DOS cut or extend the file there.
    unsigned written = 0;
    // The flush comes first so that waiting bytes land at their own place, not after the cut. The
    // empty write goes straight to the DOS handle, which the seek has put at length; the file
    // position stays there.
    if (!stream || length < 0 || dos_fflush(stream) != 0 || dos_fseek(stream, length, 0) != 0 ||
        _dos_write(dos_fileno(stream), nullptr, 0, &written) != 0) {
        a.leave();
        raise(FILE_ERR_WRITE);
        return -1;
    }
    return length;
}

WINEXPORT BOOL WINAPI FILE_FLUSH(HANDLE file) {
    Access a(file);
    DOSFILE* stream = a.stream();
    if (!stream || dos_fflush(stream) != 0) {
        a.leave();
        raise(FILE_ERR_WRITE);
        return FALSE;
    }
    return TRUE;
}

WINEXPORT BOOL WINAPI FILE_SETBUFFER(HANDLE file, LPVOID buffer, UINT size) {
    Access a(file);
    FileObject* f = a.object();
    if (!f || size == 0) {
        a.leave();
        raise(FILE_ERR_NOBUFFER);
        return FALSE;
    }
    // A buffer passed in remains the caller's and must last as long as the stream uses it; a null
    // one is replaced by a pool block that the file object owns.
    void* block = buffer ? buffer : vtl::support::pool_alloc(size);
    if (!block || dos_setvbuf(f->stream, static_cast<char*>(block), DOS_IOFBF, size) != 0) {
        if (!buffer) vtl::support::pool_free(block);
        a.leave();
        raise(FILE_ERR_NOBUFFER);
        return FALSE;
    }
    // The old block is released after the stream has accepted the new one; until then the stream
    // may still be using it.
    if (f->ownsBuffer) vtl::support::pool_free(f->buffer);
    f->buffer = block;
    f->ownsBuffer = buffer ? 0 : 1;
    return TRUE;
}

WINEXPORT BOOL WINAPI FILE_ISEOF(HANDLE file) {
    DOSFILE* stream = stream_of(file);
    return stream && dos_feof(stream);
}

WINEXPORT BOOL WINAPI FILE_ISERROR(HANDLE file) {
    DOSFILE* stream = stream_of(file);
    return stream && dos_ferror(stream);
}

namespace vtl::support {

BOOL commit_file(HANDLE file) {
    Access a(file);
    DOSFILE* stream = a.stream();
    // The flush hands the stream's bytes to DOS before the commit, which could not cover them
    // otherwise.
    if (!stream || dos_fflush(stream) != 0 || _dos_commit(dos_fileno(stream)) != 0) {
        a.leave();
        fileio::raise(FILE_ERR_WRITE);
        return FALSE;
    }
    return TRUE;
}

UINT read_at(HANDLE file, LONG position, void* buffer, UINT count) {
    Access a(file);
    DOSFILE* stream = a.stream();
    // Seeking the stream writes what waits and drops what was read ahead,
    // so the handle's position is the stream's.
    if (!stream || dos_fseek(stream, position, 0) != 0) {
        a.leave();
        fileio::raise(FILE_ERR_SEEK);
        return 0;
    }
    unsigned got = 0;
    // A count of 0 just positions the file. Fewer bytes than asked for is no error; the caller
    // sees it in the result.
    bool failed = count && _dos_read(dos_fileno(stream), buffer, count, &got) != 0;
    a.leave();
    if (failed) fileio::raise(FILE_ERR_READ);
    return got;
}

int dos_handle_of(HANDLE file) {
    DOSFILE* stream = stream_of(file);
    return stream ? dos_fileno(stream) : -1;
}

bool copy_file_committed(LPCSTR from, LPCSTR to) {
    constexpr UINT kChunk = 32768;
    auto* buffer = static_cast<BYTE*>(pool_alloc(kChunk));
    if (!buffer) return false;
    HANDLE in = 0, out = 0;
    // A raise inside ends the copy and comes back as a nonzero code, so the buffer is still freed
    // and the files closed. The handles live outside the lambda to show how far it got.
    int code = run_guarded([&] {
        in = FILE_OPEN(from, FILE_MODE_DOSNAME | FILE_MODE_READ);
        out = FILE_OPEN(to, FILE_MODE_DOSNAME | FILE_MODE_UPDATE | FILE_MODE_CREATE);
        // 70000 bytes go in chunks of 32768, 32768 and 4464; the next read returns 0 and ends the
        // loop.
        for (UINT got; (got = FILE_READ(in, buffer, kChunk)) > 0;) FILE_WRITE(out, buffer, got);
        commit_file(out);
    });
    pool_free(buffer);
    bool closed = true;
    if (in) run_guarded([&] { FILE_CLOSE(in); });
    // Closing the target can still fail, so it counts towards the result; a failure to close the
    // source does not affect the copy.
    if (out) closed = run_guarded([&] { FILE_CLOSE(out); }) == 0;
    if (code == 0 && closed) return true;
    if (out || FILE_EXISTSDOS(to)) FILE_REMOVEDOS(to);
    return false;
}

}  // namespace vtl::support
