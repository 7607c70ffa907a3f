// Moving and sizing windows with the mouse, as DefWindowProc does on a
// button press in the caption or the thick frame: a gray rectangle drawn
// inverted over the screen follows the mouse until the button goes up
// (Escape cancels), then the window takes the rectangle's place. The
// system menu's Move and Size do the same by the arrow keys.
#include <algorithm>

#include "gdi/gdi_internal.h"
#include "user/hooks.h"
#include "user/queue_sources.h"
#include "user/user_internal.h"
#include "screen/window_frame.h"

namespace vtl::platform {
namespace {

// Which edges follow the mouse for a hit-test code.
struct Edges {
    // At most one edge per axis is set; the opposite one stays put and serves as the anchor in
    // sized.
    bool left = false, top = false, right = false, bottom = false;
};

Edges edges_for(WPARAM hit) {
    switch (hit) {
        case HTLEFT: return {true, false, false, false};
        case HTRIGHT: return {false, false, true, false};
        case HTTOP: return {false, true, false, false};
        case HTBOTTOM: return {false, false, false, true};
        case HTTOPLEFT: return {true, true, false, false};
        case HTTOPRIGHT: return {false, true, true, false};
        case HTBOTTOMLEFT: return {true, false, false, true};
        case HTBOTTOMRIGHT: return {false, false, true, true};
    }
    return {};
}

// Draws the outline by inverting the screen, so that drawing the same rectangle again removes it.
// rect_ and shown_ must therefore match what is on the screen at all times. Copying is forbidden
// because a copy would release the same DC and brush and invert the outline once more.
class TrackingFrame {
public:
    explicit TrackingFrame(int thickness) : thickness_(thickness) {
        dc_ = GetDC(0);
        static const WORD gray[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        HBITMAP bits = CreateBitmap(8, 8, 1, 1, gray);
        brush_ = CreatePatternBrush(bits);
        // The pattern brush does not need the bitmap once it has been created.
        DeleteObject(bits);
    }
    ~TrackingFrame() {
        // The outline has to go first, as removing it uses both the brush and the DC.
        hide();
        DeleteObject(brush_);
        ReleaseDC(0, dc_);
    }
    TrackingFrame(const TrackingFrame&) = delete;
    TrackingFrame& operator=(const TrackingFrame&) = delete;

    void show(const RECT& r) {
        if (shown_ && EqualRect(&r, &rect_)) return;
        hide();
        rect_ = r;
        invert();
        shown_ = true;
    }
    void hide() {
        if (!shown_) return;
        invert();
        shown_ = false;
    }

private:
    // The side strips run only between the top and bottom ones, because a corner inverted twice
    // would look untouched. A rectangle of 100 by 60 with thickness 4 gets two strips of 100 by 4
    // and two of 4 by 52.
    void invert() {
        HGDIOBJ old = SelectObject(dc_, brush_);
        int t = thickness_;
        const RECT& r = rect_;
        int w = r.right - r.left, h = r.bottom - r.top;
        PatBlt(dc_, r.left, r.top, w, std::min(t, h), PATINVERT);
        if (h > t) PatBlt(dc_, r.left, r.bottom - t, w, t, PATINVERT);
        int inner = std::max(0, h - 2 * t);
        PatBlt(dc_, r.left, r.top + t, std::min(t, w), inner, PATINVERT);
        if (w > t) PatBlt(dc_, r.right - t, r.top + t, t, inner, PATINVERT);
        SelectObject(dc_, old);
    }

    HDC dc_ = 0;
    HBRUSH brush_ = 0;
    int thickness_;
    RECT rect_{};
    bool shown_ = false;
};

// Keeps the point on a real pixel: on a screen 640 wide, x stays between 0 and 639.
POINT clamped_to_screen(POINT p) {
    p.x = std::clamp(p.x, 0, GetSystemMetrics(SM_CXSCREEN) - 1);
    p.y = std::clamp(p.y, 0, GetSystemMetrics(SM_CYSCREEN) - 1);
    return p;
}

RECT moved(const RECT& start, POINT from, POINT to) {
    RECT r = start;
    OffsetRect(&r, to.x - from.x, to.y - from.y);
    return r;
}

// Moves the chosen edges by the mouse distance, then limits the size against the fixed edge. If
// the left edge of 100 to 300 is dragged 150 to the right, the width would be 50; with a minimum
// of 80 the left edge stops at 300 - 80 = 220.
RECT sized(const RECT& start, Edges e, POINT from, POINT to, const MINMAXINFO& limits) {
    RECT r = start;
    int dx = to.x - from.x, dy = to.y - from.y;
    if (e.left) r.left += dx;
    if (e.right) r.right += dx;
    if (e.top) r.top += dy;
    if (e.bottom) r.bottom += dy;
    auto limit = [](int& moving, int fixed, int sign, int min_size, int max_size) {
        int size = (moving - fixed) * sign;
        // The minimum wins when the maximum is smaller, which also keeps the bounds of the clamp
        // in order.
        size = std::clamp(size, min_size, std::max(min_size, max_size));
        moving = fixed + size * sign;
    };
    const POINT& mn = limits.ptMinTrackSize;
    const POINT& mx = limits.ptMaxTrackSize;
    if (e.left) limit(r.left, r.right, -1, mn.x, mx.x);
    if (e.right) limit(r.right, r.left, 1, mn.x, mx.x);
    if (e.top) limit(r.top, r.bottom, -1, mn.y, mx.y);
    if (e.bottom) limit(r.bottom, r.top, 1, mn.y, mx.y);
    return r;
}

// The mouse position of a message the capture brings, on the screen.
POINT message_point(const MSG& msg) {
    POINT p = MAKEPOINT(msg.lParam);
    // Mouse messages carry client coordinates of the window that receives them.
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ClientToScreen(msg.hwnd, &p);
    return p;
}

// Runs the capture's message loop until the button goes up (true) or the
// move is cancelled (false), calling follow for each mouse position.
template <class Follow>
bool track_mouse(HWND hwnd, Follow follow) {
    SetCapture(hwnd);
    bool accepted = false;
    for (;;) {
        MSG msg;
        if (!GetMessage(&msg, 0, 0, 0)) {
            // The quit message was meant for the program's own loop, so it is posted again for
            // that loop to find.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // The capture is gone when another window has taken it or this one was destroyed; that
        // counts as a cancel.
        if (GetCapture() != hwnd) break;
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            // The release point is followed as well, so the result matches where the button went
            // up even without a last move message.
            follow(clamped_to_screen(message_point(msg)));
            if (msg.message == WM_LBUTTONUP) {
                accepted = true;
                break;
            }
        } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            if (msg.wParam == VK_ESCAPE) break;
            if (msg.wParam == VK_RETURN) {
                accepted = true;
                break;
            }
        } else if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) {
            // Other mouse messages and keys are swallowed during tracking; the rest, such as paint
            // and timer messages, still reach their windows.
            if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) DispatchMessage(&msg);
        }
    }
    // Released only while still held here, so as not to take the capture from another window.
    if (GetCapture() == hwnd) ReleaseCapture();
    return accepted;
}

