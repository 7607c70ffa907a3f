/*
 * Shows a list box as rows and columns of icons, while the list box itself goes on keeping the
 * strings and the selection. grid_proc sees the messages first and passes on what it does not
 * handle to the original procedure in g_list_proc. Cells, hits and scrolling are worked out from
 * the item count, the columns and the top row, so update_scroll_bar must run after a change to
 * these or to the size. Names and icons are painted from the group in shell(), not from the list's
 * strings.
 */
#include "item_grid.h"

#include <algorithm>

#include "group_window.h"
#include "item_icons.h"
#include "shell.h"

namespace progman {
namespace {

// The grid's state lives in words of its group window: the columns the
// icons were last lined up in (0 while Auto Arrange follows the width) and
// the first row shown.
constexpr int kColumnsWord = 2;
constexpr int kTopRowWord = 4;
constexpr int kTitleGap = 2;
constexpr int kTitleLines = 3;  // a title's room under its icon; longer titles show their first lines

WNDPROC g_list_proc = nullptr;

int cell_width() { return GetSystemMetrics(SM_CXICONSPACING); }

int title_line_height(HDC dc) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    return tm.tmHeight;
}

int cell_height() {
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    int line = title_line_height(dc);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    // A 32-pixel icon and 13-pixel lines give 4 + 32 + 2 + 39 + 4 = 81. The font measured must be
    // the one paint uses, or titles would not fit their cells.
    return 4 + GetSystemMetrics(SM_CYICON) + kTitleGap + kTitleLines * line + 4;
}

int count(HWND list) { return static_cast<int>(CallWindowProc(g_list_proc, list, LB_GETCOUNT, 0, 0)); }
int current(HWND list) { return static_cast<int>(CallWindowProc(g_list_proc, list, LB_GETCURSEL, 0, 0)); }

int columns_for_width(HWND list) {
    RECT r;
    GetClientRect(list, &r);
    // At least one column, because other functions divide by this.
    return std::max(1, static_cast<int>(r.right) / cell_width());
}

int state(HWND list, int word) { return static_cast<SHORT>(GetWindowWord(GetParent(list), word)); }
void set_state(HWND list, int word, int value) { SetWindowWord(GetParent(list), word, static_cast<WORD>(value)); }

int columns(HWND list) {
    int c = state(list, kColumnsWord);
    return c > 0 ? c : columns_for_width(list);
}

// Rounds up: seven items in three columns take (7 + 2) / 3 = 3 rows.
int rows(HWND list) { return (count(list) + columns(list) - 1) / columns(list); }
int top_row(HWND list) { return state(list, kTopRowWord); }

int visible_rows(HWND list) {
    RECT r;
    GetClientRect(list, &r);
    return std::max(1, static_cast<int>(r.bottom) / cell_height());
}

RECT cell_rect(HWND list, int index) {
    int c = columns(list);
    // Rows above the top row get a negative y. With three columns and top row 1, item 7 is in
    // column 1, one cell down.
    int x = (index % c) * cell_width(), y = (index / c - top_row(list)) * cell_height();
    return RECT{x, y, x + cell_width(), y + cell_height()};
}

int item_at(HWND list, POINT p) {
    if (p.x < 0 || p.y < 0) return -1;
    int column = p.x / cell_width();
    // A click right of the last column must miss; with three columns, column 3 of row 0 would
    // otherwise count as item 3 in the next row.
    if (column >= columns(list)) return -1;
    int index = (p.y / cell_height() + top_row(list)) * columns(list) + column;
    return index < count(list) ? index : -1;
}

void update_scroll_bar(HWND list) {
    int limit = std::max(0, rows(list) - visible_rows(list));
    // Fewer items or a taller window can leave the top row past the end. The range 0 to 0 set
    // below hides the bar.
    if (top_row(list) > limit) set_state(list, kTopRowWord, limit);
    SetScrollRange(list, SB_VERT, 0, limit, FALSE);
    if (limit > 0) SetScrollPos(list, SB_VERT, top_row(list), TRUE);
}

void set_top_row(HWND list, int row) {
    int limit = std::max(0, rows(list) - visible_rows(list));
    row = std::clamp(row, 0, limit);
    if (row == top_row(list)) return;
    set_state(list, kTopRowWord, row);
    update_scroll_bar(list);
    InvalidateRect(list, nullptr, TRUE);
}

void show_item(HWND list, int index) {
    if (index < 0) return;
    // Scrolls as little as possible: with three rows visible from row 0, showing row 4 makes it
    // the bottom one and row 2 the top.
    int row = index / columns(list);
    if (row < top_row(list)) set_top_row(list, row);
    else if (row >= top_row(list) + visible_rows(list)) set_top_row(list, row - visible_rows(list) + 1);
}

// Selects an item as a click or a key does, and tells the group window.
void choose(HWND list, int index) {
    if (index < 0 || index >= count(list)) return;
    show_item(list, index);
    if (index == current(list)) return;
    // Goes past grid_proc, as show_item already ran. LB_SETCURSEL sends no notification, so the
    // group window is told by hand.
    CallWindowProc(g_list_proc, list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessage(GetParent(list), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(list)), MAKELONG(list, LBN_SELCHANGE));
}

// The title's rectangle under an icon: as wide as its wrapped text.
RECT title_rect(HDC dc, const RECT& cell, const std::string& name) {
    RECT r{0, 0, cell.right - cell.left - 4, 0};
    DrawText(dc, name.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    // The 4 extra pixels are the highlight's margin, two on either side, which paint takes off
    // again for the text. A long word can make the measured width exceed the cell, hence the
    // limit.
    int width = std::min(static_cast<int>(r.right - r.left) + 4, static_cast<int>(cell.right - cell.left));
    int height = std::min(static_cast<int>(r.bottom - r.top), kTitleLines * title_line_height(dc));
    int cx = (cell.left + cell.right) / 2, top = cell.top + 4 + GetSystemMetrics(SM_CYICON) + kTitleGap;
    return RECT{cx - width / 2, top, cx - width / 2 + width, top + height};
}

void paint(HWND list) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(list, &ps);
    RECT client;
    GetClientRect(list, &client);
    HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(dc, &client, back);
    DeleteObject(back);
    ProgramGroup* g = shell().groups.by_section(group_section(GetParent(list)));
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(dc, TRANSPARENT);
    // While the list is refilled it can hold fewer strings than the group has items; the smaller
    // count keeps the index valid for both.
    int n = g ? std::min(count(list), static_cast<int>(g->items.size())) : 0;
    int selected = current(list);
    bool lit = GetFocus() == list;
    for (int i = 0; i < n; ++i) {
        RECT cell = cell_rect(list, i);
        if (cell.bottom <= 0 || cell.top >= client.bottom) continue;
        const ProgramItem& item = g->items[static_cast<size_t>(i)];
        DrawIcon(dc, (cell.left + cell.right - GetSystemMetrics(SM_CXICON)) / 2, cell.top + 4, item_icon(item));
        RECT title = title_rect(dc, cell, item.name);
        bool highlighted = lit && i == selected;
        if (highlighted) {
            HBRUSH b = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(dc, &title, b);
            DeleteObject(b);
        }
        SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text = title;
        InflateRect(&text, -2, 0);
        DrawText(dc, item.name.c_str(), -1, &text, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    }
    SelectObject(dc, old);
    EndPaint(list, &ps);
}

int key_target(HWND list, WPARAM key) {
    int i = current(list), c = columns(list), n = count(list);
    if (n == 0) return -1;
    if (i < 0) return 0;
    switch (key) {
        case VK_LEFT: return std::max(0, i - 1);
        case VK_RIGHT: return std::min(n - 1, i + 1);
        // Up and Down stay put when the column has no item there: with seven items in three
        // columns, Down goes from 3 to 6 but not from 5 to 8.
        case VK_UP: return i - c >= 0 ? i - c : i;
        case VK_DOWN: return i + c < n ? i + c : i;
        case VK_HOME: return 0;
        case VK_END: return n - 1;
    }
    return -1;
}

LRESULT CALLBACK grid_proc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT:
            paint(list);
            return 0;
        case WM_ERASEBKGND:
            // paint fills the whole client area, so erasing first would just flicker.
            return 1;
        // A width of 0 must not set the columns: columns_for_width would give 1 and the icons
        // would stay in a single column.
        case WM_SIZE:
            // Without Auto Arrange the icons keep the columns they were
            // first lined up in.
            if (shell().settings.auto_arrange) set_state(list, kColumnsWord, 0);
            else if (state(list, kColumnsWord) == 0 && LOWORD(lParam) > 0) set_state(list, kColumnsWord, columns_for_width(list));
            update_scroll_bar(list);
            InvalidateRect(list, nullptr, TRUE);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (GetFocus() != list) SetFocus(list);
            int i = item_at(list, MAKEPOINT(lParam));
            // A click on empty space gives -1, which choose ignores, so the selection stays.
            choose(list, i);
            if (msg == WM_LBUTTONDBLCLK && i >= 0)
                SendMessage(GetParent(list), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(list)), MAKELONG(list, LBN_DBLCLK));
            return 0;
        }
        // The list box did not see the button go down, so the rest of the click is kept from it.
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            return 0;
        case WM_KEYDOWN:
            if (int i = key_target(list, wParam); i >= 0) {
                choose(list, i);
                return 0;
            }
            break;  // Enter and Del reach the group window as WM_VKEYTOITEM
        case WM_CHAR:
            return 0;
        case WM_VSCROLL: {
            int row = top_row(list);
            switch (wParam) {
                case SB_LINEUP: row -= 1; break;
                case SB_LINEDOWN: row += 1; break;
                case SB_PAGEUP: row -= visible_rows(list); break;
                case SB_PAGEDOWN: row += visible_rows(list); break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION: row = static_cast<SHORT>(LOWORD(lParam)); break;
                case SB_TOP: row = 0; break;
                case SB_BOTTOM: row = rows(list); break;
            }
            // SB_BOTTOM and the line and page steps can overshoot; set_top_row brings the row back
            // into range.
            set_top_row(list, row);
            return 0;
        }
        case LB_GETITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!r || static_cast<int>(wParam) >= count(list)) return LB_ERR;
            *r = cell_rect(list, static_cast<int>(wParam));
            return LB_OKAY;
        }
        case LB_SETTOPINDEX:
            if (static_cast<int>(wParam) >= count(list)) return LB_ERR;
            set_top_row(list, static_cast<int>(wParam) / columns(list));
            return LB_OKAY;
        // Works in whole rows: in three columns, setting item 7 asks for row 2 on top, which reads
        // back as 6.
        case LB_GETTOPINDEX:
            return top_row(list) * columns(list);
        case LB_SETCURSEL: {
            LRESULT r = CallWindowProc(g_list_proc, list, msg, wParam, lParam);
            // refresh_group_window selects this way, without choose, so the item is scrolled into
            // view here.
            show_item(list, current(list));
            InvalidateRect(list, nullptr, TRUE);
            return r;
        }
        case LB_ADDSTRING:
        case LB_INSERTSTRING:
        case LB_DELETESTRING:
        case LB_RESETCONTENT: {
            // The list box must act first, since the scroll range comes from its new count.
            LRESULT r = CallWindowProc(g_list_proc, list, msg, wParam, lParam);
            update_scroll_bar(list);
            InvalidateRect(list, nullptr, TRUE);
            return r;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The highlight depends on the focus. The list box still gets the message, and its
            // LBN_SETFOCUS is what marks the group active.
            InvalidateRect(list, nullptr, TRUE);
            break;
    }
    return CallWindowProc(g_list_proc, list, msg, wParam, lParam);
}

}  // namespace

void make_item_grid(HWND list) {
    WNDPROC old = reinterpret_cast<WNDPROC>(SetWindowLong(list, GWL_WNDPROC, reinterpret_cast<LPARAM>(grid_proc)));
    // Kept from the first list. Replacing it on a second call for the same list would make
    // grid_proc call itself.
    if (!g_list_proc) g_list_proc = old;
}

void arrange_item_grid(HWND list) {
    // Zero lets the columns follow the width; otherwise the present width fixes them.
    set_state(list, kColumnsWord, shell().settings.auto_arrange ? 0 : columns_for_width(list));
    set_state(list, kTopRowWord, 0);
    update_scroll_bar(list);
    InvalidateRect(list, nullptr, TRUE);
}

void item_grid_changed(HWND list) { InvalidateRect(list, nullptr, FALSE); }

}  // namespace progman
