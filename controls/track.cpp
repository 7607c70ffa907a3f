// The tracking loop: a window moved or sized with the mouse, live or as a
// dotted outline on the screen, until the left button goes up (accepted)
// or Escape, a lost capture, the window's end or WM_QUIT cancels it. The
// window may adjust every proposed size through the track message.
#include <cstring>

#include "controls/library_state.h"
#include "controls/vtlctrl.h"

namespace vtl::controls {
namespace {

UINT g_track_message = 0;
bool g_tracking = false;

// The dotted outline drawn inverted on the screen.
class Outline {
public:
    Outline(int fx, int fy) : fx_(fx), fy_(fy) {
        static const WORD checkerboard[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        pattern_ = CreateBitmap(8, 8, 1, 1, checkerboard);
        brush_ = CreatePatternBrush(pattern_);
        dc_ = GetDC(0);
        UnrealizeObject(brush_);
        old_ = SelectObject(dc_, brush_);
    }
    ~Outline() {
        SelectObject(dc_, old_);
        ReleaseDC(0, dc_);
        DeleteObject(brush_);
        DeleteObject(pattern_);
    }
    Outline(const Outline&) = delete;
    Outline& operator=(const Outline&) = delete;

    // Drawn twice the outline is gone again.
    void invert(const RECT& r) {
        int w = r.right - r.left, h = r.bottom - r.top;
        PatBlt(dc_, r.left, r.top, fx_, h, PATINVERT);
        PatBlt(dc_, r.right - fx_, r.top, fx_, h, PATINVERT);
        PatBlt(dc_, r.left + fx_, r.top, w - 2 * fx_, fy_, PATINVERT);
        PatBlt(dc_, r.left + fx_, r.bottom - fy_, w - 2 * fx_, fy_, PATINVERT);
    }

private:
    int fx_, fy_;
    HBITMAP pattern_ = 0;
    HBRUSH brush_ = 0;
    HDC dc_ = 0;
    HGDIOBJ old_ = 0;
};

// Each limit the window left at -1 takes its own default.
void default_limits(MINMAXINFO& mmi) {
    if (mmi.ptMaxTrackSize.x == -1) mmi.ptMaxTrackSize.x = GetSystemMetrics(SM_CXSCREEN);
    if (mmi.ptMaxTrackSize.y == -1) mmi.ptMaxTrackSize.y = GetSystemMetrics(SM_CYSCREEN);
    if (mmi.ptMinTrackSize.x == -1) mmi.ptMinTrackSize.x = 70;
    if (mmi.ptMinTrackSize.y == -1) mmi.ptMinTrackSize.y = GetSystemMetrics(SM_CYCAPTION);
}

int clamp_size(int size, int smallest, int largest) {
    if (size < smallest) size = smallest;
    if (size > largest) size = largest;
    return size;
}

RECT new_rect(HWND hwnd, const RECT& start, WORD flags, int dx, int dy, const MINMAXINFO& mmi) {
    RECT r = start;
    if ((flags & TRACK_MOVE) == TRACK_MOVE) {
        OffsetRect(&r, dx, dy);
        return r;
    }
    if (flags & TRACK_LEFT) r.right -= dx;
    if (flags & TRACK_TOP) r.bottom -= dy;
    if (flags & TRACK_RIGHT) r.right += dx;
    if (flags & TRACK_BOTTOM) r.bottom += dy;
    TRACKSIZE size{
        static_cast<SHORT>(clamp_size(r.right - r.left, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x)),
        static_cast<SHORT>(clamp_size(r.bottom - r.top, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y))};
    SendMessage(hwnd, TRACK_GETTRACKMESSAGE(), flags, reinterpret_cast<LPARAM>(&size));
    r.right = r.left + size.cx;
    r.bottom = r.top + size.cy;
    // The edge opposite the one dragged stays where it was.
    if (flags & TRACK_LEFT) OffsetRect(&r, start.right - r.right, 0);
    if (flags & TRACK_TOP) OffsetRect(&r, 0, start.bottom - r.bottom);
    return r;
}

void show_live(HWND hwnd, const RECT& r) {
    RECT p = r;
    if ((GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) && GetParent(hwnd))
        MapWindowPoints(0, GetParent(hwnd), reinterpret_cast<POINT*>(&p), 2);
    SetWindowPos(hwnd, 0, p.left, p.top, p.right - p.left, p.bottom - p.top, SWP_NOACTIVATE | SWP_NOZORDER);
}

}  // namespace

void reset_tracking_state() {
    g_track_message = 0;
    g_tracking = false;
}

}  // namespace vtl::controls

using namespace vtl::controls;

UINT WINAPI TRACK_GETTRACKMESSAGE() {
    if (!g_track_message) g_track_message = RegisterWindowMessage("VTLTrackWindowMsg");
    return g_track_message;
}

BOOL WINAPI TRACK_ISTRACKING() { return g_tracking ? 1 : 0; }

BOOL WINAPI TRACK_CREATE(HWND hwnd, LPRECT rect, WORD flags, DWORD style) {
    TRACK_GETTRACKMESSAGE();
    if (!rect || !IsWindow(hwnd)) return 1;
    const bool thick = (style & WS_THICKFRAME) != 0;
    const int fx = thick ? GetSystemMetrics(SM_CXFRAME) - 1 : GetSystemMetrics(SM_CXBORDER);
    const int fy = thick ? GetSystemMetrics(SM_CYFRAME) - 1 : GetSystemMetrics(SM_CYBORDER);
    MINMAXINFO mmi;
    std::memset(&mmi, 0xFF, sizeof mmi);
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    default_limits(mmi);
    // Where the pointer was when the press that starts the track was made,
    // and for each move where it was then, so that moves queued ahead of
    // the loop are followed as the person made them.
    const POINT start_point = MAKEPOINT(static_cast<LPARAM>(GetMessagePos()));
    SetCapture(hwnd);
    const bool live = (flags & TRACK_LIVE) != 0;
    const RECT start = *rect;
    RECT current = start;
    Outline* outline = live ? nullptr : new Outline(fx, fy);
    if (outline) outline->invert(current);
    g_tracking = true;
    bool accepted = false;
    for (;;) {
        if (!IsWindow(hwnd) || GetCapture() != hwnd) break;
        MSG msg;
        if (live)
            while (PeekMessage(&msg, 0, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&msg);
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            // Nothing to do until the next message: the processor rests.
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The task's own loop still has to see it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
        if (msg.message == WM_LBUTTONUP) {
            accepted = true;
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            POINT p = msg.pt;
            RECT next = new_rect(hwnd, start, flags, p.x - start_point.x, p.y - start_point.y, mmi);
            if (!IsWindow(hwnd)) break;
            if (EqualRect(&next, &current)) continue;
            if (live) {
                show_live(hwnd, next);
            } else {
                outline->invert(current);
                outline->invert(next);
            }
            current = next;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (outline) {
        outline->invert(current);
        delete outline;
    }
    if (IsWindow(hwnd) && GetCapture() == hwnd) ReleaseCapture();
    if (accepted) *rect = current;
    g_tracking = false;
    return 1;
}
