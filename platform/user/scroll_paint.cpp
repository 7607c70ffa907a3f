// The look of scroll bars in the Windows 3.1 look: a black outline around
// the bar, the arrows and the thumb as raised buttons (lit from the top
// left, shadowed bottom right) on the scroll bar colour, an arrow grayed
// when it is disabled. For the bars of windows (drawn with their frame)
// and for scroll bar controls.
#include <algorithm>

#include "gdi/gdi_internal.h"
#include "kernel/component.h"
#include "screen/look.h"
#include "screen/window_frame.h"
#include "user/scroll_bars.h"

namespace vtl::platform {
namespace {

// A raised button in its black outline; the outline's lines are shared
// with the bar's.
void draw_raised_box(HDC dc, const RECT& box) {
    frame_solid_rect(dc, box, GetSysColor(COLOR_WINDOWFRAME));
    RECT face = box;
    InflateRect(&face, -1, -1);
    if (!IsRectEmpty(&face)) draw_bevel(dc, face, false);
}

void draw_arrow_box(HDC dc, const RECT& box, Arrow direction, bool disabled) {
    draw_raised_box(dc, box);
    RECT face = box;
    InflateRect(&face, -1, -1);
    // The bevel's shadow is two pixels wide: the arrow sits a pixel up and
    // left of the middle, as on a button.
    face.right -= 1;
    face.bottom -= 1;
    draw_arrow(dc, face, direction, 8, GetSysColor(disabled ? COLOR_BTNSHADOW : COLOR_BTNTEXT));
}

void paint_window_bar(HWND hwnd, HDC dc, int bar, const RECT& area) {
    draw_scroll_bar(dc, area, bar == SB_VERT, scroll_state(hwnd, bar));
}

ComponentRegistration g_component(kOrderUser + 9, "scroll bar look", [] { set_scroll_bar_painter(paint_window_bar); },
                                  nullptr);

}  // namespace

void draw_scroll_bar(HDC dc, const RECT& r, bool vertical, const ScrollBarState& s) {
    FillRect(dc, &r, sys_color_brush(COLOR_SCROLLBAR));
    frame_solid_rect(dc, r, GetSysColor(COLOR_WINDOWFRAME));
    int across = vertical ? r.right - r.left : r.bottom - r.top;
    int length = vertical ? r.bottom - r.top : r.right - r.left;
    int arrow = std::min(across, length / 2);
    RECT first = r, last = r;
    if (vertical) {
        first.bottom = r.top + arrow;
        last.top = r.bottom - arrow;
    } else {
        first.right = r.left + arrow;
        last.left = r.right - arrow;
    }
    draw_arrow_box(dc, first, vertical ? Arrow::Up : Arrow::Left, (s.disabled & ESB_DISABLE_LTUP) != 0);
    draw_arrow_box(dc, last, vertical ? Arrow::Down : Arrow::Right, (s.disabled & ESB_DISABLE_RTDN) != 0);
    if (s.max == s.min || s.disabled == ESB_DISABLE_BOTH) return;
    // The thumb's outline takes the line beside it, so that it shares the
    // arrow's line when it stands at an end.
    RECT thumb = scroll_thumb(r, vertical, s);
    if (vertical) InflateRect(&thumb, 0, 1);
    else InflateRect(&thumb, 1, 0);
    if (vertical) thumb.top = std::max(thumb.top, first.bottom - 1), thumb.bottom = std::min(thumb.bottom, last.top + 1);
    else thumb.left = std::max(thumb.left, first.right - 1), thumb.right = std::min(thumb.right, last.left + 1);
    draw_raised_box(dc, thumb);
}

}  // namespace vtl::platform
