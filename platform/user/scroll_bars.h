// Scroll bars: the range, position and arrow state of the bars of windows
// (SB_HORZ, SB_VERT) and of scroll bar controls (SB_CTL), the parts of a
// bar under the mouse, and tracking a window's own bars.
#pragma once

#include "user/window.h"

namespace vtl::platform {

struct ScrollBarState {
    int min = 0;
    int max = 100;
    int pos = 0;
    UINT disabled = ESB_ENABLE_BOTH;  // ESB_DISABLE_ flags
};

// The state of a bar (created with the Windows defaults on first use).
ScrollBarState& scroll_state(HWND hwnd, int bar);

// The part of a bar at a point, as the WM_HSCROLL / WM_VSCROLL code it
// gives (SB_LINEUP, SB_PAGEUP, SB_THUMBTRACK for the thumb, ...), or -1.
int scroll_part_at(const RECT& bar, bool vertical, const ScrollBarState& s, POINT pt);
// The position the thumb stands for when dragged to a point.
int scroll_pos_at(const RECT& bar, bool vertical, const ScrollBarState& s, POINT pt);
// The thumb's rectangle.
RECT scroll_thumb(const RECT& bar, bool vertical, const ScrollBarState& s);

// Draws a bar in a rectangle of a DC.
void draw_scroll_bar(HDC dc, const RECT& r, bool vertical, const ScrollBarState& s);

// A window's own bar rectangle on the screen (empty when it has none).
RECT window_bar_rect(HWND hwnd, int bar);
// DefWindowProc's WM_NCLBUTTONDOWN on HTHSCROLL or HTVSCROLL: sends the
// window its scroll messages until the button goes up.
void track_window_scroll_bar(HWND hwnd, int hit, POINT screen_pt);

// A press held on an arrow or a page area acts again after the first delay,
// then every repeat delay (milliseconds of the machine's clock), until
// stopped: step runs in the window's task each time.
constexpr UINT kScrollRepeatFirst = 250;
constexpr UINT kScrollRepeatNext = 50;
void start_scroll_repeat(HWND hwnd, void (*step)(HWND));
void stop_scroll_repeat(HWND hwnd);

}  // namespace vtl::platform
