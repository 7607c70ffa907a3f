// The look of scroll bars: two arrow boxes and the thumb between them on
// the scroll bar colour, for the bars of windows (drawn with their frame)
// and for scroll bar controls.
#include <algorithm>

#include "gdi/gdi_internal.h"
#include "kernel/component.h"
#include "screen/window_frame.h"
#include "user/scroll_bars.h"

namespace vtl::platform {
namespace {

// Draws a scroll bar from its rectangle and state, and hands the window frame code a painter for a
// window's own bars. The painter looks up the state and calls draw_scroll_bar, which fills the
// channel, then the two arrow boxes, then the thumb on top. An arrow is four lines of 7, 5, 3 and
// 1 pixels, stepping towards its tip.
void draw_arrow(HDC dc, const RECT& box, bool vertical, bool forward) {
    int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    for (int i = 0; i < 4; ++i) {
        int d = forward ? i : -i;
        if (vertical) {
            MoveTo(dc, cx - 3 + i, cy - 1 + d);
            LineTo(dc, cx + 4 - i, cy - 1 + d);
        } else {
            MoveTo(dc, cx - 1 + d, cy - 3 + i);
            LineTo(dc, cx - 1 + d, cy + 4 - i);
        }
    }
}

void paint_window_bar(HWND hwnd, HDC dc, int bar, const RECT& area) {
    draw_scroll_bar(dc, area, bar == SB_VERT, scroll_state(hwnd, bar));
}

ComponentRegistration g_component(kOrderUser + 9, "scroll bar look", [] { set_scroll_bar_painter(paint_window_bar); },
                                  nullptr);

}  // namespace

void draw_scroll_bar(HDC dc, const RECT& r, bool vertical, const ScrollBarState& s) {
    FillRect(dc, &r, sys_color_brush(COLOR_SCROLLBAR));
    HBRUSH frame = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    int across = vertical ? r.right - r.left : r.bottom - r.top;
    int length = vertical ? r.bottom - r.top : r.right - r.left;
    // This must stay the same sum as arrow_size in the scroll bar state code; otherwise a click
    // near the edge of a box would hit a different part than the one drawn.
    int arrow = std::min(across, length / 2);
    RECT first = r, last = r;
    if (vertical) {
        first.bottom = r.top + arrow;
        last.top = r.bottom - arrow;
    } else {
        first.right = r.left + arrow;
        last.left = r.right - arrow;
    }
    for (const RECT& box : {first, last}) {
        FillRect(dc, &box, sys_color_brush(COLOR_BTNFACE));
        FrameRect(dc, &box, frame);
    }
    draw_arrow(dc, first, vertical, false);
    draw_arrow(dc, last, vertical, true);
    // A bar with nothing to scroll, or with both arrows disabled, shows its boxes without a thumb.
    if (s.max != s.min && s.disabled != ESB_DISABLE_BOTH) {
        RECT thumb = scroll_thumb(r, vertical, s);
        FillRect(dc, &thumb, sys_color_brush(COLOR_BTNFACE));
        FrameRect(dc, &thumb, frame);
    }
}

}  // namespace vtl::platform
