// The file copy routine: 20,000 bytes at a time under an error frame.
#include "core/file_copy.h"

#include "support/dialogs.h"
#include "support/errors.h"
#include "support/fileio.h"
#include "support/memory.h"

namespace vtl::core {
namespace {

constexpr UINT kCopyBufferSize = 20000;
// The streams' own buffers: each host read and write moves this much, so
// that a large file costs few calls to the host.
constexpr UINT kStreamBufferSize = 60000;

struct CopyState {
    LPCSTR from;
    LPCSTR to;
    HANDLE source;
    HANDLE destination;
    char* buffer;
    char* sourceBuffer;
    char* destinationBuffer;
};

// The copy under its error frame: what was read is written, the
// destination flushed before it takes the old file's place, so that a
// full disk is found while the old file is still there.
void copy_guarded(CopyState& s) {
    s.source = FILE_BUFOPEN(s.from, FILE_MODE_READ | FILE_MODE_DOSNAME, s.sourceBuffer, kStreamBufferSize);
    s.destination = FILE_BUFOPEN(s.to, FILE_MODE_UPDATE | FILE_MODE_CREATE | FILE_MODE_SAFE | FILE_MODE_DOSNAME,
                                 s.destinationBuffer, kStreamBufferSize);
    if (!s.source || !s.destination) EXCEPTION_THROW(FILE_ERR_OPEN);
    for (;;) {
        UINT read = FILE_READ(s.source, s.buffer, kCopyBufferSize);
        if (read == 0) break;
        FILE_WRITE(s.destination, s.buffer, read);
    }
    if (FILE_ISERROR(s.source)) EXCEPTION_THROW(FILE_ERR_READ);
    FILE_FLUSH(s.destination);
    HANDLE destination = s.destination;
    s.destination = 0;
    FILE_CLOSE(destination);
    HANDLE source = s.source;
    s.source = 0;
    FILE_CLOSE(source);
}

}  // namespace

int copy_file_content(LPCSTR from, LPCSTR to) {
    // In memory, not registers: the frame's return reads what the copy
    // opened. One copy runs at a time (nothing in it yields).
    static CopyState s;
    using vtl::support::pool_alloc;
    using vtl::support::pool_free;
    s = CopyState{from, to, 0, 0, static_cast<char*>(pool_alloc(kCopyBufferSize)),
                  static_cast<char*>(pool_alloc(kStreamBufferSize)), static_cast<char*>(pool_alloc(kStreamBufferSize))};
    if (!s.buffer || !s.sourceBuffer || !s.destinationBuffer) {
        pool_free(s.buffer);
        pool_free(s.sourceBuffer);
        pool_free(s.destinationBuffer);
        return EXCEPT_NOBUFFER;
    }
    WAIT_BEGIN();
    CATCHBUF frame;
    int code = EXCEPT_CATCH(&frame);
    if (code == 0) {
        copy_guarded(s);
        EXCEPT_RELEASECATCHBUF();
    } else {
        EXCEPT_RELEASECATCHBUF();
        if (s.source) FILE_CLOSE(s.source);
        if (s.destination) FILE_ABORT(s.destination);
    }
    pool_free(s.buffer);
    pool_free(s.sourceBuffer);
    pool_free(s.destinationBuffer);
    WAIT_END();
    return code;
}

}  // namespace vtl::core