// Places the window where the tracking rectangle was accepted.
LRESULT place_tracked(HWND hwnd, const RECT& origin, RECT current, bool moving) {
    Window* w = find_window(hwnd);
    if (EqualRect(&current, &origin) || !w) return 0;
    if (call_hooks(WH_CBT, HCBT_MOVESIZE, hwnd, reinterpret_cast<LPARAM>(&current))) return 0;
    if (!(w = find_window(hwnd))) return 0;
    // Child windows are placed in their parent's client coordinates.
    POINT at{current.left, current.top};
    if (Window* p = find_window(w->parent); p && !is_top_level(w)) {
        RECT pc = client_rect_on_screen(p);
        at.x -= pc.left;
        at.y -= pc.top;
    }
    SetWindowPos(hwnd, 0, at.x, at.y, current.right - current.left, current.bottom - current.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (moving ? SWP_NOSIZE : 0));
    note_windows_changed();
    return 0;
}

LRESULT move_or_size(HWND hwnd, WPARAM hit, POINT start) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    bool moving = hit == HTCAPTION;
    Edges e = edges_for(hit);
    RECT origin = window_rect_on_screen(w);
    MINMAXINFO limits = default_min_max_info(w);
    if (!moving) send_message(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    if (!IsWindow(hwnd)) return 0;
    RECT current = origin;
    bool accepted;
    {
        TrackingFrame frame(GetSystemMetrics(SM_CXFRAME));
        frame.show(current);
        accepted = track_mouse(hwnd, [&](POINT p) {
            current = moving ? moved(origin, start, p) : sized(origin, e, start, p, limits);
            frame.show(current);
        });
    }
    return accepted ? place_tracked(hwnd, origin, current, moving) : 0;
}

// How far one press of an arrow key moves the rectangle or an edge.
constexpr int kKeyStep = 8;

// The arrow keys of a keyboard move: the offset they add, and for Size the
// edges they choose (the first horizontal and the first vertical arrow
// each pick the edge on their side without moving it).
POINT arrow_offset(WPARAM vk) {
    switch (vk) {
        case VK_LEFT: return {-kKeyStep, 0};
        case VK_RIGHT: return {kKeyStep, 0};
        case VK_UP: return {0, -kKeyStep};
        case VK_DOWN: return {0, kKeyStep};
    }
    return {0, 0};
}

