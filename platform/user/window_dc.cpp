// GetDC, GetWindowDC and ReleaseDC: device contexts of windows, placed on
// the screen by the window tree and handed to GDI to draw through.
#include "user/window_dc.h"

#include <unordered_map>
#include <utility>

#include "gdi/dc.h"
#include "kernel/component.h"
#include "kernel/ownership.h"
#include "user/window.h"

namespace vtl::platform {
namespace {

// Windows of classes with CS_OWNDC keep one DC for their lifetime.
std::unordered_map<HWND, std::pair<const Window*, HDC>> g_own;

// Where a window DC lies and what of it shows, as the window tree stands now.
void place_window_dc(DeviceContext* dc) {
    Window* w = find_window(dc->hwnd);
    if (!w) {
        set_dc_placement(dc, dc->origin, Region());
        return;
    }
    RECT r = dc->kind == DcKind::Client ? client_rect_on_screen(w) : window_rect_on_screen(w);
    POINT origin{r.left, r.top};
    Region visible = window_visible_region(dc->hwnd, dc->kind == DcKind::Client);
    if (dc->paint_region) {
        Region p = *dc->paint_region;
        p.offset(origin.x, origin.y);
        visible.intersect(p);
    }
    set_dc_placement(dc, origin, std::move(visible));
}

ComponentRegistration g_component(
    kOrderUser + 10, "window DCs",
    [] {
        g_own.clear();
        set_window_dc_placer(place_window_dc);
    },
    [] {
        g_own.clear();
        set_window_dc_placer(nullptr);
    });

// The own DC of a window, when it still has it.
DeviceContext* own_dc(HWND hwnd, const Window* w) {
    auto it = g_own.find(hwnd);
    if (it == g_own.end() || it->second.first != w) return nullptr;
    DeviceContext* dc = dc_of(it->second.second);
    return dc && dc->own && dc->hwnd == hwnd ? dc : nullptr;
}

DeviceContext* window_dc(HWND hwnd, DcKind kind) {
    if (!hwnd) return new_dc(DcKind::Screen, 0);
    Window* w = find_window(hwnd);
    if (!w) return nullptr;
    DeviceContext* dc = nullptr;
    bool own = kind == DcKind::Client && w->cls && (w->cls->wc.style & (CS_OWNDC | CS_CLASSDC));
    if (own) {
        dc = own_dc(hwnd, w);
        if (!dc) {
            dc = new_dc(kind, hwnd);
            if (dc) {
                dc->own = true;
                g_own[hwnd] = {w, dc->handle};
            }
        }
    } else {
        dc = new_dc(kind, hwnd);
    }
    if (dc) {
        // An own DC handed out again no longer keeps the last paint's clip.
        dc->paint_region.reset();
        place_window_dc(dc);
    }
    // A window that does not clip its children paints over them in
    // BeginPaint; they paint again after it.
    if (kind == DcKind::Client && w->painting && !(w->style & WS_CLIPCHILDREN))
        for (HWND c : w->children)
            if (Window* child = find_window(c); child && (child->style & WS_VISIBLE))
                invalidate_window(child, nullptr, true, true, true);
    return dc;
}

}  // namespace

HDC paint_dc(HWND hwnd, const Region& paint) {
    HDC hdc = GetDC(hwnd);
    DeviceContext* dc = dc_of(hdc);
    if (dc && hwnd) {
        dc->paint_region = paint;
        place_window_dc(dc);
    }
    return hdc;
}

}  // namespace vtl::platform

using namespace vtl::platform;

HDC WINAPI GetDC(HWND hwnd) {
    VTL_OWNED_BY_CALLER();
    DeviceContext* dc = window_dc(hwnd, DcKind::Client);
    return dc ? dc->handle : 0;
}

HDC WINAPI GetWindowDC(HWND hwnd) {
    VTL_OWNED_BY_CALLER();
    DeviceContext* dc = window_dc(hwnd, DcKind::Window);
    return dc ? dc->handle : 0;
}

int WINAPI ReleaseDC(HWND, HDC hdc) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc || dc->kind == DcKind::Memory || dc->kind == DcKind::Info) return 0;
    if (!dc->own) {
        forget_dc(dc);
    } else if (dc->paint_region) {
        dc->paint_region.reset();
        place_window_dc(dc);
    }
    return 1;
}
