/*
 * Works out where the parts of a window's frame lie and draws them. Painting looks up the window,
 * takes its layout from frame_layout and draws from the outside in: border, caption, menu bar,
 * scroll bars and the corner between them. Layout and drawing both use window coordinates, which
 * is why the drawing goes through a window DC. The shared state remembers whether each frame was
 * last drawn active, and holds the painters that menus and scroll bars may register.
 */
#include "screen/window_frame.h"

#include <algorithm>
#include <unordered_map>

#include "kernel/component.h"
#include "screen/look.h"
#include "user/window.h"

namespace vtl::platform {
namespace {

// The painters stay null until their setters are called, and paint_window_frame copes with either
// one missing.
struct FrameState {
    // The state WM_NCACTIVATE drew, per window (the window pointer tells a
    // reused handle from the window that had it).
    std::unordered_map<HWND, std::pair<const Window*, bool>> active;
    MenuBarPainter menu_bar = nullptr;
    ScrollBarPainter scroll_bar = nullptr;
};

FrameState g_frames;

// The first function forgets the drawn states but carries the painters over; a plain reset would
// null them, and frames would fall back to bare menu bars and placeholder scroll bars.
ComponentRegistration g_component(kOrderUser + 20, "frames", [] {
    MenuBarPainter menu = g_frames.menu_bar;
    ScrollBarPainter scroll = g_frames.scroll_bar;
    g_frames = FrameState{};
    g_frames.menu_bar = menu;
    g_frames.scroll_bar = scroll;
}, [] { g_frames.active.clear(); });

COLORREF sys(int index) { return GetSysColor(index); }

// Draws nested one-pixel rings. With a border of 4, ring 0 is the outer line, rings 1 and 2 are
// the coloured band and ring 3 is the inner line; a border of 1 is the outer line alone.
void draw_border(HDC dc, const FrameLayout& f, int width, int height, bool active) {
    RECT all{0, 0, width, height};
    COLORREF line = sys(COLOR_WINDOWFRAME);
    frame_solid_rect(dc, all, line);
    if (f.border <= 1) return;
    COLORREF band = f.dialog ? sys(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                             : sys(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    for (int i = 1; i < f.border - 1; ++i) {
        RECT ring = all;
        InflateRect(&ring, -i, -i);
        frame_solid_rect(dc, ring, band);
    }
    RECT inner = all;
    InflateRect(&inner, -(f.border - 1), -(f.border - 1));
    frame_solid_rect(dc, inner, line);
    if (!f.thick) return;
    // The notches that mark where sizing takes two edges at once.
    int corner = GetSystemMetrics(SM_CYCAPTION) + f.border - 1;
    // Each notch is one pixel wide and crosses the frame from its outer edge to its inner line.
    // With a caption metric of 20 and a border of 4, corner is 23 and b is 3, so the top left
    // notch covers column 23, rows 0 to 2.
    int b = f.border - 1;
    fill_solid_rect(dc, RECT{corner, 0, corner + 1, b}, line);
    fill_solid_rect(dc, RECT{width - corner - 1, 0, width - corner, b}, line);
    fill_solid_rect(dc, RECT{corner, height - b, corner + 1, height}, line);
    fill_solid_rect(dc, RECT{width - corner - 1, height - b, width - corner, height}, line);
    fill_solid_rect(dc, RECT{0, corner, b, corner + 1}, line);
    fill_solid_rect(dc, RECT{0, height - corner - 1, b, height - corner}, line);
    fill_solid_rect(dc, RECT{width - b, corner, width, corner + 1}, line);
    fill_solid_rect(dc, RECT{width - b, height - corner - 1, width, height - corner}, line);
}

void draw_title(HDC dc, const RECT& area, const std::string& text, bool active) {
    if (text.empty() || IsRectEmpty(&area)) return;
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, sys(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    SIZE s{};
    GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &s);
    RECT r = area;
    // Text too wide for the area is aligned left so that its beginning stays readable; centring
    // would cut off both ends.
    UINT align = s.cx <= r.right - r.left ? DT_CENTER : DT_LEFT;
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

// The line under the caption lies one row below f.caption, in the row that frame_layout leaves
// free before the menu bar.
void draw_caption(HDC dc, const Window* w, const FrameLayout& f, bool active) {
    fill_solid_rect(dc, f.caption, sys(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    fill_solid_rect(dc, RECT{f.caption.left, f.caption.bottom, f.caption.right, f.caption.bottom + 1}, sys(COLOR_WINDOWFRAME));
    if (!IsRectEmpty(&f.system_menu)) {
        RECT box = f.system_menu;
        // The last column of the box is kept for the separator line drawn after it.
        box.right -= 1;
        draw_system_menu_box(dc, box);
        fill_solid_rect(dc, RECT{box.right, box.top, box.right + 1, box.bottom}, sys(COLOR_WINDOWFRAME));
    }
    if (!IsRectEmpty(&f.minimize)) draw_caption_button(dc, f.minimize, CaptionButton::Minimize, false);
    if (!IsRectEmpty(&f.maximize))
        draw_caption_button(dc, f.maximize, (w->style & WS_MAXIMIZE) ? CaptionButton::Restore : CaptionButton::Maximize, false);
    draw_title(dc, f.title, w->text, active);
}

// Stands in for a scroll bar while no painter is registered: a trough with an arrow box at each
// end and no thumb. The boxes are as long as the bar is thick, so a vertical bar 17 wide and 100
// high has them at 0 to 17 and 83 to 100.
void draw_scroll_bar_placeholder(HDC dc, const RECT& r, bool vertical) {
    fill_solid_rect(dc, r, sys(COLOR_SCROLLBAR));
    frame_solid_rect(dc, r, sys(COLOR_WINDOWFRAME));
    int size = vertical ? r.right - r.left : r.bottom - r.top;
    RECT first = vertical ? RECT{r.left, r.top, r.right, r.top + size} : RECT{r.left, r.top, r.left + size, r.bottom};
    RECT last = vertical ? RECT{r.left, r.bottom - size, r.right, r.bottom} : RECT{r.right - size, r.top, r.right, r.bottom};
    for (auto [box, dir] : {std::pair{first, vertical ? Arrow::Up : Arrow::Left}, std::pair{last, vertical ? Arrow::Down : Arrow::Right}}) {
        frame_solid_rect(dc, box, sys(COLOR_WINDOWFRAME));
        InflateRect(&box, -1, -1);
        draw_bevel(dc, box, false);
        draw_arrow(dc, box, dir, 9, sys(COLOR_BTNTEXT));
    }
}

}  // namespace

// Computes everything from the window's styles, rectangles and system metrics and draws nothing,
// so it can be called at any time. A null window gives an empty layout.
FrameLayout frame_layout(const Window* w) {
    FrameLayout f;
    if (!w) return f;
    DWORD style = w->style, ex = w->exstyle;
    int width = w->rect.right - w->rect.left;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the comparison holds only for a dialog
    // frame without the border bit. The dialog frame takes precedence over a thick one.
    f.dialog = (ex & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME;
    f.thick = !f.dialog && (style & WS_THICKFRAME);
    if (f.dialog) f.border = GetSystemMetrics(SM_CXDLGFRAME);
    else if (f.thick) f.border = GetSystemMetrics(SM_CXFRAME);
    else if (style & WS_BORDER) f.border = GetSystemMetrics(SM_CXBORDER);
    int b = f.border;
    int bottom = b;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        int h = GetSystemMetrics(SM_CYCAPTION) - 2;
        f.caption = RECT{b, b, width - b, b + h};
        int box = GetSystemMetrics(SM_CXSIZE);
        RECT title = f.caption;
        if (style & WS_SYSMENU) {
            f.system_menu = RECT{b, b, b + box, b + h};
            title.left = f.system_menu.right;
        }
        // The buttons are placed from the right edge inwards, and the title gets what remains.
        // With a width of 200, a border of 4 and boxes of 18, maximize spans 178 to 196, minimize
        // 160 to 178, and the title 22 to 160 beside a system menu; without a minimize box it
        // would reach 178.
        int right = width - b;
        if (style & WS_MAXIMIZEBOX) {
            f.maximize = RECT{right - box, b, right, b + h};
            right -= box;
        }
        if (style & WS_MINIMIZEBOX) {
            f.minimize = RECT{right - box, b, right, b + h};
            right -= box;
        }
        title.right = right;
        f.title = title;
        bottom = f.caption.bottom + 1;
    }
    // The client rectangle shares its origin with the window rectangle, so subtracting the
    // window's corner turns it into window coordinates.
    RECT client = w->client;
    OffsetRect(&client, -w->rect.left, -w->rect.top);
    // The bar fills the gap between the caption and the client area, so it appears only when the
    // client area has already been moved down for it. Child windows never get one.
    if (!(style & WS_CHILD) && w->menu && client.top > bottom)
        f.menu_bar = RECT{b, bottom, width - b, client.top};
    int sx = GetSystemMetrics(SM_CXVSCROLL), sy = GetSystemMetrics(SM_CYHSCROLL);
    // A bar's outline lies on the black lines beside it (of the frame, the
    // caption or the menu bar, or of the parent around a window without
    // a border), as on Windows 3.1, so that no line shows twice; only the
    // line next to the client area is the bar's own.
    bool vs = (style & WS_VSCROLL) != 0, hs = (style & WS_HSCROLL) != 0;
    // For a client area ending at right 180 and spanning 20 to 100 vertically, with a bar 16 wide,
    // this gives 180 to 197 across and 19 to 101 down, or down to 100 when a horizontal bar
    // follows.
    if (vs) f.vscroll = RECT{client.right, client.top - 1, client.right + sx + 1, client.bottom + (hs ? 0 : 1)};
    if (hs) f.hscroll = RECT{client.left - 1, client.bottom, client.right + (vs ? 0 : 1), client.bottom + sy + 1};
    if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) f.size_box = RECT{client.right, client.bottom, client.right + sx, client.bottom + sy};
    return f;
}

// A window whose state has not been recorded counts as active only if it is the active window.
bool frame_drawn_active(HWND hwnd) {
    Window* w = find_window(hwnd);
    auto it = g_frames.active.find(hwnd);
    if (w && it != g_frames.active.end() && it->second.first == w) return it->second.second;
    return hwnd && hwnd == GetActiveWindow();
}

void paint_window_frame(HWND hwnd) { paint_window_frame(hwnd, frame_drawn_active(hwnd)); }

void paint_window_frame(HWND hwnd, bool active) {
    Window* w = find_window(hwnd);
    if (!w) return;
    // The state is recorded before the early return, so a window that is minimised or hidden now
    // is drawn in the right colours when it appears.
    g_frames.active[hwnd] = {w, active};
    if ((w->style & WS_MINIMIZE) || !really_visible(w)) return;
    FrameLayout f = frame_layout(w);
    HDC dc = GetWindowDC(hwnd);
    int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    if (f.border > 0) draw_border(dc, f, width, height, active);
    if (!IsRectEmpty(&f.caption)) draw_caption(dc, w, f, active);
    if (!IsRectEmpty(&f.menu_bar)) {
        RECT bar = f.menu_bar;
        fill_solid_rect(dc, bar, sys(COLOR_MENU));
        fill_solid_rect(dc, RECT{bar.left, bar.bottom - 1, bar.right, bar.bottom}, sys(COLOR_WINDOWFRAME));
        // The bottom row is the black separator; the painter gets the bar without it and cannot be
        // expected to draw it.
        bar.bottom -= 1;
        if (g_frames.menu_bar) g_frames.menu_bar(hwnd, dc, bar);
    }
    // The pair is copied in each round, and a bar the window lacks has an empty area and is
    // skipped.
    for (auto [area, bar] : {std::pair{f.vscroll, SB_VERT}, std::pair{f.hscroll, SB_HORZ}}) {
        if (IsRectEmpty(&area)) continue;
        if (g_frames.scroll_bar) g_frames.scroll_bar(hwnd, dc, bar, area);
        else draw_scroll_bar_placeholder(dc, area, bar == SB_VERT);
    }
    if (!IsRectEmpty(&f.size_box)) fill_solid_rect(dc, f.size_box, sys(COLOR_BTNFACE));
    ReleaseDC(hwnd, dc);
}

// Redraws just the button named by the hit code and leaves the remembered active state alone.
// Other hit codes, or a button the window lacks, draw nothing.
void paint_caption_button(HWND hwnd, int hit, bool pressed) {
    Window* w = find_window(hwnd);
    if (!w || (w->style & WS_MINIMIZE)) return;
    FrameLayout f = frame_layout(w);
    HDC dc = GetWindowDC(hwnd);
    if (hit == HTMINBUTTON && !IsRectEmpty(&f.minimize)) draw_caption_button(dc, f.minimize, CaptionButton::Minimize, pressed);
    if (hit == HTMAXBUTTON && !IsRectEmpty(&f.maximize))
        draw_caption_button(dc, f.maximize, (w->style & WS_MAXIMIZE) ? CaptionButton::Restore : CaptionButton::Maximize, pressed);
    ReleaseDC(hwnd, dc);
}

// Setting a painter repaints nothing; it takes effect the next time a frame is drawn. Null
// restores the fallback.
void set_menu_bar_painter(MenuBarPainter painter) { g_frames.menu_bar = painter; }
void set_scroll_bar_painter(ScrollBarPainter painter) { g_frames.scroll_bar = painter; }

}  // namespace vtl::platform
