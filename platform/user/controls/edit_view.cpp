/*
 * Turns the edit's text into lines and pixels and back. relayout breaks the buffer into e.lines
 * using text_width, and hit testing, caret placement and painting then work from those lines
 * together with top_line and scroll_x. A character's x is the left of the format rectangle, less
 * scroll_x, plus the alignment offset, plus the width of the text before it; position_at,
 * caret_point and paint must keep to the same sum or clicks, caret and highlight drift apart.
 * refresh draws at once instead of waiting for WM_PAINT.
 */
#include "user/controls/edit_view.h"

#include <algorithm>

namespace vtl::platform::controls {
namespace {

// Pixels kept free on each side of the client area while no rectangle was set.
constexpr int kMargin = 1;
constexpr int kDefaultTabChars = 8;

// The text as shown: password characters in place of the real ones.
std::string shown(const Edit& e, size_t start, size_t count) {
    // The replacement keeps the length, so positions in the shown text match those in the buffer.
    // Tabs are replaced too and then have no effect on the width. start must not lie beyond the
    // end of the text, or substr throws.
    std::string s = e.buffer.text().substr(start, count);
    if (e.password) std::fill(s.begin(), s.end(), e.password);
    return s;
}

// Gives the first stop strictly after x, so a tab moves on by at least a pixel; the stops are
// expected in rising order. A single stop repeats: with 64 and x at 64 the result is (64 / 64 + 1)
// * 64 = 128. Past the last of several stops, or without any, a stop comes every 8 cells.
int tab_stop_after(const Edit& e, int x, int cell) {
    for (int t : e.tabs)
        if (t > x) return t;
    int step = e.tabs.size() == 1 ? e.tabs[0] : cell * kDefaultTabChars;
    // A single stop of 0 or less would otherwise divide by zero or move backwards.
    if (step <= 0) step = cell * kDefaultTabChars;
    return (x / step + 1) * step;
}

// Where a line starts inside the format rectangle: ES_CENTER and ES_RIGHT
// move it, unless it is scrolled.
int line_offset(HWND h, const Edit& e, const EditBuffer::Line& l, int width) {
    DWORD align = style_of(h) & (ES_CENTER | ES_RIGHT);
    if (!align || e.scroll_x) return 0;
    // With 100 pixels of width and 40 of text, the line is moved by 30 when centred and by 60 when
    // set right. A line as wide as the rectangle or wider starts at its left edge.
    int room = width - text_width(h, e, l.start, l.length);
    if (room <= 0) return 0;
    return align == ES_CENTER ? room / 2 : room;
}

}  // namespace

bool is_multiline(HWND h) { return (style_of(h) & ES_MULTILINE) != 0; }

RECT format_rect(HWND h, const Edit& e) {
    if (e.format_set) return e.format;
    RECT r;
    GetClientRect(h, &r);
    InflateRect(&r, -kMargin, -kMargin);
    // Taking the margin off a tiny client area can turn the rectangle inside out: a width of 1
    // gives left 1 and right 0. It is made empty instead.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

// At least 1, because visible_lines and position_at divide by it.
int line_height(HWND h, const Edit& e) { return std::max(1, text_cell(h, e.font).height); }

// Counts whole lines only: 50 pixels at 16 a line are 3. The minimum of 1 keeps paint and
// scroll_to_caret working in a very low control.
size_t visible_lines(HWND h, const Edit& e) {
    RECT r = format_rect(h, e);
    return std::max<size_t>(1, static_cast<size_t>((r.bottom - r.top) / line_height(h, e)));
}

// Measures the pieces between tabs and jumps to the next stop after each one. With 8 pixel
// characters and default tabs, "ab", a tab and "c" give 16, then 64, then 72. Stops count from
// start, so it should be the beginning of a line.
int text_width(HWND h, const Edit& e, size_t start, size_t count) {
    std::string s = shown(e, start, count);
    int width = 0;
    with_dc(h, e.font, [&](HDC dc) {
        int cell = text_cell(h, e.font).width;
        size_t from = 0;
        // The extra round at the end of the string measures the last piece, which has no tab after
        // it.
        for (size_t i = 0; i <= s.size(); ++i) {
            if (i < s.size() && s[i] != '\t') continue;
            width += LOWORD(GetTextExtent(dc, s.data() + from, static_cast<int>(i - from)));
            if (i < s.size()) width = tab_stop_after(e, width, cell);
            from = i + 1;
        }
    });
    return width;
}

// A wrap width of 0 stands for no wrapping, so a wrapping edit gets at least 1 even when its
// rectangle is empty.
void relayout(HWND h, Edit& e) {
    bool wrap = is_multiline(h) && !(style_of(h) & ES_AUTOHSCROLL);
    RECT r = format_rect(h, e);
    int wrap_width = wrap ? std::max(1, static_cast<int>(r.right - r.left)) : 0;
    e.lines = e.buffer.layout(wrap_width, [&](const char* p, size_t n) {
        // The layout hands over pointers into the buffer's own text; the difference turns them
        // back into the positions text_width needs.
        return text_width(h, e, static_cast<size_t>(p - e.buffer.text().data()), n);
    });
    // After the text got shorter, the top line may lie past the end.
    if (e.top_line >= e.lines.size()) e.top_line = e.lines.empty() ? 0 : e.lines.size() - 1;
}

bool scroll_to_caret(HWND h, Edit& e) {
    if (e.lines.empty()) relayout(h, e);
    size_t line = line_of(e.lines, e.buffer.caret());
    size_t top = e.top_line, visible = visible_lines(h, e);
    bool moved = false;
    if (is_multiline(h)) {
        if (line < e.top_line) e.top_line = line;
        else if (line >= e.top_line + visible) e.top_line = line - visible + 1;
        moved = top != e.top_line;
    }
    RECT r = format_rect(h, e);
    int width = r.right - r.left;
    const auto& l = e.lines[line];
    int x = text_width(h, e, l.start, e.buffer.caret() - l.start);
    int old_x = e.scroll_x;
    // Sideways the view jumps a third of the width further, so that the next few characters don't
    // scroll again. With a width of 90 and the caret at 100, scroll_x goes from 0 to 40.
    if (x < e.scroll_x) e.scroll_x = std::max(0, x - width / 3);
    else if (x > e.scroll_x + width) e.scroll_x = x - width + width / 3;
    return moved || old_x != e.scroll_x;
}

// For a multi-line edit this reads e.lines, so the layout must already match the text.
bool text_fits(HWND h, const Edit& e) {
    DWORD style = style_of(h);
    RECT r = format_rect(h, e);
    if (!is_multiline(h))
        return (style & ES_AUTOHSCROLL) || text_width(h, e, 0, e.buffer.text().size()) <= r.right - r.left;
    if (!(style & ES_AUTOVSCROLL) && e.lines.size() > visible_lines(h, e)) return false;
    if (style & ES_AUTOHSCROLL) return true;
    return true;
}

size_t position_at(HWND h, const Edit& e, POINT pt) {
    if (e.lines.empty()) return 0;
    RECT r = format_rect(h, e);
    int row = (pt.y - r.top) / line_height(h, e);
    // Division rounds toward zero, so a point just above the rectangle would count as row 0.
    // However far above it is, the line before the top one is taken.
    if (pt.y < r.top) row = -1;
    long long index = static_cast<long long>(e.top_line) + row;
    index = std::clamp<long long>(index, 0, static_cast<long long>(e.lines.size()) - 1);
    const auto& l = e.lines[static_cast<size_t>(index)];
    int target = pt.x - r.left + e.scroll_x - line_offset(h, e, l, r.right - r.left);
    if (target <= 0) return l.start;
    // Widths grow with the count: find the last character boundary at or
    // before the point, then take the nearer of it and the next one.
    size_t low = 0, high = l.length;
    while (low < high) {
        // Rounding up is needed: with low 2 and high 3, a mid of 2 could leave low unchanged and
        // the loop would never end.
        size_t mid = (low + high + 1) / 2;
        if (text_width(h, e, l.start, mid) <= target) low = mid;
        else high = mid - 1;
    }
    if (low < l.length) {
        int before = text_width(h, e, l.start, low), after = text_width(h, e, l.start, low + 1);
        // A tie stays at the left boundary: with 8 pixel characters a target of 12 gives position
        // 1, and 13 gives 2.
        if (target - before > after - target) ++low;
    }
    return l.start + low;
}

// The point may lie outside the control, with a negative row, when the caret is scrolled out of
// view.
POINT caret_point(HWND h, const Edit& e) {
    RECT r = format_rect(h, e);
    if (e.lines.empty()) return POINT{r.left, r.top};
    size_t line = line_of(e.lines, e.buffer.caret());
    const auto& l = e.lines[line];
    int x = text_width(h, e, l.start, e.buffer.caret() - l.start) - e.scroll_x + line_offset(h, e, l, r.right - r.left);
    int row = static_cast<int>(line) - static_cast<int>(e.top_line);
    return POINT{r.left + x, r.top + row * line_height(h, e)};
}

void paint(HWND h, const Edit& e, HDC dc) {
    RECT client;
    GetClientRect(h, &client);
    HGDIOBJ old = e.font ? SelectObject(dc, e.font) : 0;
    HBRUSH brush = control_brush(h, dc, CTLCOLOR_EDIT);
    FillRect(dc, &client, brush);
    // Set after the brush was fetched, so that grey wins over a text colour chosen along with the
    // brush.
    if (style_of(h) & WS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT r = format_rect(h, e);
    int height = line_height(h, e);
    size_t last = std::min(e.lines.size(), e.top_line + visible_lines(h, e));
    bool show_selection = e.buffer.has_selection() && (e.focused || (style_of(h) & ES_NOHIDESEL));
    for (size_t i = e.top_line; i < last; ++i) {
        const auto& l = e.lines[i];
        int y = r.top + static_cast<int>(i - e.top_line) * height;
        std::string s = shown(e, l.start, l.length);
        int left = r.left - e.scroll_x + line_offset(h, e, l, r.right - r.left);
        TextOut(dc, left, y, s.c_str(), static_cast<int>(s.size()));
        if (!show_selection) continue;
        // The part of the selection inside this line: a line from 10 to 15 and a selection from 12
        // to 30 give 12 to 15.
        size_t a = std::max(l.start, e.buffer.sel_start()), b = std::min(l.start + l.length, e.buffer.sel_end());
        if (a >= b) continue;
        int x1 = text_width(h, e, l.start, a - l.start), x2 = text_width(h, e, l.start, b - l.start);
        // The selected characters again, in the highlight colours.
        RECT sel{left + x1, y, left + x2, y + height};
        COLORREF text = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        COLORREF back = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        std::string part = s.substr(a - l.start, b - a);
        ExtTextOut(dc, left + x1, y, ETO_OPAQUE | ETO_CLIPPED, &sel, part.c_str(), static_cast<UINT>(part.size()), nullptr);
        // The next line is drawn with the normal colours again.
        SetTextColor(dc, text);
        SetBkColor(dc, back);
    }
    if (old) SelectObject(dc, old);
}

void place_caret(HWND h, const Edit& e) {
    // The caret is shared between windows, so an edit without the focus must not move it.
    if (!e.focused) return;
    POINT p = caret_point(h, e);
    SetCaretPos(p.x, p.y);
}

void update_scroll_bars(HWND h, const Edit& e) {
    if (!is_multiline(h)) return;
    DWORD style = style_of(h);
    if (style & WS_VSCROLL) {
        // Windows hides a scroll bar whose range is empty; a maximum of at least 1 keeps it there
        // for a single line.
        SetScrollRange(h, SB_VERT, 0, std::max(1, static_cast<int>(e.lines.size()) - 1), FALSE);
        SetScrollPos(h, SB_VERT, static_cast<int>(e.top_line), TRUE);
    }
    if (style & WS_HSCROLL) {
        SetScrollRange(h, SB_HORZ, 0, 100, FALSE);
        // The position counts character cells and stays at 100 beyond that.
        SetScrollPos(h, SB_HORZ, std::min(100, e.scroll_x / std::max(1, text_cell(h, e.font).width)), TRUE);
    }
}

void refresh(HWND h, Edit& e) {
    update_scroll_bars(h, e);
    if (can_draw(h)) {
        // The caret leaves the screen while the text is drawn under it.
        HideCaret(h);
        HDC dc = GetDC(h);
        paint(h, e, dc);
        ReleaseDC(h, dc);
        ShowCaret(h);
    }
    place_caret(h, e);
}

}  // namespace vtl::platform::controls
