// The mask window: a disabled window that paints nothing, laid over a
// window to take the mouse input there.
#include "support/detail/dialogs_impl.h"
#include "support/detail/library.h"
#include "support/dialogs.h"

using namespace vtl::support;

namespace {

constexpr char kMaskClass[] = "VTLMaskClass";
HWND g_mask = 0;

bool ensure_mask_class() {
    WNDCLASS wc{};
    if (GetClassInfo(library_instance(), kMaskClass, &wc)) return true;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = FNMASKWNDPROC;
    wc.hInstance = library_instance();
    wc.lpszClassName = kMaskClass;
    return RegisterClass(&wc) != 0;
}

// Whether the mask still exists (it goes with the task that made it, and
// its handle may since name another window).
bool mask_exists() {
    char name[sizeof kMaskClass];
    return g_mask && GetClassName(g_mask, name, sizeof name) && lstrcmpi(name, kMaskClass) == 0;
}

}  // namespace

namespace vtl::support::detail {

void reset_mask_window() { g_mask = 0; }

}  // namespace vtl::support::detail

WINEXPORT void WINAPI MASK_CREATE(HWND window) {
    if (mask_exists() || !ensure_mask_class()) return;
    RECT r;
    GetWindowRect(window ? window : GetDesktopWindow(), &r);
    g_mask = CreateWindowEx(WS_EX_NOPARENTNOTIFY, kMaskClass, "", WS_POPUP | WS_DISABLED, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, 0, 0, library_instance(), nullptr);
    if (g_mask) ShowWindow(g_mask, SW_SHOWNA);
}

WINEXPORT void WINAPI MASK_DESTROY() {
    if (mask_exists()) DestroyWindow(g_mask);
    g_mask = 0;
}

WINEXPORT LRESULT WINAPI FNMASKWNDPROC(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, msg, wParam, lParam);
}
