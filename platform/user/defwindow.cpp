// DefWindowProc: what a window does with a message its procedure leaves.
#include <cstring>

#include "gdi/gdi_internal.h"
#include "screen/desktop.h"
#include "screen/window_frame.h"
#include "user/menu_internal.h"
#include "user/user_internal.h"

namespace vtl::platform {
namespace {

// Supplies the default behaviour of a window: its frame and hit testing, painting, text,
// activation and system commands. DefWindowProc lets the menu and input code answer first and then
// handles what is left by message. Many defaults work by sending a further message, which the
// window's own procedure can catch: a double click on the system menu box becomes SC_CLOSE, then
// WM_CLOSE, then DestroyWindow. Hit testing and the client area calculation both rely on
// frame_insets, so they have to stay in step.
LRESULT hit_test(Window* w, POINT pt) {
    RECT wr = window_rect_on_screen(w);
    if (!PtInRect(&wr, pt)) return HTNOWHERE;
    // The whole icon counts as caption.
    if (w->style & WS_MINIMIZE) return HTCAPTION;
    RECT cr = client_rect_on_screen(w);
    if (PtInRect(&cr, pt)) return HTCLIENT;
    // Scroll bars sit inside the frame, next to the client area.
    if ((w->style & WS_VSCROLL) && pt.x >= cr.right && pt.y >= cr.top && pt.y < cr.bottom) return HTVSCROLL;
    if ((w->style & WS_HSCROLL) && pt.y >= cr.bottom && pt.x >= cr.left && pt.x < cr.right) return HTHSCROLL;
    // Without the scroll bar and caption bits the insets are those of the border alone.
    RECT in = frame_insets(w->style & ~(WS_VSCROLL | WS_HSCROLL | WS_CAPTION), w->exstyle, false);
    if (w->style & WS_THICKFRAME && !(w->exstyle & WS_EX_DLGMODALFRAME)) {
        // Corners reach one caption height along each edge, so that a thin border can still be
        // caught diagonally. With a height of 20, a point on the top border 12 pixels from the
        // left gives HTTOPLEFT, and one at 30 gives HTTOP.
        int corner = GetSystemMetrics(SM_CYCAPTION);
        bool left = pt.x < wr.left + in.left, right = pt.x >= wr.right - in.right;
        bool top = pt.y < wr.top + in.top, bottom = pt.y >= wr.bottom - in.bottom;
        bool near_left = pt.x < wr.left + corner, near_right = pt.x >= wr.right - corner;
        bool near_top = pt.y < wr.top + corner, near_bottom = pt.y >= wr.bottom - corner;
        if (top) return near_left ? HTTOPLEFT : near_right ? HTTOPRIGHT : HTTOP;
        if (bottom) return near_left ? HTBOTTOMLEFT : near_right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (left) return near_top ? HTTOPLEFT : near_bottom ? HTBOTTOMLEFT : HTLEFT;
        if (right) return near_top ? HTTOPRIGHT : near_bottom ? HTBOTTOMRIGHT : HTRIGHT;
    } else if (pt.x < wr.left + in.left || pt.x >= wr.right - in.right || pt.y < wr.top + in.top ||
               pt.y >= wr.bottom - in.bottom) {
        return HTBORDER;
    }
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so a plain bordered window would
    // pass a simple nonzero test.
    if ((w->style & WS_CAPTION) == WS_CAPTION) {
        int caption_bottom = wr.top + in.top + GetSystemMetrics(SM_CYCAPTION) - 1;
        if (pt.y < caption_bottom) {
            int box = GetSystemMetrics(SM_CXSIZE);
            if ((w->style & WS_SYSMENU) && pt.x < wr.left + in.left + box) return HTSYSMENU;
            // Buttons are measured from the right, and the minimise button moves into the outer
            // place when there is no maximise button. With x at 200 and a box of 18, maximise
            // starts at 182 and minimise at 164.
            int x = wr.right - in.right;
            if (w->style & WS_MAXIMIZEBOX) {
                if (pt.x >= x - box) return HTMAXBUTTON;
                x -= box;
            }
            if ((w->style & WS_MINIMIZEBOX) && pt.x >= x - box) return HTMINBUTTON;
            return HTCAPTION;
        }
        if (w->menu && pt.y < cr.top) return HTMENU;
    }
    // Reached, for example, in the corner between two scroll bars.
    return HTNOWHERE;
}

LRESULT sys_command(HWND hwnd, WPARAM cmd) {
    // The low four bits of a system command carry extra detail: 0xF012 is still SC_MOVE, 0xF010.
    switch (cmd & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        case SC_MOVE: track_by_keyboard(hwnd, false); return 0;
        case SC_SIZE: track_by_keyboard(hwnd, true); return 0;
        case SC_TASKLIST: show_task_list(); return 0;
    }
    return 0;
}

}  // namespace
}  // namespace vtl::platform

