// The bitmap display ("VTLBitmapDisplay"): a picture centred in its
// control, light grey around it. A template names the picture by giving
// the control the bitmap's id; WM_USER and BMPDISP_LOADBITMAP change it.
#include "controls/library_state.h"
#include "controls/vtlctrl.h"
#include "support/memory.h"

namespace vtl::controls {
namespace {

// Registers a window class whose windows each own one bitmap and paint it in the middle of a grey
// area. A record allocated in WM_CREATE hangs in the window's extra bytes; the class procedure
// fetches it for each message, and WM_NCDESTROY frees it together with the bitmap. The
// registration flag and instance are shared by the whole module, and reset_bitmap_display_state
// clears them at load.
constexpr char kBitmapDisplayClass[] = "VTLBitmapDisplay";
// Offset of the record's pointer in the window's extra bytes; cbWndExtra must cover it.
constexpr int kRecordSlot = 0;

struct BitmapDisplay {
    DWORD flags;
    HBITMAP bitmap;
    HINSTANCE creator;
};

bool g_registered = false;
HINSTANCE g_instance = 0;

// Null before WM_CREATE has stored the record and after WM_NCDESTROY has cleared it, so callers
// must check.
BitmapDisplay* display_of(HWND hwnd) { return reinterpret_cast<BitmapDisplay*>(GetWindowLong(hwnd, kRecordSlot)); }

// The record owns its bitmap: the old one is deleted here, and the new handle must not be deleted
// by whoever passed it. Zero leaves the control without a picture.
void replace_bitmap(BitmapDisplay* d, HBITMAP bitmap) {
    if (d->bitmap) DeleteObject(d->bitmap);
    d->bitmap = bitmap;
}

void paint(HWND hwnd, BitmapDisplay* d) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (d && d->bitmap) {
        BITMAP info{};
        GetObject(d->bitmap, sizeof info, &info);
        RECT client;
        GetClientRect(hwnd, &client);
        // A client 100 wide and a picture 32 wide give 50 - 16 = 34. A picture larger than the
        // client gets a negative origin and is cropped on both sides.
        int x = client.right / 2 - info.bmWidth / 2;
        int y = client.bottom / 2 - info.bmHeight / 2;
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, d->bitmap);
        BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        // Takes the picture out of the clipping region, so the grey fill below covers only what
        // surrounds it and the picture does not flicker.
        ExcludeClipRect(dc, x, y, x + info.bmWidth, y + info.bmHeight);
    }
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    EndPaint(hwnd, &ps);
}

}  // namespace

// Only forgets the registration; no class is unregistered.
void reset_bitmap_display_state() {
    g_registered = false;
    g_instance = 0;
}

}  // namespace vtl::controls

using namespace vtl::controls;

BOOL WINAPI BMPDISP_REGISTER(HINSTANCE instance, BOOL local) {
    if (g_registered) return 1;
    WNDCLASS wc{};
    wc.style = local ? 0 : CS_GLOBALCLASS;
    wc.lpfnWndProc = FNBMPDISPPROC;
    wc.cbWndExtra = 4;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kBitmapDisplayClass;
    // On failure the flag stays clear, so a later call can try again.
    if (!RegisterClass(&wc)) return 0;
    g_instance = instance;
    g_registered = true;
    return 1;
}

BOOL WINAPI BMPDISP_UNREGISTER() {
    BOOL done = g_registered ? UnregisterClass(kBitmapDisplayClass, g_instance) : FALSE;
    g_registered = false;
    return done;
}

LRESULT WINAPI FNBMPDISPPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    BitmapDisplay* d = display_of(hwnd);
    switch (msg) {
        case WM_CREATE: {
            auto* cs = reinterpret_cast<LPCREATESTRUCT>(lParam);
            d = static_cast<BitmapDisplay*>(vtl::support::pool_alloc(sizeof(BitmapDisplay)));
            // -1 makes the window's creation fail.
            if (!d) return -1;
            SetWindowLong(hwnd, kRecordSlot, reinterpret_cast<LPARAM>(d));
            d->creator = cs->hInstance;
            // For a child window hMenu carries the control id, so a control with id 300 shows
            // bitmap resource 300. The field is set directly because replace_bitmap would first
            // read it.
            d->bitmap = LoadBitmap(cs->hInstance, MAKEINTRESOURCE(static_cast<WORD>(cs->hMenu)));
            return 0;
        }
        case WM_PAINT: paint(hwnd, d); return 0;
        // Claims the background as erased, since paint covers the whole update area itself.
        case WM_ERASEBKGND: return 1;
        case WM_NCDESTROY:
            if (d) {
                replace_bitmap(d, 0);
                vtl::support::pool_free(d);
                // Cleared so that a later message cannot reach the freed record.
                SetWindowLong(hwnd, kRecordSlot, 0);
            }
            return DefWindowProc(hwnd, msg, wParam, lParam);
        case BMPDISP_SETBITMAP:
            if (!d) return 0;
            replace_bitmap(d, static_cast<HBITMAP>(wParam));
            if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case BMPDISP_LOADBITMAP: {
            if (!d) return 0;
            WORD id = LOWORD(lParam);
            HINSTANCE from = static_cast<HINSTANCE>(wParam);
            // The id 0xFFFF removes the picture. A bitmap that cannot be loaded also leaves zero,
            // and the control paints plain grey.
            replace_bitmap(d, id == 0xFFFF ? HBITMAP(0) : LoadBitmap(from, MAKEINTRESOURCE(id)));
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}
