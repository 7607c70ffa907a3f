// The edit's text as a local memory handle (EM_GETHANDLE, EM_SETHANDLE): a
// block of the local heap of the edit's task holding the text and a zero
// byte. Once handed out, the block follows every change of the text; a
// block given with EM_SETHANDLE becomes the text and the edit's block. The
// edit frees its block when it is destroyed.
#include <cstring>

#include "user/controls/edit_internal.h"

namespace vtl::platform::controls {
namespace {

bool write_text(HLOCAL mem, const std::string& text) {
    UINT need = static_cast<UINT>(text.size() + 1);
    if (LocalSize(mem) < need && !LocalReAlloc(mem, need, LMEM_MOVEABLE | LMEM_ZEROINIT)) return false;
    auto* p = static_cast<char*>(LocalLock(mem));
    if (!p) return false;
    std::memcpy(p, text.c_str(), need);
    LocalUnlock(mem);
    return true;
}

}  // namespace

HLOCAL edit_get_handle(Edit& e) {
    if (!e.handle) {
        e.handle = LocalAlloc(LHND, static_cast<UINT>(e.buffer.text().size() + 1));
        if (!e.handle) return 0;
    }
    write_text(e.handle, e.buffer.text());
    return e.handle;
}

void edit_set_handle(HWND h, Edit& e, HLOCAL mem) {
    const auto* p = mem ? static_cast<const char*>(LocalLock(mem)) : nullptr;
    if (!p) return;
    UINT size = LocalSize(mem);
    e.buffer.set_text(std::string(p, strnlen(p, size)));
    LocalUnlock(mem);
    e.handle = mem;
    e.scroll_x = 0;
    e.top_line = 0;
    relayout(h, e);
    scroll_to_caret(h, e);
    refresh(h, e);
}

void edit_text_to_handle(Edit& e) {
    if (e.handle) write_text(e.handle, e.buffer.text());
}

void edit_free_handle(Edit& e) {
    if (e.handle) LocalFree(e.handle);
    e.handle = 0;
}

}  // namespace vtl::platform::controls
