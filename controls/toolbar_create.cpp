// The toolbar class, creating a toolbar from its button table, and freeing
// its record.
#include <cstring>

#include "controls/library_state.h"
#include "controls/toolbar_record.h"
#include "support/memory.h"

namespace vtl::controls {
namespace {

constexpr char kToolbarClass[] = "VTLToolBarClass";

bool g_registered = false;
HINSTANCE g_registered_instance = 0;
// The record of the toolbar being created until its window takes it at
// WM_NCCREATE; a creation that fails before then leaves it to its caller.
ToolbarRecord* g_pending = nullptr;

// The table ends at the first entry whose tip is null, so separators too need a tip that is not
// null; an empty one counts as an entry. A null table gives 0 buttons.
int count_entries(const TOOLBARBUTTON* table) {
    int n = 0;
    if (table)
        while (table[n].tip) ++n;
    return n;
}

void fill_buttons(ToolbarRecord* t, const TOOLBARBUTTON* table) {
    WORD image = 0;
    for (int i = 0; i < t->count; ++i) {
        ToolbarButton& b = t->buttons()[i];
        b.id = table[i].id;
        b.tip = vtl::support::pool_strdup(table[i].tip);
        b.separator = (table[i].flags & TBF_SEPARATOR) ? 1 : 0;
        b.dropdown = !b.separator && (table[i].flags & TBF_DROPDOWN) ? 1 : 0;
        b.enabled = 1;
        b.visible = 1;
        // Only plain buttons take an image from the strip: a button, its arrow, a separator and
        // another button give the two buttons images 0 and 1.
        if (!b.separator && !b.dropdown) b.image = image++;
    }
}

}  // namespace

void reset_toolbar_state() {
    g_registered = false;
    g_registered_instance = 0;
    g_pending = nullptr;
}

ToolbarRecord* toolbar_of(HWND hwnd) {
    if (!IsWindow(hwnd)) return nullptr;
    // One byte longer than the name needs: with 17 bytes a longer class name that starts the same
    // comes back as 16 characters, not cut to a matching 15.
    char name[sizeof kToolbarClass + 1];
    if (GetClassName(hwnd, name, sizeof name) != sizeof kToolbarClass - 1 || lstrcmpi(name, kToolbarClass) != 0)
        return nullptr;
    return reinterpret_cast<ToolbarRecord*>(GetWindowLong(hwnd, 0));
}

ToolbarButton* find_button(ToolbarRecord* t, WORD id) {
    if (!t) return nullptr;
    for (int i = 0; i < t->count; ++i)
        if (t->buttons()[i].id == id) return &t->buttons()[i];
    return nullptr;
}

ToolbarButton* button_at(ToolbarRecord* t, POINT client) {
    ToolbarButton* hit = nullptr;
    for (int i = 0; i < t->count; ++i) {
        ToolbarButton& b = t->buttons()[i];
        // A later match replaces an earlier one because neighbours overlap. With margins and
        // 24-pixel buttons the first button spans x 3 to 27 and its arrow 24 to 39, so a press at
        // 25 goes to the arrow.
        if (!b.separator && b.visible && PtInRect(&b.rect, client)) hit = &b;
    }
    return hit;
}

void free_toolbar_record(ToolbarRecord* t) {
    if (!t) return;
    for (int i = 0; i < t->count; ++i) vtl::support::pool_free(t->buttons()[i].tip);
    if (t->strip) DeleteObject(t->strip);
    // Last, since the button records lie in the same block as the toolbar record.
    vtl::support::pool_free(t);
}

}  // namespace vtl::controls

using namespace vtl::controls;

BOOL WINAPI TOOLBAR_REGISTER(HINSTANCE instance, BOOL local) {
    if (g_registered) return 1;
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW | (local ? 0 : CS_GLOBALCLASS);
    wc.lpfnWndProc = FNTBPROC;
    // Room for the record's pointer, which FNTBPROC stores at offset 0 and toolbar_of reads.
    wc.cbWndExtra = 4;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kToolbarClass;
    if (!RegisterClass(&wc)) return 1;
    g_registered = true;
    g_registered_instance = instance;
    return 1;
}

BOOL WINAPI TOOLBAR_UNREGISTER() {
    // A class is found by its name and instance, so the instance saved at registration is passed.
    BOOL done = g_registered ? UnregisterClass(kToolbarClass, g_registered_instance) : FALSE;
    g_registered = false;
    return done;
}

