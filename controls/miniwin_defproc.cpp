// The default processing of mini windows: the thin caption and the menu
// box in the non-client area, their hit tests, and the size limits.
#include "controls/miniwin_record.h"

using namespace vtl::controls;

// Lays out, hit-tests and sizes a mini window for clients that pass their messages on.
// WM_NCCALCSIZE computes the box and caption rectangles into the record, and the hit test and
// painting read them from there. Messages not handled here go to DefWindowProc, and a window
// without a record gets plain answers.
LRESULT WINAPI MINIWIN_DEFPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    MiniRecord* m = mini_of(hwnd);
    switch (msg) {
        case WM_NCCALCSIZE: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            // Kept because DefWindowProc shrinks the rectangle in place; the difference gives the
            // border's thickness. The cast also holds when wParam is true, since the structure
            // then passed begins with this rectangle.
            RECT window = r ? *r : RECT{};
            LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
            if (!m || !r) return result;
            int dx = r->left - window.left, dy = r->top - window.top;
            int h = m->caption_height;
            // With a border of 1 and a caption height of 10 the box spans 1 to 10 both ways. It is
            // one less than the caption's height, which leaves a row for the line below it.
            if (m->style & WS_SYSMENU) SetRect(&m->box, dx, dy, dx + h - 1, dy + h - 1);
            else SetRectEmpty(&m->box);
            if ((m->style & WS_CAPTION) == WS_CAPTION) {
                int left = (m->style & WS_SYSMENU) ? m->box.right : 0;
                SetRect(&m->caption, left, dy, dx + (r->right - r->left), dy + h);
                // Takes the caption's height away from the client area.
                r->top += h;
            } else {
                SetRectEmpty(&m->caption);
            }
            return result;
        }
        case WM_NCHITTEST: {
            if (!m) return 0;
            POINT p = MAKEPOINT(lParam);
            RECT w;
            GetWindowRect(hwnd, &w);
            // From screen to window coordinates, in which the record keeps its rectangles.
            p.x -= w.left;
            p.y -= w.top;
            if (PtInRect(&m->box, p)) return HTSYSMENU;
            if (PtInRect(&m->caption, p)) return HTCAPTION;
            // Only a sizing frame needs the system's own test for its edges; otherwise all that is
            // left counts as client area.
            if (m->style & WS_THICKFRAME) return DefWindowProc(hwnd, msg, wParam, lParam);
            return HTCLIENT;
        }
        case WM_NCPAINT:
            if (m) paint_mini_frame(hwnd, m);
            return 0;
        case WM_SYSCOLORCHANGE:
            if (m) paint_mini_frame(hwnd, m);
            return 0;
        case WM_MOUSEACTIVATE:
            return m && (m->flags & MWF_NOACTIVATE) ? MA_NOACTIVATE : MA_ACTIVATE;
        case WM_GETMINMAXINFO: {
            auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
            if (mmi) mmi->ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            return 0;
        }
        case WM_WINDOWPOSCHANGING: {
            auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
            if (wp) {
                // On a screen 640 wide a requested width of 800 becomes 640; the position is left
                // alone.
                if (wp->cx >= GetSystemMetrics(SM_CXSCREEN)) wp->cx = GetSystemMetrics(SM_CXSCREEN);
                if (wp->cy >= GetSystemMetrics(SM_CYSCREEN)) wp->cy = GetSystemMetrics(SM_CYSCREEN);
            }
            return 0;
        }
        case WM_NCLBUTTONDOWN:
            if (m) mini_button_down(hwnd, m, wParam, lParam);
            return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
