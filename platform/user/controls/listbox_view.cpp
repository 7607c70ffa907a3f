#include "user/controls/listbox_view.h"

#include <algorithm>

#include "gdi/gdi_internal.h"

namespace vtl::platform::controls {
namespace {

int client_height(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    return r.bottom;
}

int client_width(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    return r.right;
}

int column_count(HWND h, const ListBox& lb) {
    int rows = rows_per_column(h, lb);
    return (lb.model.count() + rows - 1) / rows;
}

// The smallest top index that still fills the client area to the end.
int max_top(HWND h, const ListBox& lb) {
    if (multicolumn(lb)) return std::max(0, column_count(h, lb) - columns_shown(h, lb)) * rows_per_column(h, lb);
    int height = client_height(h), used = 0, top = lb.model.count();
    while (top > 0 && used + height_of(lb, top - 1) <= height) used += height_of(lb, --top);
    return std::min(top, std::max(0, lb.model.count() - 1));
}

void draw_tabbed(HDC dc, int x, int y, const std::string& text, const std::vector<int>& tabs, int cell) {
    size_t from = 0;
    int pos = 0;
    // Runs one step past the text so that the part after the last tab is drawn too.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\t') continue;
        std::string part = text.substr(from, i - from);
        TextOut(dc, x + pos, y, part.c_str(), static_cast<int>(part.size()));
        pos += LOWORD(GetTextExtent(dc, part.c_str(), static_cast<int>(part.size())));
        if (i < text.size()) {
            int next = 0;
            // Takes the first stop beyond the text drawn so far, which relies on the stops being
            // in ascending order.
            for (int t : tabs)
                if (t > pos) {
                    next = t;
                    break;
                }
            // Past the last stop, tabs fall on every eighth cell: with cell 7 and pos 60 the next
            // is (60 / 56 + 1) * 56 = 112.
            if (!next) next = (pos / (cell * 8) + 1) * cell * 8;
            pos = next;
        }
        from = i + 1;
    }
}

void draw_item(HWND h, ListBox& lb, HDC dc, int index, UINT action) {
    // A negative index stands for the focus row of an empty list, which has no item behind it.
    bool empty = index < 0;
    RECT r = item_rect(h, lb, empty ? 0 : index);
    if (empty) r.bottom = r.top + lb.item_height;
    const ListItem* item = empty ? nullptr : &lb.model.at(index);
    UINT state = 0;
    if (item && item->selected) state |= ODS_SELECTED;
    if (lb.focused && lb.model.caret() == index) state |= ODS_FOCUS;
    if (empty && lb.focused) state |= ODS_FOCUS;
    if (style_of(h) & WS_DISABLED) state |= ODS_DISABLED;
    if (owner_drawn(lb)) {
        // The owner draws the selection and focus looks as well, guided by state, hence the return
        // before any drawing here. For an empty list the item number is -1 cast to UINT.
        DRAWITEMSTRUCT dis{list_ctl_type(lb), list_ctl_id(h, lb), static_cast<UINT>(index), action, state,
                           list_item_window(h, lb), dc, r, item ? item->data : 0};
        SendMessage(list_owner(h, lb), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    if (!item) {
        if (state & ODS_FOCUS) DrawFocusRect(dc, &r);
        return;
    }
    // paint draws all rows with one DC, so the colours are put back below; otherwise the row after
    // a selected one would inherit the highlight colours.
    COLORREF text_color = GetTextColor(dc), back_color = GetBkColor(dc);
    if (item->selected) {
        FillRect(dc, &r, sys_color_brush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    }
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    // Centres the text: a row of 20 with text 16 high starts 2 pixels down.
    int y = r.top + (r.bottom - r.top - tm.tmHeight) / 2;
    if (lb.style & LBS_USETABSTOPS) draw_tabbed(dc, r.left + 1, y, item->text, lb.tabs, tm.tmAveCharWidth);
    else TextOut(dc, r.left + 1, y, item->text.c_str(), static_cast<int>(item->text.size()));
    SetTextColor(dc, text_color);
    SetBkColor(dc, back_color);
    // Drawn last, since the fill and the text would cover it.
    if (state & ODS_FOCUS) DrawFocusRect(dc, &r);
}

}  // namespace

HWND list_notify_target(HWND h, const ListBox& lb) { return lb.combo ? lb.combo : notify_target(h); }
// Differs from list_notify_target for a combo box's list: notifications stop at the combo box, but
// owner messages go on to the window that the combo box itself notifies.
HWND list_owner(HWND h, const ListBox& lb) { return lb.combo ? notify_target(lb.combo) : notify_target(h); }
UINT list_ctl_type(const ListBox& lb) { return lb.combo ? ODT_COMBOBOX : ODT_LISTBOX; }
// The owner is given the combo box's id and window, so it sees one control and not the list inside
// it.
UINT list_ctl_id(HWND h, const ListBox& lb) { return control_id(lb.combo ? lb.combo : h); }
HWND list_item_window(HWND h, const ListBox& lb) { return lb.combo ? lb.combo : h; }

void notify(HWND h, const ListBox& lb, WORD code) {
    HWND target = list_notify_target(h, lb);
    // The window travels in the low word and the code in the high word, as in 16-bit WM_COMMAND.
    // The id is the list's own, even inside a combo box.
    if (target) SendMessage(target, WM_COMMAND, control_id(h), MAKELONG(h, code));
}

int rows_per_column(HWND h, const ListBox& lb) { return std::max(1, client_height(h) / std::max(1, lb.item_height)); }

int column_width(HWND h, const ListBox& lb) {
    // Without LB_SETCOLUMNWIDTH a column is fifteen average characters wide.
    return std::max(1, lb.column_width > 0 ? lb.column_width : 15 * text_cell(h, lb.font).width);
}

int columns_shown(HWND h, const ListBox& lb) { return std::max(1, client_width(h) / column_width(h, lb)); }

// At least 1, so that each row takes up space and the loops that add heights make progress.
int height_of(const ListBox& lb, int index) {
    if (variable_height(lb) && lb.model.valid(index)) return std::max(1, lb.model.at(index).height);
    return std::max(1, lb.item_height);
}

RECT item_rect(HWND h, const ListBox& lb, int index) {
    if (multicolumn(lb)) {
        int rows = rows_per_column(h, lb), width = column_width(h, lb);
        int column = index / rows - lb.top / rows, row = index % rows;
        return RECT{column * width, row * lb.item_height, (column + 1) * width, (row + 1) * lb.item_height};
    }
    RECT client;
    GetClientRect(h, &client);
    int width = client.right;
    if ((lb.style & WS_HSCROLL) && lb.extent > width) width = lb.extent;
    int y = 0;
    if (variable_height(lb)) {
        if (index >= lb.top)
            for (int i = lb.top; i < index; ++i) y += height_of(lb, i);
        else
            for (int i = index; i < lb.top; ++i) y -= height_of(lb, i);
    } else {
        y = (index - lb.top) * lb.item_height;
    }
    return RECT{-lb.scroll_x, y, width - lb.scroll_x, y + height_of(lb, index)};
}

int item_at(HWND h, const ListBox& lb, POINT pt) {
    if (lb.model.count() == 0) return -1;
    if (multicolumn(lb)) {
        int rows = rows_per_column(h, lb), width = column_width(h, lb);
        int column = lb.top / rows + (pt.x < 0 ? -1 : pt.x / width);
        int row = std::clamp(pt.y / std::max(1, lb.item_height), 0, rows - 1);
        int i = std::max(0, column * rows + row);
        return i < lb.model.count() ? i : -1;
    }
    if (pt.y < 0) return std::max(0, lb.top - 1);
    int y = 0;
    for (int i = lb.top; i < lb.model.count(); ++i) {
        y += height_of(lb, i);
        if (pt.y < y) return i;
    }
    (void)h;
    return -1;
}

int page_size(HWND h, const ListBox& lb) {
    if (multicolumn(lb)) return rows_per_column(h, lb) * columns_shown(h, lb);
    int height = client_height(h), used = 0, n = 0;
    for (int i = lb.top; i < lb.model.count(); ++i) {
        used += height_of(lb, i);
        if (used > height) break;
        ++n;
    }
    if (!variable_height(lb) && lb.top + n >= lb.model.count()) n = std::max(n, height / std::max(1, lb.item_height));
    return std::max(1, n);
}

bool scroll_into_view(HWND h, ListBox& lb, int index) {
    if (!lb.model.valid(index)) return false;
    int old = lb.top;
    if (multicolumn(lb)) {
        int rows = rows_per_column(h, lb), column = index / rows, first = lb.top / rows;
        int shown = columns_shown(h, lb);
        if (column < first) first = column;
        else if (column >= first + shown) first = column - shown + 1;
        lb.top = first * rows;
    } else if (index < lb.top) {
        lb.top = index;
    } else {
        int height = client_height(h);
        while (lb.top < index && item_rect(h, lb, index).bottom > height) ++lb.top;
    }
    if (old == lb.top) return false;
    update_scroll_bars(h, lb);
    redraw_all(h, lb);
    return true;
}

void set_top(HWND h, ListBox& lb, int index) {
    int top = std::clamp(index, 0, max_top(h, lb));
    if (multicolumn(lb)) top -= top % rows_per_column(h, lb);
    if (top == lb.top) return;
    lb.top = top;
    update_scroll_bars(h, lb);
    redraw_all(h, lb);
}

void update_scroll_bars(HWND h, ListBox& lb) {
    static bool busy = false;  // showing a bar resizes the list, which comes back here
    if (busy) return;
    busy = true;
    bool no_hide = (lb.style & LBS_DISABLENOSCROLL) != 0;
    if (multicolumn(lb)) {
        // The bar counts columns.
        int rows = rows_per_column(h, lb), last_first = max_top(h, lb) / rows;
        bool needed = last_first > 0 || lb.top > 0;
        if (needed || no_hide) {
            ShowScrollBar(h, SB_HORZ, TRUE);
            SetScrollRange(h, SB_HORZ, 0, std::max(last_first, 1), FALSE);
            SetScrollPos(h, SB_HORZ, lb.top / rows, lb.redraw);
            EnableScrollBar(h, SB_HORZ, needed ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
        } else {
            ShowScrollBar(h, SB_HORZ, FALSE);
        }
        busy = false;
        return;
    }
    if (lb.style & WS_VSCROLL) {
        int top_limit = max_top(h, lb);
        bool needed = top_limit > 0 || lb.top > 0;
        if (needed || no_hide) {
            ShowScrollBar(h, SB_VERT, TRUE);
            // An empty range would hide the bar: a list that keeps its bar
            // keeps a range and disables the bar instead.
            SetScrollRange(h, SB_VERT, 0, std::max(top_limit, 1), FALSE);
            SetScrollPos(h, SB_VERT, lb.top, lb.redraw);
            EnableScrollBar(h, SB_VERT, needed ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
        } else {
            ShowScrollBar(h, SB_VERT, FALSE);
        }
    }
    if (lb.style & WS_HSCROLL) {
        RECT r;
        GetClientRect(h, &r);
        bool needed = lb.extent > r.right;
        if (needed || no_hide) {
            ShowScrollBar(h, SB_HORZ, TRUE);
            SetScrollRange(h, SB_HORZ, 0, std::max(lb.extent - static_cast<int>(r.right), 1), FALSE);
            SetScrollPos(h, SB_HORZ, lb.scroll_x, lb.redraw);
            EnableScrollBar(h, SB_HORZ, needed ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
        } else {
            lb.scroll_x = 0;
            ShowScrollBar(h, SB_HORZ, FALSE);
        }
    }
    busy = false;
}

void paint(HWND h, ListBox& lb, HDC dc) {
    RECT client;
    GetClientRect(h, &client);
    HGDIOBJ old = lb.font ? SelectObject(dc, lb.font) : 0;
    HWND owner = list_owner(h, lb);
    LPARAM lp = MAKELONG(h, CTLCOLOR_LISTBOX);
    HBRUSH brush = owner ? static_cast<HBRUSH>(SendMessage(owner, WM_CTLCOLOR, dc, lp)) : 0;
    if (!brush) brush = static_cast<HBRUSH>(DefWindowProc(h, WM_CTLCOLOR, dc, lp));
    FillRect(dc, &client, brush);
    if (lb.model.count() == 0) {
        if (lb.focused) draw_item(h, lb, dc, -1, ODA_FOCUS);
    } else {
        for (int i = lb.top; i < lb.model.count(); ++i) {
            RECT r = item_rect(h, lb, i);
            if (r.top >= client.bottom || r.left >= client.right) break;
            draw_item(h, lb, dc, i, ODA_DRAWENTIRE);
        }
    }
    if (old) SelectObject(dc, old);
}

void redraw_item(HWND h, ListBox& lb, int index, UINT action) {
    if (!lb.redraw || !can_draw(h)) return;
    if (index >= 0 && !lb.model.valid(index)) return;
    RECT client, r = item_rect(h, lb, std::max(index, 0));
    GetClientRect(h, &client);
    if (r.bottom <= 0 || r.top >= client.bottom || r.right <= 0 || r.left >= client.right) return;
    with_dc(h, lb.font, [&](HDC dc) { draw_item(h, lb, dc, index, action); });
}

void redraw_all(HWND h, ListBox& lb) {
    if (!lb.redraw || !can_draw(h)) return;
    // Paints at once through a DC of its own rather than waiting for WM_PAINT.
    HDC dc = GetDC(h);
    paint(h, lb, dc);
    ReleaseDC(h, dc);
}

bool change_selection(HWND h, ListBox& lb, const std::function<void()>& change) {
    std::vector<bool> before;
    // The flags are copied first because change may alter any number of items, and the comparison
    // afterwards finds which ones.
    for (int i = 0; i < lb.model.count(); ++i) before.push_back(lb.model.at(i).selected);
    int old_caret = lb.model.caret();
    change();
    bool changed = old_caret != lb.model.caret();
    // The model already holds the new caret, so draw_item leaves the focus look off this row. In a
    // focused single-selection list, going from 2 to 5 draws 2 for focus, 2 and 5 for selection,
    // then 5 for focus.
    if (changed && lb.focused && lb.model.valid(old_caret)) redraw_item(h, lb, old_caret, ODA_FOCUS);
    // Both limits are tested on each pass, since drawing can send messages to the owner, whose
    // handler might add or remove items.
    for (int i = 0; i < lb.model.count() && i < static_cast<int>(before.size()); ++i) {
        if (before[static_cast<size_t>(i)] == lb.model.at(i).selected) continue;
        changed = true;
        redraw_item(h, lb, i, ODA_SELECT);
    }
    if (old_caret != lb.model.caret() && lb.focused) redraw_item(h, lb, lb.model.caret(), ODA_FOCUS);
    return changed;
}

}  // namespace vtl::platform::controls
