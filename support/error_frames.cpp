// The stack of error frames.
#include "support/detail/library.h"
#include "support/errors.h"

namespace {

struct FrameStack {
    LPCATCHBUF frames[EXCEPT_MAXFRAMES] = {};
    // Registrations, including those beyond the stack's room, which hold no
    // frame.
    int depth = 0;
    bool raising = false;
};

FrameStack g_stack;

}  // namespace

namespace vtl::support::detail {
void reset_error_frames() { g_stack = FrameStack{}; }
}  // namespace vtl::support::detail

WINEXPORT LPCATCHBUF WINAPI EXCEPT_GETCATCHBUF(LPCATCHBUF buf) {
    if (!buf) return nullptr;
    int slot = g_stack.depth++;
    // The 21st registration gets slot 20: depth becomes 21, but no frame is stored.
    if (slot >= EXCEPT_MAXFRAMES) return nullptr;
    g_stack.frames[slot] = buf;
    return buf;
}

WINEXPORT BOOL WINAPI EXCEPT_RELEASECATCHBUF() {
    g_stack.raising = false;
    if (g_stack.depth == 0) return FALSE;
    --g_stack.depth;
    // Going from depth 21 to 20 there is no slot to clear, and frame 19 is the newest again.
    if (g_stack.depth < EXCEPT_MAXFRAMES) g_stack.frames[g_stack.depth] = nullptr;
    return TRUE;
}

WINEXPORT void WINAPI EXCEPTION_THROW(WORD code) {
    if (g_stack.raising || g_stack.depth == 0 || g_stack.depth > EXCEPT_MAXFRAMES) return;
    // Set before Throw, which does not return. The depth stays as it is, because the code that
    // catches the raise releases the frame itself.
    g_stack.raising = true;
    Throw(g_stack.frames[g_stack.depth - 1], code == 0 ? EXCEPT_NOBUFFER : code);
}
