// Positions, sizes, Z order and the visible, enabled, minimised and
// maximised states of windows.
#include <algorithm>

#include "gdi/gdi_internal.h"
#include "kernel/machine.h"
#include "user/hooks.h"
#include "user/user_internal.h"

namespace vtl::platform {
namespace {

// A null parent means the rectangle is already in screen coordinates. For a child, the parent's
// client origin is added: left 10 in a parent whose client area starts at x = 100 becomes 110.
RECT to_screen(const Window* parent, RECT r) {
    if (!parent) return r;
    RECT pc = client_rect_on_screen(parent);
    OffsetRect(&r, pc.left, pc.top);
    return r;
}

bool is_topmost(const Window* w) { return (w->exstyle & WS_EX_TOPMOST) != 0; }

bool owned_by(const Window* c, HWND owner) {
    for (const Window* o = find_window(c->owner); o; o = find_window(o->owner))
        if (o->handle == owner) return true;
    return false;
}

// A window brought to the top keeps the windows it owns in front of it,
// in the order they had, as Windows does.
void keep_owned_in_front(std::vector<HWND>& c, const Window* w) {
    std::vector<HWND> owned;
    for (HWND h : c)
        if (Window* o = find_window(h); o && !is_topmost(o) && owned_by(o, w->handle)) owned.push_back(h);
    if (owned.empty()) return;
    c.erase(std::remove_if(c.begin(), c.end(), [&](HWND h) { return std::find(owned.begin(), owned.end(), h) != owned.end(); }),
            c.end());
    c.insert(std::find(c.begin(), c.end(), w->handle), owned.begin(), owned.end());
}

void reorder(Window* w, HWND after) {
    Window* p = find_window(w->parent);
    if (!p) return;
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), w->handle), c.end());
    auto first_non_topmost = [&] {
        auto it = c.begin();
        while (it != c.end() && is_topmost(find_window(*it))) ++it;
        return it;
    };
    if (after == HWND_TOPMOST) {
        if (is_top_level(w)) w->exstyle |= WS_EX_TOPMOST;
        c.insert(c.begin(), w->handle);
    } else if (after == HWND_NOTOPMOST) {
        w->exstyle &= ~WS_EX_TOPMOST;
        c.insert(first_non_topmost(), w->handle);
    } else if (after == HWND_TOP) {
        c.insert(is_top_level(w) && !is_topmost(w) ? first_non_topmost() : c.begin(), w->handle);
        if (is_top_level(w)) keep_owned_in_front(c, w);
    } else if (after == HWND_BOTTOM) {
        c.push_back(w->handle);
    } else {
        auto it = std::find(c.begin(), c.end(), after);
        if (it == c.end()) c.insert(c.begin(), w->handle);
        else c.insert(it + 1, w->handle);
    }
}

// The parts of the parent (and, on the desktop, of other windows) that a
// window uncovered by moving or hiding need painting again.
void invalidate_uncovered(Window* w, const RECT& old_rect) {
    Window* p = find_window(w->parent);
    if (!p) return;
    RECT pr = old_rect;
    invalidate_window(p, &pr, true, false, false);
    // Siblings are compared in screen coordinates, and each overlap is then shifted into that
    // sibling's own client coordinates for invalidate_window.
    RECT old_screen = to_screen(p, old_rect);
    for (HWND h : p->children) {
        Window* s = find_window(h);
        if (!s || s == w || !(s->style & WS_VISIBLE)) continue;
        RECT sr = window_rect_on_screen(s), both;
        if (!IntersectRect(&both, &sr, &old_screen)) continue;
        RECT sc = client_rect_on_screen(s);
        OffsetRect(&both, -sc.left, -sc.top);
        invalidate_window(s, &both, true, true, true);
    }
}

int icon_slots_used(const Window* except, std::vector<int>& used) {
    int spacing = GetSystemMetrics(SM_CXICONSPACING);
    for (HWND h : desktop_window()->children) {
        Window* o = find_window(h);
        if (!o || o == except || !(o->style & WS_MINIMIZE)) continue;
        // Turns an icon's left edge back into its column, rounded to the nearest. With a spacing
        // of 75 and icons 32 wide, column 1 starts at 75 + 21 = 96, and (96 + 37) / 75 gives 1
        // again.
        used.push_back((o->rect.left + spacing / 2) / spacing);
    }
    return spacing;
}

}  // namespace

