// Update regions and the delivery of WM_NCPAINT, WM_ERASEBKGND and WM_PAINT.
// A window's update region is a region: parts invalidated apart stay apart,
// and BeginPaint's DC draws inside them only.
#include <algorithm>
#include <optional>

#include "gdi/gdi_internal.h"
#include "kernel/machine.h"
#include "user/input_internal.h"
#include "user/queue_sources.h"
#include "user/window.h"
#include "user/window_dc.h"
#include "kernel/ownership.h"

namespace vtl::platform {
namespace {

// Collects what has to be redrawn in each window and turns it into paint messages. Invalidation
// adds to the window's update region, sets its pending flags and wakes its task; paint_next then
// finds such a window when the task looks for a message, while UpdateWindow sends the messages
// directly. The region and flags stay set until BeginPaint or a validation clears them, so a
// handler that does neither is given WM_PAINT again. A handler may destroy its window, which is
// why paint_next, UpdateWindow and RedrawWindow look it up again by handle after sending.
RECT client_size_rect(const Window* w) {
    return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

// While redraw is off or the window is hidden the flags are kept, so what was invalidated
// meanwhile is painted later.
bool needs_paint(const Window* w) {
    return (w->update_pending || w->internal_paint || w->frame_pending) && !w->redraw_off && really_visible(w);
}

Window* first_needing_paint(const Task* t, const MessageFilter& f) {
    Window* found = nullptr;
    for_each_window([&](Window* w) {
        // The walk goes on after a match, so the test of found keeps the first one.
        if (!found && w->task == t && f.accepts_window(w->handle) && needs_paint(w)) found = w;
    });
    return found;
}

// A minimised window whose class has an icon is painted as that icon:
// it gets WM_PAINTICON and WM_ICONERASEBKGND instead of WM_PAINT and
// WM_ERASEBKGND.
bool shows_class_icon(const Window* w) { return (w->style & WS_MINIMIZE) && w->cls && w->cls->wc.hIcon; }

void send_ncpaint(Window* w) {
    if (!w->frame_pending) return;
    // Cleared before sending, so that a frame invalidated by the handler itself counts as a new
    // request.
    w->frame_pending = false;
    send_message(w->handle, WM_NCPAINT, 1, 0);
}

}  // namespace

void invalidate_window_region(Window* w, const Region* region, bool erase, bool frame, bool children) {
    if (!w) return;
    // Starts from the whole client area, which is what a null region means, and cuts it down to
    // the region given. In a client area 100 wide, a rectangle from 80 to 120 adds only 80 to 100.
    Region part(client_size_rect(w));
    if (region) part.intersect(*region);
    if (!part.empty()) {
        w->update.unite(part);
        w->update_pending = true;
        // Only ever set here: a later call without erase does not cancel an erase already asked
        // for.
        if (erase) w->erase_pending = true;
    }
    if (frame) w->frame_pending = true;
    if (w->task) wake(w->task);
    if (!children) return;
    for (HWND h : w->children) {
        Window* c = find_window(h);
        if (!c) continue;
        // Children are invalidated whole, whatever part of the parent was given.
        invalidate_window_region(c, nullptr, erase, frame, true);
    }
}

void invalidate_window(Window* w, const RECT* rect, bool erase, bool frame, bool children) {
    if (!rect) return invalidate_window_region(w, nullptr, erase, frame, children);
    Region r(*rect);
    invalidate_window_region(w, &r, erase, frame, children);
}

// w must not be null. While part of the region remains, the erase and internal paint requests
// stand; once it is empty, or with no region given, they go too. A pending frame is left alone.
void validate_window(Window* w, const Region* region) {
    if (region) {
        w->update.subtract(*region);
        if (!w->update.empty()) return;
    }
    w->update_pending = false;
    w->erase_pending = false;
    w->internal_paint = false;
    w->update.clear();
}

bool paint_pending(const Task* t, const MessageFilter& f) { return first_needing_paint(t, f) != nullptr; }

bool paint_next(Task* t, const MessageFilter& f, MSG& out) {
    // Each turn returns or uses up a pending frame. A window that needed only its frame gets
    // WM_NCPAINT here, and the search starts again for the next one.
    for (;;) {
        Window* w = first_needing_paint(t, f);
        if (!w) return false;
        HWND hwnd = w->handle;
        send_ncpaint(w);
        if (!(w = find_window(hwnd))) continue;
        // Nothing is cleared here, as the message is made from the window's state and not taken
        // from a queue.
        if (w->update_pending || w->internal_paint) {
            out = MSG{hwnd, shows_class_icon(w) ? static_cast<UINT>(WM_PAINTICON) : WM_PAINT, 0, 0, clock_now(),
                      cursor_position()};
            return true;
        }
    }
}

}  // namespace vtl::platform

using namespace vtl::platform;

void WINAPI InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
    // Without a window, rect is ignored: the windows walked are invalidated whole with their
    // frames, then the desktop without one.
    if (!hwnd) {
        for_each_window([&](Window* w) { invalidate_window(w, nullptr, erase, true, false); });
        invalidate_window(desktop_window(), nullptr, erase, false, false);
        return;
    }
    invalidate_window(find_window(hwnd), rect, erase, false, false);
}

