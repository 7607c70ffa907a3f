/*
 * Draws the titles under the icons of minimised windows and limits repainting to the titles that
 * differ. The list of titles last painted is the shared state: refresh_icon_titles compares it
 * with a fresh list and only invalidates, while paint_desktop replaces it and draws. The refresh
 * has to run before the paint, because the paint records the full list as drawn even where its
 * update region leaves titles out.
 */
#include "screen/desktop.h"

#include <string>
#include <vector>

#include "gdi/gdi_internal.h"
#include "kernel/component.h"
#include "user/window.h"

namespace vtl::platform {
namespace {

struct IconTitle {
    RECT rect{};  // screen coordinates
    std::string text;
    bool active = false;
    bool operator==(const IconTitle& o) const { return EqualRect(&rect, &o.rect) && text == o.text && active == o.active; }
};

std::vector<IconTitle> g_drawn;

// A machine starts with the whole desktop to paint.
ComponentRegistration g_component(kOrderUser + 21, "desktop", [] {
    g_drawn.clear();
    InvalidateRect(GetDesktopWindow(), nullptr, TRUE);
}, [] { g_drawn.clear(); });

// Titles wrap to the width of an icon's slot and sit just under the icon.
std::vector<IconTitle> current_titles() {
    std::vector<IconTitle> out;
    Window* d = desktop_window();
    if (!d) return out;
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    // The four pixels taken off here come back as a margin of two on each side, and paint_desktop
    // insets by the same two, so text wraps as it was measured. An icon from x 100 to 132 with 50
    // pixels of text gets a title from 89 to 143.
    int slot = GetSystemMetrics(SM_CXICONSPACING) - 4;
    HWND active = GetActiveWindow();
    for (HWND h : d->children) {
        Window* w = find_window(h);
        if (!w || !(w->style & WS_VISIBLE) || !(w->style & WS_MINIMIZE) || w->text.empty()) continue;
        RECT icon = window_rect_on_screen(w);
        RECT r{0, 0, slot, 0};
        DrawText(dc, w->text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
        int width = r.right - r.left + 4, height = r.bottom - r.top;
        int cx = (icon.left + icon.right) / 2;
        IconTitle t;
        t.rect = RECT{cx - width / 2, icon.bottom + 2, cx - width / 2 + width, icon.bottom + 2 + height};
        t.text = w->text;
        t.active = h == active;
        out.push_back(t);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return out;
}

}  // namespace

void refresh_icon_titles() {
    HWND desktop = GetDesktopWindow();
    if (!desktop) return;
    std::vector<IconTitle> now = current_titles();
    // The lists compare in order, so a mere change in the order of the children gets past this
    // test but invalidates nothing below.
    if (now == g_drawn) return;
    for (const auto* list : {&g_drawn, &now})
        for (const IconTitle& t : *list) {
            // A moved title has no equal in the other list, so its old place is erased and its new
            // place painted.
            bool unchanged = false;
            for (const IconTitle& o : (list == &g_drawn ? now : g_drawn)) unchanged |= o == t;
            if (!unchanged) InvalidateRect(desktop, &t.rect, TRUE);
        }
}

void paint_desktop(HWND desktop) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(desktop, &ps);
    g_drawn = current_titles();
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    for (const IconTitle& t : g_drawn) {
        RECT r = t.rect;
        if (t.active) {
            HBRUSH b = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
            FillRect(dc, &r, b);
            DeleteObject(b);
        }
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(t.active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
        InflateRect(&r, -2, 0);
        DrawText(dc, t.text.c_str(), -1, &r, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    }
    SelectObject(dc, old);
    EndPaint(desktop, &ps);
}

void erase_icon_background(HWND hwnd, HDC hdc) {
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(hdc, &r, sys_color_brush(COLOR_BACKGROUND));
}

void paint_icon_window(HWND hwnd) {
    Window* w = find_window(hwnd);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // With no class icon nothing is drawn, but BeginPaint and EndPaint must still run to clear the
    // update region, or WM_PAINT would keep coming.
    if (w && w->cls && w->cls->wc.hIcon) DrawIcon(dc, 0, 0, w->cls->wc.hIcon);
    EndPaint(hwnd, &ps);
}

}  // namespace vtl::platform
