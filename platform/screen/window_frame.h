// The non-client area of windows in the Windows 3.1 look: borders, thick
// and dialog frames, the caption in the active or inactive colours with
// the system-menu box and the minimise and maximise buttons, and the
// places of the menu bar and of the window's scroll bars.
#pragma once

#include "platform/win.h"

namespace vtl::platform {

struct Window;

// Where the parts lie, in window coordinates (0, 0 is the window's
// top-left corner). Empty rectangles for parts the window lacks.
struct FrameLayout {
    int border = 0;  // width of the border or frame on each side
    bool thick = false;
    bool dialog = false;
    RECT caption{};  // the caption bar, without the line under it
    RECT system_menu{};
    RECT minimize{};
    RECT maximize{};
    RECT title{};  // where the caption's text goes
    RECT menu_bar{};
    RECT vscroll{};
    RECT hscroll{};
    RECT size_box{};  // the corner between two scroll bars
};
FrameLayout frame_layout(const Window* w);

// Draws the whole frame (WM_NCPAINT) or its active state (WM_NCACTIVATE).
// The state drawn last is the one later WM_NCPAINTs draw.
void paint_window_frame(HWND hwnd);
void paint_window_frame(HWND hwnd, bool active);
bool frame_drawn_active(HWND hwnd);

// One caption button drawn up or pressed (while the mouse holds it).
void paint_caption_button(HWND hwnd, int hit, bool pressed);

// The menu bar and the scroll bars of a window belong to the menus and to
// the scroll bar control; they draw them here when they have said how.
// Until then the frame leaves the menu bar in the menu colour and draws
// empty scroll bars.
using MenuBarPainter = void (*)(HWND hwnd, HDC window_dc, const RECT& bar);
using ScrollBarPainter = void (*)(HWND hwnd, HDC window_dc, int bar, const RECT& area);
void set_menu_bar_painter(MenuBarPainter painter);
void set_scroll_bar_painter(ScrollBarPainter painter);

}  // namespace vtl::platform

namespace vtl::platform {

// DefWindowProc's WM_NCLBUTTONDOWN: moving the window by its caption,
// sizing it by its thick frame (both with a tracking rectangle drawn over
// the screen until the button goes up), and pressing the caption's
// minimise and maximise buttons (user/track_frame.cpp).
LRESULT track_nc_button(HWND hwnd, WPARAM hit, POINT screen_point);

}  // namespace vtl::platform