// Whether HWND_TOP would leave the window where it is.
bool on_top_already(const Window* w) {
    Window* p = find_window(w->parent);
    if (!p) return true;
    for (HWND h : p->children) {
        if (h == w->handle) return true;
        Window* s = find_window(h);
        // Topmost windows stay above a window that is not topmost.
        if (s && !(is_top_level(w) && !is_topmost(w) && is_topmost(s))) return false;
    }
    return true;
}

// Top-level windows and the desktop store screen coordinates; every other window is relative to
// its parent's client area.
RECT window_rect_on_screen(const Window* w) {
    if (!w) return RECT{};
    return to_screen(is_top_level(w) || w->handle == desktop_hwnd() ? nullptr : find_window(w->parent), w->rect);
}

RECT client_rect_on_screen(const Window* w) {
    if (!w) return RECT{};
    return to_screen(is_top_level(w) || w->handle == desktop_hwnd() ? nullptr : find_window(w->parent), w->client);
}

RECT frame_insets(DWORD style, DWORD exstyle, bool has_menu) {
    RECT in{};
    int b = 0;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this comparison picks a dialog frame
    // without the plain border bit. The kinds of border exclude each other, and the first match
    // sets one width for all four sides.
    if ((exstyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME)
        b = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_THICKFRAME)
        b = GetSystemMetrics(SM_CXFRAME);
    else if (style & WS_BORDER)
        b = GetSystemMetrics(SM_CXBORDER);
    in.left = in.right = in.top = in.bottom = b;
    // The caption adds one row less than SM_CYCAPTION: with a border of 1 and a caption metric of
    // 20, the top inset is 20.
    if ((style & WS_CAPTION) == WS_CAPTION) in.top += GetSystemMetrics(SM_CYCAPTION) - 1;
    if (has_menu) in.top += GetSystemMetrics(SM_CYMENU);
    if (style & WS_VSCROLL) in.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) in.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return in;
}

MINMAXINFO default_min_max_info(const Window* w) {
    auto& cfg = machine_config();
    // Scroll bars are masked out because they would widen only the right side, while the sums
    // below take the left and right insets as plain border widths.
    RECT in = frame_insets(w->style & ~(WS_VSCROLL | WS_HSCROLL), w->exstyle, false);
    MINMAXINFO m{};
    // A maximised window pushes its border off the screen. With a border of 4 on a 640 by 480
    // screen it measures 648 by 488 and sits at (-4, -4). The side insets serve for the height
    // too, since the top one includes the caption.
    m.ptMaxSize = POINT{cfg.screen_width + in.left + in.right, cfg.screen_height + in.left + in.right};
    m.ptMaxPosition = POINT{-in.left, -in.left};
    m.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    m.ptMaxTrackSize = POINT{cfg.screen_width + 2 * in.left, cfg.screen_height + 2 * in.left};
    return m;
}

RECT icon_rect_for(const Window* w) {
    std::vector<int> used;
    icon_slots_used(w, used);
    int slot = 0;
    while (std::find(used.begin(), used.end(), slot) != used.end()) ++slot;
    return icon_slot_rect(slot);
}

RECT icon_slot_rect(int slot) {
    int spacing = GetSystemMetrics(SM_CXICONSPACING);
    int per_row = std::max(1, machine_config().screen_width / spacing);
    int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    int x = (slot % per_row) * spacing + (spacing - cx) / 2;
    int y = machine_config().screen_height - (slot / per_row + 1) * GetSystemMetrics(SM_CYICONSPACING) + 4;
    return RECT{x, y, x + cx, y + cy};
}