using namespace vtl::platform;

LRESULT WINAPI DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    // Menus, scroll bars, the menu keys and the cursor.
    if (auto handled = default_menu_and_input(hwnd, msg, wParam, lParam)) return *handled;
    switch (msg) {
        case WM_NCCREATE: {
            auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
            // The name may be an ordinal instead of a pointer, and must not be read as text then.
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
            return TRUE;
        }
        case WM_NCCALCSIZE: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            // A minimised window loses nothing to a frame, so its client area is the full
            // rectangle.
            if (!r || (w->style & WS_MINIMIZE)) return 0;
            RECT in = frame_insets(w->style, w->exstyle, false);
            // The menu bar takes as many rows as its items need at this width.
            if (!(w->style & WS_CHILD) && w->menu) {
                // A child's menu value is its control id, hence the style test above. The bar is
                // measured at the window's width less its borders: 400 with borders of 4 leaves
                // 392.
                RECT border = frame_insets(w->style & ~(WS_VSCROLL | WS_HSCROLL | WS_CAPTION), w->exstyle, false);
                in.top += menu_bar_height(hwnd, (r->right - r->left) - border.left - border.right);
            }
            r->left += in.left;
            r->top += in.top;
            r->right -= in.right;
            r->bottom -= in.bottom;
            return 0;
        }
        case WM_NCHITTEST:
            return hit_test(w, MAKEPOINT(lParam));
        case WM_NCACTIVATE:
            paint_window_frame(hwnd, wParam != 0);
            return TRUE;
        case WM_NCPAINT:
            paint_window_frame(hwnd);
            return 0;
        case WM_NCLBUTTONDOWN:
            return track_nc_button(hwnd, wParam, MAKEPOINT(lParam));
        case WM_ICONERASEBKGND:
            erase_icon_background(hwnd, static_cast<HDC>(wParam));
            return 1;
        case WM_PAINTICON:
            paint_icon_window(hwnd);
            return 0;
        case WM_ERASEBKGND: {
            // A minimised window with a class icon shows the desktop under it.
            if ((w->style & WS_MINIMIZE) && w->cls->wc.hIcon) return SendMessage(hwnd, WM_ICONERASEBKGND, wParam, 0);
            HBRUSH brush = w->cls->wc.hbrBackground;
            // Returning 0 tells the sender that the background was not erased.
            if (!brush) return 0;
            RECT r;
            GetClientRect(hwnd, &r);
            // A class may give a system colour index plus one in place of a brush; COLOR_WINDOW +
            // 1 is 6 and leads back to index 5.
            if (brush <= COLOR_BTNHIGHLIGHT + 1) brush = sys_color_brush(brush - 1);
            FillRect(static_cast<HDC>(wParam), &r, brush);
            return 1;
        }
        case WM_PAINT: {
            if (hwnd == GetDesktopWindow()) {
                paint_desktop(hwnd);
                return 0;
            }
            if ((w->style & WS_MINIMIZE) && w->cls->wc.hIcon) {
                paint_icon_window(hwnd);
                return 0;
            }
            // Even with nothing to draw, this pair is needed to validate the update region;
            // without it WM_PAINT would keep coming.
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_SETTEXT:
            w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            // Only a top-level window with a full caption shows its text in the frame, so only
            // there is the frame marked for repainting.
            if (!(w->style & WS_CHILD) && (w->style & WS_CAPTION) == WS_CAPTION) w->frame_pending = true;
            return TRUE;
        case WM_GETTEXT: {
            auto* buf = reinterpret_cast<char*>(lParam);
            if (!buf || wParam == 0) return 0;
            // The count in wParam includes the terminator: with 5, "Window" is copied as "Wind"
            // and 4 is returned. A count of 0 was turned away above, as subtracting 1 would wrap
            // around.
            size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
            std::memcpy(buf, w->text.data(), n);
            buf[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            return sys_command(hwnd, wParam);
        case WM_QUERYOPEN:
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_MOUSEACTIVATE:
            if (w->style & WS_CHILD) {
                // The parent is asked first, and its nonzero answer decides; if it passes the
                // message here too, the question climbs to the top-level window.
                if (LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
            }
            return MA_ACTIVATE;
        case WM_ACTIVATE:
            if (wParam != WA_INACTIVE) {
                HWND focus = GetFocus();
                // An active icon has no focus: its keys reach it as system
                // keys, not another window that had the focus before.
                if (focus != hwnd && !IsChild(hwnd, focus)) SetFocus((w->style & WS_MINIMIZE) ? 0 : hwnd);
            }
            return 0;
        case WM_WINDOWPOSCHANGED: {
            auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
            if (wp && !(wp->flags & SWP_NOSIZE)) {
                WPARAM type = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
                // WM_SIZE and WM_MOVE come from here, so a procedure that keeps
                // WM_WINDOWPOSCHANGED to itself does not get them from this code.
                SendMessage(hwnd, WM_SIZE, type,
                            MAKELONG(static_cast<WORD>(w->client.right - w->client.left),
                                     static_cast<WORD>(w->client.bottom - w->client.top)));
                // The WM_SIZE handler may have destroyed the window, and w is needed again for the
                // move.
                if (!(w = find_window(hwnd))) return 0;
            }
            if (wp && !(wp->flags & SWP_NOMOVE))
                SendMessage(hwnd, WM_MOVE, 0, MAKELONG(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
            return 0;
        }
        case WM_SETREDRAW:
            w->redraw_off = wParam == 0;
            return 0;
        case WM_CANCELMODE:
            // A capture held by another window is left alone.
            if (GetCapture() == hwnd) ReleaseCapture();
            return 0;
        case WM_CTLCOLOR: {
            HDC dc = static_cast<HDC>(wParam);
            int type = HIWORD(lParam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            // The returned brush is what the control paints its background with; scroll bars get
            // their own colour.
            if (type == CTLCOLOR_SCROLLBAR) {
                SetBkColor(dc, GetSysColor(COLOR_WINDOW));
                return sys_color_brush(COLOR_SCROLLBAR);
            }
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return sys_color_brush(COLOR_WINDOW);
        }
        case WM_SYSKEYDOWN:
            // Alt+F4 closes the top-level window, also when a child has the focus.
            if (wParam == VK_F4) {
                // Each child hands the key to its parent until a top-level window turns it into
                // SC_CLOSE.
                if (w->style & WS_CHILD) return SendMessage(w->parent, WM_SYSKEYDOWN, wParam, lParam);
                SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        case WM_NCLBUTTONDBLCLK:
            // A double click on the caption of a window that is not minimised has no effect here.
            if (wParam == HTCAPTION && (w->style & WS_MINIMIZE)) SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, lParam);
            else if (wParam == HTSYSMENU) SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
            return 0;
        case WM_QUERYDRAGICON:
            return w->cls->wc.hIcon;
        case WM_GETDLGCODE:
        case WM_SHOWWINDOW:
        case WM_GETMINMAXINFO:
        default:
            return 0;
    }
}
