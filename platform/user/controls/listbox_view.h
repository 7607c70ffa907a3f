// The list box's window state and what it shows: item rectangles,
// scrolling, owner drawing and painting.
#pragma once

#include <memory>
#include <vector>

#include "user/controls/control_util.h"
#include "user/controls/listbox_model.h"

namespace vtl::platform::controls {

struct ListBox : ControlBase {
    ListModel model;
    DWORD style = 0;   // the styles as they were at WM_CREATE
    int item_height = 16;
    int top = 0;       // first item shown
    int scroll_x = 0;  // pixels scrolled to the left
    int extent = 0;    // LB_SETHORIZONTALEXTENT
    int column_width = 0;
    std::vector<int> tabs;  // tab stops in pixels
    bool focused = false;
    bool tracking = false;  // the mouse selects while its button is down
    bool track_toggles = false;  // a multiple-selection press toggles
    POINT drag_point{};  // where the pointer is while tracking (client coordinates)
    WPARAM drag_keys = 0;  // the MK_ flags with it
    bool redraw = true;
    HWND combo = 0;  // the combo box a list belongs to
};

inline bool owner_drawn(const ListBox& lb) { return (lb.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
inline bool variable_height(const ListBox& lb) { return (lb.style & LBS_OWNERDRAWVARIABLE) != 0; }
// A multi-column list lays its items out top to bottom in columns of the
// column width, as many rows as fit, and scrolls sideways a column at a time.
inline bool multicolumn(const ListBox& lb) { return (lb.style & LBS_MULTICOLUMN) && !variable_height(lb); }
int rows_per_column(HWND h, const ListBox& lb);
int column_width(HWND h, const ListBox& lb);
// How many columns the client area shows whole (at least one).
int columns_shown(HWND h, const ListBox& lb);

// The state of a list box window (null for other windows).
std::shared_ptr<ListBox> listbox_state(HWND h);

// Who hears of the list: its combo box, or its parent.
HWND list_notify_target(HWND h, const ListBox& lb);
// Whom owner-draw messages go to, and what they carry.
HWND list_owner(HWND h, const ListBox& lb);
UINT list_ctl_type(const ListBox& lb);
UINT list_ctl_id(HWND h, const ListBox& lb);
HWND list_item_window(HWND h, const ListBox& lb);

void notify(HWND h, const ListBox& lb, WORD code);

int height_of(const ListBox& lb, int index);
// The item's rectangle in client coordinates (also for items scrolled out).
RECT item_rect(HWND h, const ListBox& lb, int index);
// The item under a client point, or -1 below the last item.
int item_at(HWND h, const ListBox& lb, POINT pt);
// How many items fit the client area from the top item on.
int page_size(HWND h, const ListBox& lb);

// Scrolls so that the item can be seen; true when the view moved.
bool scroll_into_view(HWND h, ListBox& lb, int index);
void set_top(HWND h, ListBox& lb, int index);
void update_scroll_bars(HWND h, ListBox& lb);

void paint(HWND h, ListBox& lb, HDC dc);
// Redraws one item now for a change of selection or focus.
void redraw_item(HWND h, ListBox& lb, int index, UINT action);
void redraw_all(HWND h, ListBox& lb);

}  // namespace vtl::platform::controls

namespace vtl::platform::controls {

// Runs a change of the selection or caret, then redraws what changed in
// the Windows order: the old caret loses its focus look, items whose
// selection changed are drawn (ODA_SELECT), the new caret gains the focus
// look (ODA_FOCUS). True when anything changed.
bool change_selection(HWND h, ListBox& lb, const std::function<void()>& change);

}  // namespace vtl::platform::controls
