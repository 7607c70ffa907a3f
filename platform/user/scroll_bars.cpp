// The state of scroll bars and the geometry of their parts, and the
// SetScrollPos / SetScrollRange / ShowScrollBar / EnableScrollBar family.
#include "user/scroll_bars.h"

#include <algorithm>
#include <map>

#include "kernel/component.h"
#include "screen/window_frame.h"

namespace vtl::platform {
namespace {

// Keeps the range, position and arrow flags of a window's three bars in one map keyed by window
// handle, and turns those numbers into pixels. The API functions check the handle, fetch the state
// through scroll_state, change it and ask for a repaint. The geometry functions touch no shared
// state: they work from a rectangle and a state passed in, and use the same arrow and thumb
// arithmetic, so that drawing, hit-testing and dragging agree.
struct WindowBars {
    const Window* window = nullptr;  // tells a window from a later one with the same handle
    ScrollBarState bars[3];
};

std::map<HWND, WindowBars>& all_bars() {
    static std::map<HWND, WindowBars> m;
    return m;
}

ComponentRegistration g_component(kOrderUser + 8, "scroll bars", [] { all_bars().clear(); }, [] { all_bars().clear(); });

// An arrow box is as long as the bar is wide, but at most half the bar, so that the two boxes
// cannot overlap. A bar 16 wide and 100 long has arrows of 16; one 20 long has arrows of 10 and no
// channel left.
int arrow_size(const RECT& bar, bool vertical) {
    int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    int across = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    return std::min(across, length / 2);
}

int along(POINT p, bool vertical) { return vertical ? p.y : p.x; }

// A control draws its bar in its client area, while a window's own bars belong to its frame.
// SB_BOTH from EnableScrollBar takes the frame branch too.
void redraw_bar(HWND hwnd, int bar) {
    if (bar == SB_CTL) InvalidateRect(hwnd, nullptr, TRUE);
    else if (Window* w = find_window(hwnd)) invalidate_window(w, nullptr, false, true, false);
}

bool is_control_bar(HWND hwnd) {
    Window* w = find_window(hwnd);
    return w && w->cls && lstrcmpi(w->cls->name.c_str(), "scrollbar") == 0;
}

}  // namespace

// The state is made on first use and started afresh when the handle now belongs to another Window.
// The reference points into the map, where adding entries for other windows does not move it.
ScrollBarState& scroll_state(HWND hwnd, int bar) {
    Window* w = find_window(hwnd);
    auto& entry = all_bars()[hwnd];
    if (entry.window != w) {
        entry = WindowBars{};
        entry.window = w;
        // A scroll bar control starts with an empty range.
        entry.bars[SB_CTL].max = 0;
    }
    // The clamp keeps the index inside the array when a caller such as GetScrollRange passes its
    // bar unchecked.
    return entry.bars[std::clamp(bar, 0, 2)];
}

// For a vertical bar from 0 to 100 and 16 wide, the channel runs from 16 to 84 and the thumb is 16
// long, leaving 52 pixels of travel. Position 50 of 0 to 100 gives the offset 50 * 52 / 100 = 26,
// so the thumb covers 42 to 58.
RECT scroll_thumb(const RECT& bar, bool vertical, const ScrollBarState& s) {
    int arrow = arrow_size(bar, vertical);
    int start = (vertical ? bar.top : bar.left) + arrow;
    int end = (vertical ? bar.bottom : bar.right) - arrow;
    int thumb = std::min(arrow, std::max(0, end - start));
    int span = std::max(1, s.max - s.min);
    int offset = s.max == s.min ? 0 : (std::clamp(s.pos, s.min, s.max) - s.min) * (end - start - thumb) / span;
    RECT r = bar;
    if (vertical) {
        r.top = start + offset;
        r.bottom = r.top + thumb;
    } else {
        r.left = start + offset;
        r.right = r.left + thumb;
    }
    return r;
}

int scroll_part_at(const RECT& bar, bool vertical, const ScrollBarState& s, POINT pt) {
    if (!PtInRect(&bar, pt)) return -1;
    int arrow = arrow_size(bar, vertical);
    int p = along(pt, vertical);
    int start = vertical ? bar.top : bar.left, end = vertical ? bar.bottom : bar.right;
    if (p < start + arrow) return SB_LINEUP;
    if (p >= end - arrow) return SB_LINEDOWN;
    // With an empty range the arrows still answer, but the channel has no thumb to page towards or
    // drag.
    if (s.max == s.min) return -1;
    RECT thumb = scroll_thumb(bar, vertical, s);
    int t1 = vertical ? thumb.top : thumb.left, t2 = vertical ? thumb.bottom : thumb.right;
    if (p < t1) return SB_PAGEUP;
    if (p >= t2) return SB_PAGEDOWN;
    return SB_THUMBTRACK;
}

// The inverse of scroll_thumb, with the thumb centred on the point. In the bar of that example y =
// 50 gives 50 - 16 - 8 = 26, and 26 * 100 / 52 is position 50 again.
int scroll_pos_at(const RECT& bar, bool vertical, const ScrollBarState& s, POINT pt) {
    int arrow = arrow_size(bar, vertical);
    int start = (vertical ? bar.top : bar.left) + arrow;
    int end = (vertical ? bar.bottom : bar.right) - arrow;
    int thumb = std::min(arrow, std::max(0, end - start));
    // At least 1, because it is the divisor below even when the arrows fill the bar.
    int room = std::max(1, end - start - thumb);
    int p = std::clamp(along(pt, vertical) - start - thumb / 2, 0, room);
    return s.min + p * (s.max - s.min) / room;
}

RECT window_bar_rect(HWND hwnd, int bar) {
    Window* w = find_window(hwnd);
    if (!w) return RECT{};
    FrameLayout f = frame_layout(w);
    RECT r = bar == SB_VERT ? f.vscroll : bar == SB_HORZ ? f.hscroll : RECT{};
    // Tested before the shift to screen coordinates, so that a missing bar comes back as all
    // zeros.
    if (IsRectEmpty(&r)) return RECT{};
    RECT wr = window_rect_on_screen(w);
    OffsetRect(&r, wr.left, wr.top);
    return r;
}

}  // namespace vtl::platform

