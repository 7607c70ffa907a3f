// The look of menus: the layout of popups and menu bars, the drawing of
// their items (or WM_MEASUREITEM and WM_DRAWITEM for owner-drawn ones),
// and the popup window class "#32768".
#include <algorithm>
#include <map>

#include "gdi/gdi_internal.h"
#include "screen/window_frame.h"
#include "user/menu_internal.h"

namespace vtl::platform {
namespace {

// Computes item rectangles and paints from them. layout_popup and layout_menu_bar store a rect in
// the menu items, and drawing and hit testing read it back, so layout has to come first. Bars are
// laid out again on each draw and on each query for an item's screen rectangle, whereas a popup
// relies on layout_popup having run before its window paints. Two maps keyed by window hold the
// open popups and the highlighted bar items; popup_proc and paint_bar read them when painting.
// Owner-drawn items are measured and drawn by messages to the owner, whose handlers can change the
// menu in between.
constexpr int kBarPadding = 8;
constexpr int kTabGap = 16;

struct PopupWindow {
    HMENU menu = 0;
    HWND owner = 0;
    // Position of the item drawn as selected, -1 for none.
    int highlight = -1;
};

std::map<HWND, PopupWindow>& popups() {
    static std::map<HWND, PopupWindow> m;
    return m;
}

// Menus are drawn in the system font.
struct MenuDc {
    HDC dc;
    HWND hwnd;
    bool window_dc;
    // Window 0 gives a screen DC, which is enough for measuring text before a popup window exists.
    explicit MenuDc(HWND h, bool whole_window = false)
        : dc(whole_window ? GetWindowDC(h) : GetDC(h)), hwnd(h), window_dc(whole_window) {
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
    }
    ~MenuDc() { ReleaseDC(hwnd, dc); }
};

int text_width(HDC dc, const std::string& s) {
    // GetTextExtent packs the width into the low word and the height into the high word.
    return LOWORD(GetTextExtent(dc, s.c_str(), static_cast<int>(s.size())));
}

void split_at_tab(const std::string& label, std::string& left, std::string& right) {
    size_t tab = label.find('\t');
    // Without a tab, tab is npos and substr takes the whole label.
    left = label.substr(0, tab);
    right = tab == std::string::npos ? std::string() : label.substr(tab + 1);
}

SIZE item_size(HDC dc, const MenuItem& item) {
    if (is_separator(item)) return SIZE{0, kSeparatorHeight};
    if (item.flags & MF_OWNERDRAW) return SIZE{static_cast<int>(item.width) + kCheckSpace, static_cast<int>(item.height)};
    int height = GetSystemMetrics(SM_CYMENU);
    if (item.flags & MF_BITMAP) return SIZE{32 + 2 * kCheckSpace, height};
    std::string left, right;
    split_at_tab(item_label(item), left, right);
    // A 40 pixel label with a 50 pixel shortcut gives 16 + 40 + 16 = 72, then 72 + 16 + 50 = 138.
    // Drawn, the label ends at 56 and the right-aligned shortcut runs from 72 to 122, leaving the
    // last 16 for a submenu arrow.
    int w = kCheckSpace + text_width(dc, left) + kCheckSpace;
    if (!right.empty()) w += kTabGap + text_width(dc, right);
    return SIZE{w, height};
}

// Stays within the kCheckSpace pixels kept free at the left, using offsets 3 to 12 of 16.
void draw_tick(HDC dc, const RECT& r) {
    int mid = (r.top + r.bottom) / 2;
    MoveTo(dc, r.left + 3, mid);
    LineTo(dc, r.left + 6, mid + 3);
    LineTo(dc, r.left + 12, mid - 3);
}

void draw_arrow(HDC dc, const RECT& r) {
    // The arrow is centered in the space kept at the right: with r.right at 138, x is 130.
    int mid = (r.top + r.bottom) / 2, x = r.right - kCheckSpace / 2;
    MoveTo(dc, x - 2, mid - 4);
    LineTo(dc, x + 2, mid);
    LineTo(dc, x - 2, mid + 4);
}

void draw_text_item(HDC dc, const MenuItem& item, const RECT& r, bool selected) {
    FillRect(dc, &r, sys_color_brush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    if (is_separator(item)) {
        int mid = (r.top + r.bottom) / 2;
        MoveTo(dc, r.left, mid);
        LineTo(dc, r.right, mid);
        return;
    }
    // Gray wins over selected, so a grayed item under the highlight keeps its gray text.
    COLORREF color = (item.flags & MF_GRAYED) ? GetSysColor(COLOR_GRAYTEXT)
                     : selected                ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                               : GetSysColor(COLOR_MENUTEXT);
    SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
    if (item.flags & MF_CHECKED) draw_tick(dc, r);
    std::string left, right;
    // The raw text is used, not item_label, because DrawText itself turns the & markers into
    // underlines.
    split_at_tab(item.text, left, right);
    RECT t = r;
    t.left += kCheckSpace;
    DrawText(dc, left.c_str(), -1, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (!right.empty()) {
        t.right -= kCheckSpace;
        DrawText(dc, right.c_str(), -1, &t, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    if (item.popup) draw_arrow(dc, r);
}

LRESULT CALLBACK popup_proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_NCDESTROY:
            // Drops the record with the window; otherwise a later window given the same handle
            // would be taken for this popup.
            popups().erase(h);
            break;
        case WM_MOUSEACTIVATE:
            // A click in a popup must not take the activation away from the window that owns the
            // menu.
            return MA_NOACTIVATE;
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(h, &r);
            FillRect(static_cast<HDC>(wParam), &r, sys_color_brush(COLOR_MENU));
            return TRUE;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            auto it = popups().find(h);
            if (it != popups().end()) {
                // A copy, since a WM_DRAWITEM handler may destroy the popup, and WM_NCDESTROY
                // would then erase the map entry.
                PopupWindow p = it->second;
                HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
                if (Menu* m = find_menu(p.menu))
                    for (size_t i = 0; i < m->items.size() && IsWindow(h); ++i)
                        draw_menu_item(dc, p.owner, p.menu, static_cast<int>(i), static_cast<int>(i) == p.highlight,
                                       ODA_DRAWENTIRE);
                SelectObject(dc, old);
            }
            EndPaint(h, &ps);
            return 0;
        }
    }
    return DefWindowProc(h, msg, wParam, lParam);
}

std::map<HWND, int>& bar_highlights() {
    static std::map<HWND, int> m;
    return m;
}

void paint_bar(HWND hwnd, HDC dc, const RECT&) {
    auto it = bar_highlights().find(hwnd);
    draw_menu_bar(hwnd, dc, it == bar_highlights().end() ? -1 : it->second);
}

}  // namespace

void register_menu_classes() {
    // Both maps are static and outlive a restart of the menus component, so entries for windows of
    // an earlier run are dropped here.
    popups().clear();
    bar_highlights().clear();
    WNDCLASS wc{};
    // CS_SAVEBITS asks for the screen under a popup to be saved, so that closing it need not make
    // the windows below repaint.
    wc.style = CS_SAVEBITS | CS_DBLCLKS;
    wc.lpfnWndProc = popup_proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = "#32768";
    register_system_class(wc);
    set_menu_bar_painter(paint_bar);
}

void set_menu_bar_highlight(HWND hwnd, int position) {
    if (position < 0) bar_highlights().erase(hwnd);
    else bar_highlights()[hwnd] = position;
    // The map must be updated first, because paint_bar takes the highlight from it when the bar is
    // redrawn.
    DrawMenuBar(hwnd);
}

void measure_menu_items(HMENU menu, HWND owner) {
    Menu* m = find_menu(menu);
    if (!m) return;
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& item = m->items[i];
        // Each item is asked about once. ModifyMenu builds a new item with measured unset, so a
        // changed item is asked about again.
        if (!(item.flags & MF_OWNERDRAW) || item.measured) continue;
        // The system menu height is filled in beforehand and stays in force if the owner sets only
        // the width. For a submenu, its handle stands in for the command id.
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.popup ? static_cast<UINT>(item.popup) : item.id, 0,
                              static_cast<UINT>(GetSystemMetrics(SM_CYMENU)), item.data};
        SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        // The owner's handler may have destroyed the menu or added and removed items, so the menu
        // is looked up again and the item reached by index; the reference above may no longer be
        // valid.
        if (!(m = find_menu(menu)) || i >= m->items.size()) return;
        m->items[i].measured = true;
        m->items[i].width = mis.itemWidth;
        m->items[i].height = mis.itemHeight;
    }
}

