// The edit control's window state and what it shows: lines laid out in
// its font, scrolling, the caret, hit testing and painting.
#pragma once

#include <vector>

#include "user/controls/control_util.h"
#include "user/controls/edit_buffer.h"

namespace vtl::platform::controls {

struct Edit : ControlBase {
    EditBuffer buffer;
    std::vector<EditBuffer::Line> lines;
    size_t top_line = 0;  // first line shown (multi-line)
    int scroll_x = 0;     // pixels the text is scrolled to the left
    int wanted_x = -1;    // column kept by Up and Down, in pixels
    bool focused = false;
    bool tracking = false;  // the mouse is selecting
    char password = 0;      // shown instead of each character when not 0
    bool format_set = false;
    RECT format{};             // EM_SETRECT's rectangle
    std::vector<int> tabs;     // tab stops in pixels (multi-line)
    LPARAM word_break_proc = 0;
    HLOCAL handle = 0;  // the text's local block, once EM_GETHANDLE or EM_SETHANDLE made one
};

bool is_multiline(HWND h);
inline bool is_read_only(HWND h) { return (style_of(h) & ES_READONLY) != 0; }
// The rectangle text is formatted in (client coordinates).
RECT format_rect(HWND h, const Edit& e);
int line_height(HWND h, const Edit& e);
size_t visible_lines(HWND h, const Edit& e);
// Width of a part of the text as shown (password characters, tabs).
int text_width(HWND h, const Edit& e, size_t start, size_t count);

// Lays the text out again; call after any change of text, size or font.
void relayout(HWND h, Edit& e);
// Scrolls so that the caret can be seen; true when the view moved.
bool scroll_to_caret(HWND h, Edit& e);
// Whether the text fits the control as its styles require (without
// ES_AUTOHSCROLL a single line must fit the width, without
// ES_AUTOVSCROLL the lines must fit the height).
bool text_fits(HWND h, const Edit& e);
// The position nearest a client point.
size_t position_at(HWND h, const Edit& e, POINT pt);
POINT caret_point(HWND h, const Edit& e);

void paint(HWND h, const Edit& e, HDC dc);
// Draws now and puts the caret where it belongs.
void refresh(HWND h, Edit& e);
void place_caret(HWND h, const Edit& e);
void update_scroll_bars(HWND h, const Edit& e);

}  // namespace vtl::platform::controls