HWND WINAPI TOOLBAR_CREATE(DWORD style, HINSTANCE instance, HWND parent, WORD id, int x, int y, int cx, int cy,
                           LPCSTR bitmapName, const TOOLBARBUTTON* table) {
    int count = count_entries(table);
    auto* t = static_cast<ToolbarRecord*>(
        vtl::support::pool_alloc(sizeof(ToolbarRecord) + (count + 1) * sizeof(ToolbarButton)));
    if (!t) return 0;
    t->count = static_cast<WORD>(count);
    t->style = style;
    t->id = id;
    t->x = static_cast<SHORT>(x);
    t->y = static_cast<SHORT>(y);
    t->bitmap_name = bitmapName;
    // A strip that cannot be loaded gives buttons without images.
    t->strip = LoadBitmap(instance, bitmapName);
    t->button_cx = 24;
    t->button_cy = 22;
    t->image_cx = 16;
    t->image_cy = 15;
    t->active = 1;
    // Kept so that a creation started inside another one's CreateWindow puts the outer pending
    // record back.
    ToolbarRecord* outer = g_pending;
    g_pending = t;
    HWND hwnd = CreateWindow(kToolbarClass, "", style, x, y, cx, cy, parent, static_cast<HMENU>(id), instance, t);
    // FNTBPROC clears g_pending when it takes the record, so this must be read before the outer
    // value returns.
    bool taken = g_pending != t;
    g_pending = outer;
    if (!hwnd) {
        // A window that got as far as WM_NCCREATE freed the record itself.
        if (!taken) free_toolbar_record(t);
        return 0;
    }
    fill_buttons(t, table);
    // WM_SIZE may have come during CreateWindow, when fill_buttons had not yet run, so the size is
    // read and the layout done again here.
    RECT client;
    GetClientRect(hwnd, &client);
    t->cx = static_cast<SHORT>(client.right);
    t->cy = static_cast<SHORT>(client.bottom);
    relayout(t);
    return hwnd;
}

LRESULT WINAPI FNTBPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        auto* t = static_cast<ToolbarRecord*>(cs->lpCreateParams);
        // Only the record that TOOLBAR_CREATE is handing over is adopted; a window of this class
        // made any other way keeps an empty slot and is left to DefWindowProc.
        if (t && t == g_pending) {
            g_pending = nullptr;
            t->hwnd = hwnd;
            SetWindowLong(hwnd, 0, reinterpret_cast<LPARAM>(t));
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    auto* t = reinterpret_cast<ToolbarRecord*>(GetWindowLong(hwnd, 0));
    // Covers messages before WM_NCCREATE and after WM_NCDESTROY, when the slot is empty.
    if (!t) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_NCDESTROY:
            if (t->tracking) stop_tracking(t);
            leave_tip_mode(t);
            // Emptied before the record is freed, so that toolbar_of gives null instead of a dead
            // pointer; the capture and the tip went first because ending them needs the record.
            SetWindowLong(hwnd, 0, 0);
            free_toolbar_record(t);
            return DefWindowProc(hwnd, msg, wParam, lParam);
        case WM_SIZE:
            t->cx = static_cast<SHORT>(LOWORD(lParam));
            t->cy = static_cast<SHORT>(HIWORD(lParam));
            relayout(t);
            return 0;
        case WM_PAINT:
            paint_toolbar(t);
            return 0;
        case WM_ERASEBKGND:
            erase_toolbar(hwnd, static_cast<HDC>(wParam));
            return 1;
        case WM_MOUSEACTIVATE:
            // A press does not activate the toolbar's window, yet the click still arrives.
            return MA_NOACTIVATE;
        case WM_TIMER:
            if (wParam == kTipTimer) tip_timer_tick(t);
            return 0;
        case WM_MOUSEMOVE:
            toolbar_mouse_move(t, MAKEPOINT(lParam));
            return 0;
        case WM_LBUTTONDOWN:
            toolbar_button_down(t, MAKEPOINT(lParam));
            return 0;
        case WM_LBUTTONUP:
            toolbar_button_up(t);
            return 0;
        case WM_RBUTTONDOWN:
            toolbar_right_button_down(t, MAKEPOINT(lParam));
            return 0;
        case WM_CANCELMODE:
            toolbar_cancel_mode(t);
            return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
