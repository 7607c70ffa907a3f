// A library of the emulated drive that makes and destroys what a dialog
// enhancement makes (child windows, DCs, brushes, blocks of a local heap in
// a shared segment of its own), and can leave one of them behind on
// purpose, for the tests of the machine's counts.
#include "platform/win.h"

namespace {

HINSTANCE g_instance = 0;
HGLOBAL g_segment = 0;

constexpr UINT kSegmentSize = 0x4000;

enum Leak { kLeakNothing = 0, kLeakWindow, kLeakDc, kLeakBrush, kLeakLocalBlock, kLeakGlobalBlock };

HLOCAL local_alloc(UINT size) {
    WORD previous = LocalSelect(static_cast<WORD>(g_segment));
    HLOCAL h = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, size);
    LocalSelect(previous);
    return h;
}

void local_free(HLOCAL h) {
    WORD previous = LocalSelect(static_cast<WORD>(g_segment));
    LocalFree(h);
    LocalSelect(previous);
}

// One round: a child window painted through a DC with a brush of its own,
// and a block of the library's heap. Returns false when something failed.
bool round(HWND parent, int leak) {
    HWND child = CreateWindow("STATIC", "Round", WS_CHILD | WS_VISIBLE, 0, 0, 40, 12, parent, 0, g_instance, nullptr);
    HDC dc = GetDC(child);
    HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
    HLOCAL block = local_alloc(48);
    if (!child || !dc || !brush || !block) return false;
    RECT r{0, 0, 40, 12};
    FillRect(dc, &r, brush);
    if (leak != kLeakBrush) DeleteObject(brush);
    if (leak != kLeakDc) ReleaseDC(child, dc);
    if (leak != kLeakWindow) DestroyWindow(child);
    if (leak != kLeakLocalBlock) local_free(block);
    if (leak == kLeakGlobalBlock) GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, 256);
    return true;
}

}  // namespace

WINEXPORT int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
    g_instance = instance;
    return 1;
}

// Makes the library's shared segment with its local heap.
WINEXPORT BOOL COUNTLIB_OPEN() {
    if (g_segment) return TRUE;
    g_segment = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, kSegmentSize);
    if (!g_segment) return FALSE;
    GlobalLock(g_segment);
    return LocalInit(static_cast<WORD>(g_segment), 0, kSegmentSize - 1);
}

WINEXPORT void COUNTLIB_CLOSE() {
    if (!g_segment) return;
    GlobalUnlock(g_segment);
    GlobalFree(g_segment);
    g_segment = 0;
}

// Runs rounds; the last round leaves behind what leak names. Returns the
// rounds that went through.
WINEXPORT int COUNTLIB_ROUNDS(HWND parent, int rounds, int leak) {
    int done = 0;
    for (int i = 0; i < rounds; ++i)
        if (round(parent, i == rounds - 1 ? leak : kLeakNothing)) ++done;
    return done;
}