// WM_NCCALCSIZE receives the window rectangle and turns it into the client rectangle, both in the
// parent's coordinates. Its handler may destroy the window, so callers must look up their own
// pointer again afterwards.
void recalc_client(Window* w) {
    RECT r = w->rect;
    send_message(w->handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    if (!(w = find_window(w->handle))) return;
    // A frame larger than the window would turn the client area inside out; it is collapsed to
    // zero size instead.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    w->client = r;
}

void send_size_and_move(Window* w) {
    HWND h = w->handle;
    // The minimised bit is tested first, so it decides the type if both state bits are set.
    WPARAM type = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    send_message(h, WM_SIZE, type,
                 MAKELONG(static_cast<WORD>(w->client.right - w->client.left), static_cast<WORD>(w->client.bottom - w->client.top)));
    if (!(w = find_window(h))) return;
    send_message(h, WM_MOVE, 0, MAKELONG(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
}

void set_window_pos(Window* w, HWND after, int x, int y, int cx, int cy, UINT flags) {
    HWND hwnd = w->handle;
    bool was_visible = (w->style & WS_VISIBLE) != 0;
    if (flags & SWP_NOMOVE) {
        x = w->rect.left;
        y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        cx = w->rect.right - w->rect.left;
        cy = w->rect.bottom - w->rect.top;
    }
    if (cx < 0) cx = 0;
    if (cy < 0) cy = 0;
    WINDOWPOS wp{hwnd, after, x, y, cx, cy, flags};
    send_message(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = find_window(hwnd))) return;
    flags = wp.flags;
    RECT old = w->rect;
    RECT target{wp.x, wp.y, wp.x + std::max(wp.cx, 0), wp.y + std::max(wp.cy, 0)};
    if (flags & SWP_NOMOVE) OffsetRect(&target, old.left - target.left, old.top - target.top);
    if (flags & SWP_NOSIZE) {
        target.right = target.left + (old.right - old.left);
        target.bottom = target.top + (old.bottom - old.top);
    }
    bool moved = target.left != old.left || target.top != old.top;
    bool sized = (target.right - target.left) != (old.right - old.left) || (target.bottom - target.top) != (old.bottom - old.top);
    RECT old_client = w->client;
    w->rect = target;
    if (moved || sized || (flags & SWP_FRAMECHANGED)) {
        recalc_client(w);
        if (!(w = find_window(hwnd))) return;
    }
    bool showing = (flags & SWP_SHOWWINDOW) && !was_visible;
    bool hiding = (flags & SWP_HIDEWINDOW) && was_visible;
    bool activating = is_top_level(w) && !hiding && !(flags & SWP_NOACTIVATE) &&
                      ((w->style & WS_VISIBLE) || showing) && !(w->style & WS_DISABLED);
    // The window to be activated comes to the top here, not in a
    // SetWindowPos of its own inside this one.
    bool to_top = (flags & SWP_NOZORDER) && activating && hwnd != GetActiveWindow() && !on_top_already(w);
    bool restacked = false;
    if (!(flags & SWP_NOZORDER) || to_top) {
        Window* p = find_window(w->parent);
        std::vector<HWND> before = p ? p->children : std::vector<HWND>{};
        reorder(w, to_top ? HWND_TOP : wp.hwndInsertAfter);
        if (to_top) flags &= ~SWP_NOZORDER;
        restacked = p && before != p->children;
    }
    if (showing) {
        w->style |= WS_VISIBLE;
        w->ever_shown = true;
    }
    if (hiding) w->style &= ~WS_VISIBLE;
    if (!(flags & SWP_NOREDRAW)) {
        bool client_changed = (old_client.right - old_client.left) != (w->client.right - w->client.left) ||
                              (old_client.bottom - old_client.top) != (w->client.bottom - w->client.top);
        if ((w->style & WS_VISIBLE) && (showing || moved || sized || client_changed || (flags & SWP_FRAMECHANGED)))
            invalidate_window(w, nullptr, true, true, true);
        if (hiding || moved || sized) invalidate_uncovered(w, old);
        // A window raised shows what others covered; one lowered uncovers
        // what it covered of them.
        if (restacked && was_visible && !hiding && !moved && !sized) {
            invalidate_window(w, nullptr, true, true, true);
            invalidate_uncovered(w, w->rect);
        }
    }
    // Device contexts held across the change recompute what shows.
    if (moved || sized || showing || hiding || !(flags & SWP_NOZORDER)) note_windows_changed();
    WINDOWPOS done{hwnd, wp.hwndInsertAfter, w->rect.left, w->rect.top, w->rect.right - w->rect.left,
                   w->rect.bottom - w->rect.top, flags};
    if (!moved && !(flags & SWP_FRAMECHANGED)) done.flags |= SWP_NOMOVE;
    if (!sized && !(flags & SWP_FRAMECHANGED)) done.flags |= SWP_NOSIZE;
    // A window shown (or placed) with activation becomes active inside this
    // call: its WM_NCACTIVATE, WM_ACTIVATE and WM_SETFOCUS come before its
    // WM_WINDOWPOSCHANGED.
    if (activating) {
        activate_window(hwnd, false, false);
        if (!(w = find_window(hwnd))) return;
    }
    send_message(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    if (!(w = find_window(hwnd))) return;
    if (is_top_level(w) && hiding) activate_successor(w);
}

// One disabled ancestor is enough to block input, whereas IsWindowEnabled looks at the window's
// own bit alone.
bool window_enabled_for_input(const Window* w) {
    for (; w; w = (w->style & WS_CHILD) ? find_window(w->parent) : nullptr)
        if (w->style & WS_DISABLED) return false;
    return true;
}

}  // namespace vtl::platform

using namespace vtl::platform;

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = find_window(hwnd);
    if (!w || hwnd == desktop_hwnd()) return FALSE;
    set_window_pos(w, insertAfter, x, y, cx, cy, flags);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
    return SetWindowPos(hwnd, 0, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI BringWindowToTop(HWND hwnd) {
    // SWP_NOACTIVATE is left out, so a visible, enabled top-level window is activated as well as
    // raised.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    if (!rect) return;
    *rect = window_rect_on_screen(find_window(hwnd));
}

void WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    if (!rect) return;
    Window* w = find_window(hwnd);
    *rect = w ? RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top} : RECT{};
}

void WINAPI ClientToScreen(HWND hwnd, LPPOINT pt) {
    Window* w = find_window(hwnd);
    if (!w || !pt) return;
    RECT c = client_rect_on_screen(w);
    pt->x += c.left;
    pt->y += c.top;
}

void WINAPI ScreenToClient(HWND hwnd, LPPOINT pt) {
    Window* w = find_window(hwnd);
    if (!w || !pt) return;
    RECT c = client_rect_on_screen(w);
    pt->x -= c.left;
    pt->y -= c.top;
}

void WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    if (!points) return;
    // A 0 handle stands for the screen and gives a zero offset. From a client origin of (100, 50)
    // to one of (30, 20), the point (5, 5) becomes (75, 35).
    RECT a = from ? client_rect_on_screen(find_window(from)) : RECT{};
    RECT b = to ? client_rect_on_screen(find_window(to)) : RECT{};
    for (UINT i = 0; i < count; ++i) {
        points[i].x += a.left - b.left;
        points[i].y += a.top - b.top;
    }
}