void choose_edges(Edges& e, WPARAM vk) {
    bool horizontal_chosen = e.left || e.right, vertical_chosen = e.top || e.bottom;
    if (!horizontal_chosen && vk == VK_LEFT) e.left = true;
    if (!horizontal_chosen && vk == VK_RIGHT) e.right = true;
    if (!vertical_chosen && vk == VK_UP) e.top = true;
    if (!vertical_chosen && vk == VK_DOWN) e.bottom = true;
}

// A caption button stays pressed while the mouse holds it over it; a
// release over it gives its command.
LRESULT press_caption_button(HWND hwnd, WPARAM hit) {
    // Mirrors what is painted, so the button is redrawn only when the mouse enters or leaves it.
    bool pressed = true;
    paint_caption_button(hwnd, static_cast<int>(hit), true);
    bool accepted = track_mouse(hwnd, [&](POINT p) {
        // The window itself is asked, so one with its own hit-testing decides where its button is.
        bool over = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y))) ==
                    static_cast<LRESULT>(hit);
        if (over != pressed) paint_caption_button(hwnd, static_cast<int>(hit), over);
        pressed = over;
    });
    if (!IsWindow(hwnd)) return 0;
    // The button is drawn released before the command is sent, because the command changes the
    // window.
    if (pressed) paint_caption_button(hwnd, static_cast<int>(hit), false);
    if (!accepted || !pressed) return 0;
    WPARAM command = hit == HTMINBUTTON ? SC_MINIMIZE : IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
    SendMessage(hwnd, WM_SYSCOMMAND, command, 0);
    return 0;
}

}  // namespace

void track_by_keyboard(HWND hwnd, bool size) {
    Window* w = find_window(hwnd);
    if (!w || (w->style & WS_MAXIMIZE) || (size && ((w->style & WS_MINIMIZE) || !(w->style & WS_THICKFRAME)))) return;
    RECT origin = window_rect_on_screen(w);
    MINMAXINFO limits = default_min_max_info(w);
    if (size) send_message(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    if (!IsWindow(hwnd)) return;
    // The mouse may take over from the keys: the rectangle follows it from
    // where it is now.
    POINT start = cursor_position();
    Edges e;
    POINT keys{0, 0};  // what the arrows added so far
    RECT current = origin;
    bool accepted = false;
    {
        TrackingFrame frame(GetSystemMetrics(SM_CXFRAME));
        frame.show(current);
        SetCapture(hwnd);
        POINT mouse = start;
        auto follow = [&] {
            POINT to{mouse.x + keys.x, mouse.y + keys.y};
            current = size ? sized(origin, e, start, to, limits) : moved(origin, start, to);
            frame.show(current);
        };
        for (;;) {
            MSG msg;
            if (!GetMessage(&msg, 0, 0, 0)) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (GetCapture() != hwnd) break;
            if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
                if (msg.wParam == VK_ESCAPE) break;
                if (msg.wParam == VK_RETURN) {
                    accepted = true;
                    break;
                }
                POINT d = arrow_offset(msg.wParam);
                if (d.x == 0 && d.y == 0) continue;
                if (size) {
                    bool vertical = d.x == 0;
                    bool had = vertical ? (e.top || e.bottom) : (e.left || e.right);
                    choose_edges(e, msg.wParam);
                    // The first arrow of each direction only chooses its edge.
                    if (!had) continue;
                }
                keys.x += d.x;
                keys.y += d.y;
                follow();
            } else if (msg.message == WM_MOUSEMOVE) {
                mouse = clamped_to_screen(message_point(msg));
                follow();
            } else if (msg.message == WM_LBUTTONUP || msg.message == WM_LBUTTONDOWN) {
                accepted = true;
                break;
            } else if ((msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) &&
                       (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST)) {
                DispatchMessage(&msg);
            }
        }
        if (GetCapture() == hwnd) ReleaseCapture();
    }
    if (accepted && IsWindow(hwnd)) place_tracked(hwnd, origin, current, !size);
}

LRESULT track_nc_button(HWND hwnd, WPARAM hit, POINT screen_point) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    switch (hit) {
        case HTCAPTION:
            // A maximised window stays where it is.
            if (w->style & WS_MAXIMIZE) return 0;
            return move_or_size(hwnd, hit, screen_point);
        case HTLEFT: case HTRIGHT: case HTTOP: case HTBOTTOM:
        case HTTOPLEFT: case HTTOPRIGHT: case HTBOTTOMLEFT: case HTBOTTOMRIGHT:
            // Sizing needs a thick frame and a window that is neither maximised nor minimised.
            if (!(w->style & WS_THICKFRAME) || (w->style & (WS_MAXIMIZE | WS_MINIMIZE))) return 0;
            return move_or_size(hwnd, hit, screen_point);
        case HTMINBUTTON:
        case HTMAXBUTTON:
            return press_caption_button(hwnd, hit);
    }
    return 0;
}

}  // namespace vtl::platform
