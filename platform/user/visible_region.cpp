// What of a window shows on the screen: its rectangle within its ancestors'
// client areas, without the windows above it (top-level windows always
// clip each other; child windows clip their siblings above them when they
// have WS_CLIPSIBLINGS), and without its children when it has
// WS_CLIPCHILDREN.
#include "user/window_dc.h"

#include "gdi/objects.h"
#include "user/window.h"

namespace vtl::platform {
namespace {

bool hidden_by_an_icon(const Window* w) {
    for (const Window* p = find_window(w->parent); p && p->handle != desktop_hwnd(); p = find_window(p->parent))
        if (p->style & WS_MINIMIZE) return true;
    return false;
}

void subtract_visible(Region& vis, const Window* w) {
    if (w && (w->style & WS_VISIBLE)) vis.subtract(window_rect_on_screen(w));
}

}  // namespace

Region window_visible_region(HWND hwnd, bool client_only) {
    const Window* w = find_window(hwnd);
    if (!w || !really_visible(w) || hidden_by_an_icon(w)) return Region();
    Region vis(client_only ? client_rect_on_screen(w) : window_rect_on_screen(w));
    vis.intersect(screen_surface().bounds());
    if ((w->style & WS_CLIPCHILDREN) && !(w->style & WS_MINIMIZE))
        for (HWND c : w->children) subtract_visible(vis, find_window(c));
    for (const Window* cur = w; cur && cur->handle != desktop_hwnd();) {
        const Window* parent = find_window(cur->parent);
        if (!parent) break;
        if (parent->handle != desktop_hwnd()) vis.intersect(client_rect_on_screen(parent));
        bool clips_siblings = parent->handle == desktop_hwnd() || (cur->style & WS_CLIPSIBLINGS);
        if (clips_siblings) {
            for (HWND s : parent->children) {
                if (s == cur->handle) break;
                subtract_visible(vis, find_window(s));
            }
        }
        if (vis.empty()) break;
        cur = parent;
    }
    return vis;
}

}  // namespace vtl::platform