using namespace vtl::platform;

int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (!IsWindow(hwnd) || bar < SB_HORZ || bar > SB_CTL) return 0;
    ScrollBarState& s = scroll_state(hwnd, bar);
    int old = s.pos;
    // The bounds are sorted first, since a range may be given with its larger end first.
    s.pos = std::clamp(pos, std::min(s.min, s.max), std::max(s.min, s.max));
    if (redraw && old != s.pos) redraw_bar(hwnd, bar);
    return old;
}

int WINAPI GetScrollPos(HWND hwnd, int bar) {
    if (!IsWindow(hwnd) || bar < SB_HORZ || bar > SB_CTL) return 0;
    return scroll_state(hwnd, bar).pos;
}

void WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    if (!IsWindow(hwnd) || bar < SB_HORZ || bar > SB_CTL) return;
    ScrollBarState& s = scroll_state(hwnd, bar);
    s.min = minPos;
    s.max = maxPos;
    s.pos = std::clamp(s.pos, std::min(minPos, maxPos), std::max(minPos, maxPos));
    // An empty range hides a window's own bar; a range shows it again.
    if (bar != SB_CTL && !is_control_bar(hwnd)) ShowScrollBar(hwnd, bar, minPos != maxPos);
    if (redraw) redraw_bar(hwnd, bar);
}

void WINAPI GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
    ScrollBarState s = IsWindow(hwnd) ? scroll_state(hwnd, bar) : ScrollBarState{};
    if (minPos) *minPos = s.min;
    if (maxPos) *maxPos = s.max;
}

void WINAPI ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    Window* w = find_window(hwnd);
    if (!w) return;
    if (bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE);
        return;
    }
    DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL | WS_VSCROLL;
    DWORD style = show ? (w->style | bits) : (w->style & ~bits);
    // Without this early return, a repeated SetScrollRange would recalculate the frame although
    // the bar is already shown or hidden.
    if (style == w->style) return;
    w->style = style;
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL WINAPI EnableScrollBar(HWND hwnd, int bar, UINT arrows) {
    if (!IsWindow(hwnd)) return FALSE;
    bool changed = false;
    for (int b : {SB_HORZ, SB_VERT, SB_CTL}) {
        if (!(b == bar || (bar == SB_BOTH && b != SB_CTL))) continue;
        ScrollBarState& s = scroll_state(hwnd, b);
        changed |= s.disabled != arrows;
        s.disabled = arrows;
    }
    if (changed) redraw_bar(hwnd, bar);
    return changed ? TRUE : FALSE;
}
