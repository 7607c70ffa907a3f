// Catch and Throw: a non-local return to a frame set up by Catch.
//
// Catch (a macro, since the jump buffer must be set in the caller's frame)
// returns 0 when it sets up the buffer and the thrown code when Throw comes
// back to it. As with any long jump, the frames in between are left
// without running their destructors.
#include "platform/win.h"

int WINAPI CatchResult(LPCATCHBUF buf) { return buf->code; }

BOOL WINAPI CatchIsThrow(const CATCHBUF* buf) { return buf && buf->thrown; }

void WINAPI Throw(LPCATCHBUF buf, int code) {
    buf->code = code;
    buf->thrown = 1;
    std::longjmp(buf->env, 1);
}
