// The screen as the host sees it: bringing it up to date, its pixels, the
// cursor over it, and screenshots.
#include <algorithm>

#include "gdi/icons.h"
#include "gdi/system_images.h"
#include "kernel/machine.h"
#include "screen/desktop.h"
#include "screen/png_file.h"
#include "user/window.h"

namespace vtl::host {

using namespace vtl::platform;

void update_screen() {
    if (!machine_booted()) return;
    Task* self = current_task();
    if (!self || !self->is_host) return;
    std::vector<HWND> tops = desktop_window()->children;
    for (HWND h : tops)
        if (Window* w = find_window(h); w && (w->task == self || !w->task)) UpdateWindow(h);
    refresh_icon_titles();
    Window* d = desktop_window();
    if (d && (d->update_pending || d->internal_paint)) send_message(d->handle, WM_PAINT, 0, 0);
}

const std::uint32_t* framebuffer(int& width, int& height) {
    if (!machine_booted()) {
        width = height = 0;
        return nullptr;
    }
    update_screen();
    Surface& s = screen_surface();
    width = s.width;
    height = s.height;
    return s.pixels.data();
}

std::uint64_t frame_serial() { return machine_booted() ? screen_surface().serial : 0; }

bool save_screenshot(const std::string& png_path, HWND window) {
    if (!machine_booted()) return false;
    update_screen();
    Surface& s = screen_surface();
    RECT r = s.bounds();
    if (window) {
        Window* w = find_window(window);
        if (!w) return false;
        RECT wr = window_rect_on_screen(w);
        if (!IntersectRect(&r, &wr, &r)) return false;
    }
    return write_png(png_path, s.row(r.top) + r.left, r.right - r.left, r.bottom - r.top, s.width);
}

bool cursor_image(CursorImage& out) {
    if (!machine_booted()) return false;
    // The show count: ShowCursor tells it as it changes it.
    int shown = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    HCURSOR current = GetCursor();
    if (shown < 0 || !current) return false;
    IconObject arrow;
    const IconObject* c = icon_object(current);
    // Cursors without an image of their own show as the arrow.
    if (!c && make_system_cursor(32512, arrow)) c = &arrow;
    if (!c) return false;
    out.width = c->image.width;
    out.height = c->image.height;
    out.hot_x = c->hot_x;
    out.hot_y = c->hot_y;
    out.and_mask = c->mask.pixels;
    out.xor_mask = c->image.pixels;
    return true;
}

}  // namespace vtl::host
