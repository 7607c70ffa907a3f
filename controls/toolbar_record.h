// The toolbar's records: one per toolbar window, with one record per entry
// of its button table, and the operations the toolbar's files share.
#pragma once

#include "controls/vtlctrl.h"

namespace vtl::controls {

struct ToolbarButton {
    WORD id;
    char* tip;        // a copy owned by the toolbar, or null
    WORD image;       // index in the strip
    WORD separator;
    WORD dropdown;
    WORD enabled;
    WORD visible;
    WORD pressed;     // drawn sunken
    WORD width;       // set by the layout
    RECT rect;        // client coordinates, set by the layout
};

struct ToolbarRecord {
    HWND hwnd;
    HWND tip_window;  // the tooltip popup shown now, or 0
    DWORD style;
    WORD id;
    WORD tip_id;      // the button whose tip is shown, or 0
    WORD count;
    SHORT x, y, cx, cy;
    HBITMAP strip;
    WORD button_cx, button_cy;
    WORD image_cx, image_cy;
    WORD needed_cx, needed_cy;
    WORD tracking;
    WORD tips_enabled;
    WORD tip_mode;    // the 50 ms polling timer runs
    WORD active;
    WORD monochrome;
    LPCSTR bitmap_name;
    ToolbarButton* pressed;
    // count button records follow, then one spare all-zero record.
    ToolbarButton* buttons() { return reinterpret_cast<ToolbarButton*>(this + 1); }
};

// The toolbar timer: 500 ms of rest, then 50 ms polls while tips show.
constexpr UINT kTipTimer = 10;

// The record of a toolbar window (extra bytes 0 to 3), or null.
ToolbarRecord* toolbar_of(HWND hwnd);
// The first button with the id, or null.
ToolbarButton* find_button(ToolbarRecord* t, WORD id);
// The last visible, non-separator button whose rectangle holds the client
// point, or null. Disabled buttons are hit too.
ToolbarButton* button_at(ToolbarRecord* t, POINT client);

// Lays the buttons out for the wrap width; assigns their rectangles when
// assign is set. The needed size.
SIZE layout_toolbar(ToolbarRecord* t, int wrap_width, bool assign);
// Lays out at the window's width and remembers the needed size.
void relayout(ToolbarRecord* t);

// Repaints one button: invalidated, and at once when now is set.
void repaint_button(ToolbarRecord* t, const ToolbarButton* b, bool erase, bool now);
void paint_toolbar(ToolbarRecord* t);
void erase_toolbar(HWND hwnd, HDC dc);

// Tooltips: the popup, the timer and the mode.
void hide_tip(ToolbarRecord* t);
void leave_tip_mode(ToolbarRecord* t);
void tip_timer_tick(ToolbarRecord* t);

// The mouse.
void toolbar_button_down(ToolbarRecord* t, POINT client);
void toolbar_mouse_move(ToolbarRecord* t, POINT client);
void toolbar_button_up(ToolbarRecord* t);
void toolbar_right_button_down(ToolbarRecord* t, POINT client);
void toolbar_cancel_mode(ToolbarRecord* t);
// Ends tracking: the pressed flag cleared, the capture released when the
// toolbar holds it.
void stop_tracking(ToolbarRecord* t);

// Frees the record with its tip copies and strip.
void free_toolbar_record(ToolbarRecord* t);

}  // namespace vtl::controls