namespace {
// Expects a point inside the window's outer rectangle. A point on its frame belongs to the window
// itself; inside the client area, the first visible child in Z order that contains the point is
// searched in turn.
HWND deepest_at(Window* w, POINT pt, bool skip_disabled_children) {
    RECT c = client_rect_on_screen(w);
    if (!PtInRect(&c, pt)) return w->handle;
    for (HWND h : w->children) {
        Window* k = find_window(h);
        if (!k || !(k->style & WS_VISIBLE)) continue;
        RECT r = window_rect_on_screen(k);
        if (!PtInRect(&r, pt)) continue;
        // A disabled child gives the point to its parent, and siblings lying beneath it are not
        // tried.
        if (skip_disabled_children && (k->style & WS_DISABLED)) return w->handle;
        return deepest_at(k, pt, skip_disabled_children);
    }
    return w->handle;
}
}  // namespace

HWND WINAPI WindowFromPoint(POINT pt) {
    Window* d = desktop_window();
    if (!d) return 0;
    for (HWND h : d->children) {
        Window* w = find_window(h);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        RECT r = window_rect_on_screen(w);
        // Disabled children are skipped, but a disabled top-level window can still be the result.
        if (PtInRect(&r, pt)) return deepest_at(w, pt, true);
    }
    return d->handle;
}

// The point is in the parent's client coordinates. Unlike WindowFromPoint, this looks one level
// deep and also finds hidden and disabled children.
HWND WINAPI ChildWindowFromPoint(HWND parent, POINT pt) {
    Window* p = find_window(parent);
    if (!p) return 0;
    RECT pc{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    if (!PtInRect(&pc, pt)) return 0;
    POINT s = pt;
    ClientToScreen(parent, &s);
    for (HWND h : p->children) {
        Window* k = find_window(h);
        if (!k) continue;
        RECT r = window_rect_on_screen(k);
        if (PtInRect(&r, s)) return h;
    }
    return parent;
}

void WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return;
    // The scroll bar bits are masked out, so a caller whose window has scroll bars must add their
    // sizes itself.
    RECT in = frame_insets(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle, menu != 0);
    rect->left -= in.left;
    rect->top -= in.top;
    rect->right += in.right;
    rect->bottom += in.bottom;
}

void WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { AdjustWindowRectEx(rect, style, menu, 0); }

BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
    Window* w = find_window(hwnd);
    if (!w || hwnd == desktop_hwnd()) return FALSE;
    bool was_visible = (w->style & WS_VISIBLE) != 0;
    bool child = (w->style & WS_CHILD) != 0;
    UINT flags = SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;
    if (cmd == SW_HIDE) {
        if (!was_visible) return FALSE;
        send_message(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if (!(w = find_window(hwnd))) return TRUE;
        set_window_pos(w, 0, 0, 0, 0, 0, flags | SWP_HIDEWINDOW | SWP_NOACTIVATE);
        return TRUE;
    }
    RECT target = w->rect;
    bool activate = !child;
    bool resize = false;
    switch (cmd) {
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
            if (!(w->style & WS_MINIMIZE)) {
                if (call_hooks(WH_CBT, HCBT_MINMAX, hwnd, cmd)) return was_visible;
                if (!(w = find_window(hwnd))) return was_visible;
                if (!(w->style & WS_MAXIMIZE)) w->normal = w->rect;
                w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
                target = icon_rect_for(w);
                resize = true;
            }
            activate = cmd == SW_SHOWMINIMIZED && !child;
            break;
        case SW_SHOWMAXIMIZED:
            if (!(w->style & WS_MAXIMIZE)) {
                if (!(w->style & WS_MINIMIZE)) w->normal = w->rect;
                MINMAXINFO mmi = default_min_max_info(w);
                send_message(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
                if (!(w = find_window(hwnd))) return was_visible;
                w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
                target = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                              mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
                resize = true;
            }
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
        case SW_SHOWNOACTIVATE:
            if (w->style & WS_MINIMIZE) {
                // Opening an icon asks the window first.
                if (!send_message(hwnd, WM_QUERYOPEN, 0, 0)) {
                    if (!(w = find_window(hwnd))) return was_visible;
                    break;
                }
                if (!(w = find_window(hwnd))) return was_visible;
                w->style &= ~WS_MINIMIZE;
                target = w->normal;
                resize = true;
            } else if (w->style & WS_MAXIMIZE) {
                w->style &= ~WS_MAXIMIZE;
                target = w->normal;
                resize = true;
            }
            activate = cmd != SW_SHOWNOACTIVATE && !child;
            break;
        case SW_SHOWNA:
            activate = false;
            break;
        case SW_SHOW:
        default:
            break;
    }
    if (!was_visible) {
        send_message(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = find_window(hwnd))) return was_visible;
    }
    if (resize) flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    if (!activate) flags |= SWP_NOACTIVATE;
    else flags &= ~SWP_NOZORDER;
    // A top-level window minimised without being activated goes below the
    // others, so that the windows in front keep covering the icons.
    HWND after = HWND_TOP;
    if (resize && !child && !activate && (w->style & WS_MINIMIZE)) {
        after = HWND_BOTTOM;
        flags &= ~SWP_NOZORDER;
    }
    set_window_pos(w, after, target.left, target.top, target.right - target.left, target.bottom - target.top,
                   flags | SWP_SHOWWINDOW | (resize ? SWP_FRAMECHANGED : 0));
    if (cmd == SW_MINIMIZE)
        if ((w = find_window(hwnd))) activate_successor(w);
    return was_visible;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) { return really_visible(find_window(hwnd)) ? TRUE : FALSE; }

// Returns whether the window was disabled before. WM_ENABLE goes out only on a real change, after
// the style bit is set, so a handler sees the new state.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = find_window(hwnd);
    if (!w) return FALSE;
    bool was_disabled = (w->style & WS_DISABLED) != 0;
    if (enable && was_disabled) {
        w->style &= ~WS_DISABLED;
        send_message(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !was_disabled) {
        w->style |= WS_DISABLED;
        HWND cap = GetCapture();
        // A window being disabled must let go of the mouse and the keyboard, including when one of
        // its descendants holds them. These messages may destroy it, hence the check before
        // WM_ENABLE.
        if (cap && (cap == hwnd || IsChild(hwnd, cap))) send_message(cap, WM_CANCELMODE, 0, 0);
        HWND focus = GetFocus();
        if (focus && (focus == hwnd || IsChild(hwnd, focus))) SetFocus(0);
        if (IsWindow(hwnd)) send_message(hwnd, WM_ENABLE, FALSE, 0);
    }
    return was_disabled ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    Window* w = find_window(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL WINAPI IsIconic(HWND hwnd) {
    Window* w = find_window(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL WINAPI IsZoomed(HWND hwnd) {
    Window* w = find_window(hwnd);
    return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL WINAPI OpenIcon(HWND hwnd) {
    if (!IsIconic(hwnd)) return FALSE;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    return TRUE;
}

// Minimises the window; it does not destroy it.
BOOL WINAPI CloseWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    ShowWindow(hwnd, SW_MINIMIZE);
    return TRUE;
}