void WINAPI InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    const Region* r = region_of(rgn);
    if (!hwnd || !r) return InvalidateRect(hwnd, nullptr, erase);
    invalidate_window_region(find_window(hwnd), r, erase, false, false);
}

void WINAPI ValidateRect(HWND hwnd, LPCRECT rect) {
    Window* w = find_window(hwnd);
    if (!w) return;
    if (!rect) return validate_window(w, nullptr);
    Region r(*rect);
    validate_window(w, &r);
}

void WINAPI ValidateRgn(HWND hwnd, HRGN rgn) {
    Window* w = find_window(hwnd);
    // A handle that yields no region validates the whole window.
    if (w) validate_window(w, region_of(rgn));
}

void WINAPI UpdateWindow(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w || !really_visible(w)) return;
    if (w->frame_pending) {
        w->frame_pending = false;
        send_message(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = find_window(hwnd))) return;
    }
    // Redraw being off holds back only this window's paint message; its frame and its children are
    // still dealt with.
    if ((w->update_pending || w->internal_paint) && !w->redraw_off) {
        send_message(hwnd, shows_class_icon(w) ? static_cast<UINT>(WM_PAINTICON) : WM_PAINT, 0, 0);
        if (!(w = find_window(hwnd))) return;
    }
    // A copy, because the handlers called on the way may create or destroy children.
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) UpdateWindow(k);
}

BOOL WINAPI RedrawWindow(HWND hwnd, LPCRECT rect, HRGN rgn, UINT flags) {
    Window* w = hwnd ? find_window(hwnd) : desktop_window();
    if (!w) return FALSE;
    bool children = (flags & RDW_ALLCHILDREN) != 0;
    // A region given wins over a rectangle given.
    std::optional<Region> part;
    if (const Region* r = region_of(rgn)) part = *r;
    else if (rect) part = Region(*rect);
    const Region* where = part ? &*part : nullptr;
    if (flags & RDW_INVALIDATE)
        invalidate_window_region(w, where, (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0, children);
    if (flags & RDW_INTERNALPAINT) w->internal_paint = true;
    // Comes after the invalidation, so a call with both flags ends with the area validated.
    if (flags & RDW_VALIDATE) {
        validate_window(w, where);
        if (flags & RDW_NOFRAME) w->frame_pending = false;
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        HWND h = w->handle;
        if (w->frame_pending) {
            w->frame_pending = false;
            send_message(h, WM_NCPAINT, 1, 0);
        }
        if ((w = find_window(h)) && (flags & RDW_UPDATENOW)) UpdateWindow(h);
    }
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* w = find_window(hwnd);
    if (!w) return FALSE;
    // The bounding box of the region: parts at (0,0)-(10,10) and (50,50)-(60,60) give
    // (0,0)-(60,60).
    if (rect) *rect = w->update_pending ? w->update.bounds() : RECT{};
    if (erase && w->erase_pending && w->update_pending) {
        // With the flag cleared, a BeginPaint that follows does not erase a second time.
        w->erase_pending = false;
        HDC dc = GetDC(hwnd);
        send_message(hwnd, WM_ERASEBKGND, dc, 0);
        ReleaseDC(hwnd, dc);
    }
    return w->update_pending ? TRUE : FALSE;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    VTL_OWNED_BY_CALLER();
    Window* w = find_window(hwnd);
    if (!w || !ps) return 0;
    *ps = PAINTSTRUCT{};
    if (w->frame_pending) {
        w->frame_pending = false;
        send_message(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = find_window(hwnd))) return 0;
    }
    // The region and the erase flag are copied before they are cleared, and cleared before the
    // erase message is sent, so anything invalidated while painting leads to another WM_PAINT.
    Region update = w->update_pending ? w->update : Region();
    ps->rcPaint = update.bounds();
    bool erase = w->erase_pending;
    w->update_pending = false;
    w->internal_paint = false;
    w->erase_pending = false;
    w->update.clear();
    w->painting = true;
    caret_suspend(hwnd);
    // The DC draws only inside the update region.
    HDC dc = paint_dc(hwnd, update);
    ps->hdc = dc;
    ps->fErase = TRUE;
    UINT erase_msg = shows_class_icon(w) ? WM_ICONERASEBKGND : WM_ERASEBKGND;
    if (erase) ps->fErase = send_message(hwnd, erase_msg, dc, 0) ? FALSE : TRUE;
    return dc;
}

void WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (Window* w = find_window(hwnd)) w->painting = false;
    // The DC is released even if the window was destroyed during painting.
    if (ps) ReleaseDC(hwnd, ps->hdc);
    caret_resume(hwnd);
}

BOOL WINAPI LockWindowUpdate(HWND) { return TRUE; }

int WINAPI GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    Window* w = find_window(hwnd);
    Region* out = region_of(rgn);
    if (!w || !out) return ERROR;
    *out = w->update_pending ? w->update : Region();
    RECT ignored;
    // Called only for its erase step, after the region has been copied out, since that step sends
    // a message that may change it.
    GetUpdateRect(hwnd, &ignored, erase);
    return out->kind();
}