SIZE layout_popup(HMENU menu, HWND owner) {
    // Measuring sends messages, so it comes before the menu pointer is fetched and any rectangle
    // is worked out.
    measure_menu_items(menu, owner);
    Menu* m = find_menu(menu);
    if (!m) return SIZE{};
    MenuDc md(0);
    int x = 0, y = 0, column_width = 0, height = 0;
    size_t column_start = 0;
    auto close_column = [&](size_t end) {
        // Items were given their own widths at first; now they are stretched to the widest of the
        // column, so that the highlight and clicks cover the full row.
        for (size_t k = column_start; k < end; ++k) m->items[k].rect.right = x + column_width;
        x += column_width;
        column_width = 0;
        y = 0;
        column_start = end;
    };
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& item = m->items[i];
        // A break flag on the first item of a column is ignored, as it would leave an empty
        // column. Items 80 and 100 wide, then a break and one 60 wide, all 20 high, give columns 0
        // to 100 and 100 to 160 and a size of 160 by 40.
        if (i > column_start && (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK))) close_column(i);
        SIZE s = item_size(md.dc, item);
        item.rect = RECT{x, y, x + s.cx, y + s.cy};
        y += s.cy;
        column_width = std::max(column_width, static_cast<int>(s.cx));
        height = std::max(height, y);
    }
    // The last column has no break after it. Closing it also makes x the total width.
    close_column(m->items.size());
    return SIZE{x, height};
}

RECT menu_bar_rect(HWND hwnd) { return frame_layout(find_window(hwnd)).menu_bar; }

namespace {

// Lays the items of a bar out in rows from (left, top), a row as wide as
// right - left: an item that does not fit, or one marked MF_MENUBREAK or
// MF_MENUBARBREAK, starts the next row, and an MF_HELP item with those after
// it on its row goes to the right end. Returns the bar's height, the line
// under it included.
int lay_out_bar_rows(Menu& m, int left, int top, int right) {
    MenuDc md(0);
    int row_height = GetSystemMetrics(SM_CYMENU);
    int x = left, y = top;
    size_t row_start = 0, help = m.items.size();
    auto close_row = [&](size_t end) {
        if (help < end) {
            int shift = right - x;
            for (size_t k = help; k < end && shift > 0; ++k) OffsetRect(&m.items[k].rect, shift, 0);
        }
        help = m.items.size();
        row_start = end;
    };
    for (size_t i = 0; i < m.items.size(); ++i) {
        MenuItem& item = m.items[i];
        int width = (item.flags & MF_OWNERDRAW) ? static_cast<int>(item.width)
                                                : text_width(md.dc, item_label(item)) + 2 * kBarPadding;
        bool breaks = (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0;
        if (i > row_start && (breaks || x + width > right)) {
            close_row(i);
            x = left;
            y += row_height - 1;
        }
        if (item.flags & MF_HELP) help = std::min(help, i);
        item.rect = RECT{x, y, x + width, y + row_height - 1};
        x += width;
    }
    close_row(m.items.size());
    return y - top + row_height;
}

}  // namespace

int menu_bar_height(HWND hwnd, int width) {
    Window* w = find_window(hwnd);
    Menu* m = w ? find_menu(w->menu) : nullptr;
    if (!m) return GetSystemMetrics(SM_CYMENU);
    measure_menu_items(w->menu, hwnd);
    if (!(m = find_menu(w->menu))) return GetSystemMetrics(SM_CYMENU);
    return lay_out_bar_rows(*m, 0, 0, width);
}

void layout_menu_bar(HWND hwnd) {
    Window* w = find_window(hwnd);
    Menu* m = w ? find_menu(w->menu) : nullptr;
    if (!m) return;
    measure_menu_items(w->menu, hwnd);
    if (!(m = find_menu(w->menu))) return;
    RECT bar = menu_bar_rect(hwnd);
    if (IsRectEmpty(&bar)) {
        for (auto& item : m->items) item.rect = RECT{};
        return;
    }
    lay_out_bar_rows(*m, bar.left, bar.top, bar.right);
}

void draw_menu_item(HDC dc, HWND owner, HMENU menu, int position, bool selected, UINT action) {
    Menu* m = find_menu(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return;
    const MenuItem& item = m->items[static_cast<size_t>(position)];
    if (item.flags & MF_OWNERDRAW) {
        UINT state = (selected ? ODS_SELECTED : 0) | ((item.flags & MF_GRAYED) ? ODS_GRAYED : 0) |
                     ((item.flags & MF_DISABLED) ? ODS_DISABLED : 0) | ((item.flags & MF_CHECKED) ? ODS_CHECKED : 0);
        DRAWITEMSTRUCT dis{ODT_MENU, 0, item.popup ? static_cast<UINT>(item.popup) : item.id, action, state,
                           static_cast<HWND>(menu), dc, item.rect, item.data};
        SendMessage(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        // The arrow of a submenu is the system's, also over an item the
        // owner draws (in popup menus; the menu bar has none).
        if (item.popup && m->is_popup) {
            HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
            HGDIOBJ old = SelectObject(dc, pen);
            draw_arrow(dc, item.rect);
            SelectObject(dc, old);
            DeleteObject(pen);
        }
        return;
    }
    draw_text_item(dc, item, item.rect, selected);
}

void draw_menu_bar(HWND hwnd, HDC window_dc, int highlighted) {
    // Items or the frame may have changed since the last layout, so the rectangles are refreshed
    // before drawing.
    layout_menu_bar(hwnd);
    Window* w = find_window(hwnd);
    Menu* m = w ? find_menu(w->menu) : nullptr;
    if (!m) return;
    HGDIOBJ old = SelectObject(window_dc, GetStockObject(SYSTEM_FONT));
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem item = m->items[i];
        // Either source highlights an item: the tracking loop through highlighted, or
        // HiliteMenuItem through MF_HILITE.
        bool selected = static_cast<int>(i) == highlighted || (item.flags & MF_HILITE);
        if (item.flags & MF_OWNERDRAW) {
            draw_menu_item(window_dc, hwnd, w->menu, static_cast<int>(i), selected, ODA_DRAWENTIRE);
            continue;
        }
        FillRect(window_dc, &item.rect, sys_color_brush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
        SetTextColor(window_dc, GetSysColor((item.flags & MF_GRAYED) ? COLOR_GRAYTEXT
                                            : selected                ? COLOR_HIGHLIGHTTEXT
                                                                      : COLOR_MENUTEXT));
        SetBkMode(window_dc, TRANSPARENT);
        DrawText(window_dc, item.text.c_str(), -1, &item.rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (!(w = find_window(hwnd)) || !(m = find_menu(w->menu))) break;
    }
    // The DC belongs to the caller, so it gets its own font back.
    SelectObject(window_dc, old);
}

HWND create_popup_window(HMENU menu, HWND owner, POINT at, SIZE client) {
    int border = GetSystemMetrics(SM_CXBORDER);
    // The size given is that of the client area, so a border is added on each side: 160 by 40 with
    // a 1 pixel border makes a window of 162 by 42.
    HWND h = CreateWindowEx(WS_EX_TOPMOST, "#32768", "", WS_POPUP | WS_BORDER, at.x, at.y, client.cx + 2 * border,
                            client.cy + 2 * border, owner, 0, 0, nullptr);
    if (!h) return 0;
    // Must be stored before UpdateWindow, whose WM_PAINT looks the menu up here; without the entry
    // no items would be drawn.
    popups()[h] = PopupWindow{menu, owner, -1};
    // Shows the popup without activating it, so the owner stays the active window.
    ShowWindow(h, SW_SHOWNA);
    UpdateWindow(h);
    return h;
}

HMENU popup_window_menu(HWND popup) {
    auto it = popups().find(popup);
    return it == popups().end() ? 0 : it->second.menu;
}

int popup_window_highlight(HWND popup) {
    auto it = popups().find(popup);
    return it == popups().end() ? -1 : it->second.highlight;
}

void set_popup_window_highlight(HWND popup, int position) {
    auto it = popups().find(popup);
    // Only records the position. Nothing is repainted here, so the caller has to redraw the items
    // concerned.
    if (it != popups().end()) it->second.highlight = position;
}

}  // namespace vtl::platform

namespace vtl::host {

using namespace vtl::platform;

bool popup_item_screen_rect(HWND popup, int position, RECT& out) {
    // A window that is not a popup yields menu 0, for which find_menu gives null, and the result
    // is false.
    Menu* m = find_menu(popup_window_menu(popup));
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return false;
    out = m->items[static_cast<size_t>(position)].rect;
    POINT p{0, 0};
    ClientToScreen(popup, &p);
    OffsetRect(&out, p.x, p.y);
    return true;
}

bool menu_bar_item_screen_rect(HWND hwnd, int position, RECT& out) {
    layout_menu_bar(hwnd);
    Window* w = find_window(hwnd);
    Menu* m = w ? find_menu(w->menu) : nullptr;
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return false;
    out = m->items[static_cast<size_t>(position)].rect;
    // Bar rectangles count from the window's top left corner, not from its client area, so the
    // window's origin is added.
    RECT wr = window_rect_on_screen(w);
    OffsetRect(&out, wr.left, wr.top);
    return !IsRectEmpty(&out);
}

RECT system_menu_box_on_screen(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w) return RECT{};
    RECT box = frame_layout(w).system_menu;
    if (IsRectEmpty(&box)) return RECT{};
    RECT wr = window_rect_on_screen(w);
    OffsetRect(&box, wr.left, wr.top);
    return box;
}

}  // namespace vtl::host
