// Window classes, window creation and destruction, the window tree, window
// longs and words, window texts.
#include "user/window.h"
#include "kernel/ansi_text.h"

#include <algorithm>
#include <cstring>

#include "gdi/gdi_internal.h"
#include "kernel/component.h"
#include "kernel/machine.h"
#include "kernel/ownership.h"
#include "user/hooks.h"
#include "kernel/module.h"
#include "user/user_internal.h"

namespace vtl::platform {
namespace {

// The slots are indexed by the handle itself, so a lookup is one array access. The object is
// replaced whole by reset() and deleted when the component stops; no messages go to the windows
// that die with it.
struct WindowTable {
    // Must keep its size: g_window_slots holds a raw pointer to this storage.
    std::vector<std::unique_ptr<Window>> by_handle = std::vector<std::unique_ptr<Window>>(65536);
    // The handle tried last, not the next one to give out: allocate_handle adds 4 before it looks,
    // so a new table hands out 0x0104 first, which goes to the desktop.
    WORD next = 0x0100;
    HWND desktop = 0;
    // Held by pointer because Window::cls points at the WindowClass itself; the vector may grow or
    // move its elements without disturbing those pointers.
    std::vector<std::unique_ptr<WindowClass>> classes;
    // Classes of closed modules whose windows (of other tasks) still
    // exist: no longer found by name, kept until the machine ends.
    std::vector<std::unique_ptr<WindowClass>> retired;
    int default_position = 0;
};

WindowTable* g_table = nullptr;

// Every window but the desktop, by the instance it was created with.
void count_windows(CountsByOwner& counts) {
    // The counter registers itself during static initialisation, while the table exists only
    // between the component's start and stop.
    if (!g_table) return;
    for (auto& w : g_table->by_handle)
        if (w && w->handle != g_table->desktop) ++counts[w->instance].windows;
}

ObjectCounter g_counter(count_windows);

// Window handles are even and handed out round robin, so that a handle
// that has just been freed is not given out again soon.
HWND allocate_handle() {
    // From 0x0100 to 0xFFF0 in steps of 4 there are 16317 slots, so 0x8000 tries go round more
    // than once and a result of 0 means the table is full.
    for (int tries = 0; tries < 0x8000; ++tries) {
        g_table->next = static_cast<WORD>(g_table->next + 4);
        // After 0xFFF0 the sum is 0xFFF4, which goes back to 0x0100. Handle 0 is thus never given
        // out and can stand for no window.
        if (g_table->next < 0x0100 || g_table->next > 0xFFF0) g_table->next = 0x0100;
        if (!g_table->by_handle[g_table->next]) return g_table->next;
    }
    return 0;
}

// A name may be an atom carried in the pointer's low word, which must be recognised before the
// pointer is read as text. Null also passes for an atom, so the callers test for it first.
std::string class_name_of(LPCSTR name) {
    if (IS_INTRESOURCE(name)) {
        char buf[64];
        GlobalGetAtomName(static_cast<ATOM>(reinterpret_cast<uintptr_t>(name)), buf, sizeof buf);
        return buf;
    }
    return name;
}

LRESULT CALLBACK desktop_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The desktop is filled in by hand because CreateWindowEx looks for a parent and links to it, and
// nothing stands above the desktop. It gets no creation messages and is not counted in its class's
// windows.
void create_desktop() {
    WNDCLASS wc{};
    wc.lpfnWndProc = desktop_proc;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_DESKTOP + 1);
    wc.lpszClassName = "#32769";
    register_system_class(wc);
    auto w = std::make_unique<Window>();
    HWND h = allocate_handle();
    w->handle = h;
    // add_class has just appended the desktop's class, so back() is that class; nothing may be
    // registered in between.
    w->cls = g_table->classes.back().get();
    w->proc = desktop_proc;
    w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    w->task = nullptr;
    auto& cfg = machine_config();
    w->rect = RECT{0, 0, cfg.screen_width, cfg.screen_height};
    w->client = w->rect;
    w->created = true;
    w->ever_shown = true;
    g_table->desktop = h;
    g_table->by_handle[h] = std::move(w);
}

// Takes the window off its parent's list only. w->parent keeps its old value, so a caller that
// moves the window must set it before calling link.
void unlink(Window* w) {
    if (Window* p = find_window(w->parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), w->handle), c.end());
    }
}

bool is_topmost(const Window* w) { return (w->exstyle & WS_EX_TOPMOST) != 0; }

// Top-level windows go above their non-topmost siblings (below the topmost
// ones unless topmost themselves); children are added at the bottom, so
// that the first child created is the first in Z order.
void link(Window* w) {
    // The parent, WS_CHILD and WS_EX_TOPMOST decide the place, so they must be set before the
    // call.
    Window* p = find_window(w->parent);
    if (!p) return;
    auto& c = p->children;
    if (w->style & WS_CHILD) {
        c.push_back(w->handle);
        return;
    }
    // The front of the list is the top of the Z order. With siblings T1, T2 (topmost) and A, a
    // plain window goes in at index 2, just above A, while a topmost one goes in at index 0.
    auto pos = c.begin();
    if (!is_topmost(w))
        while (pos != c.end() && is_topmost(find_window(*pos))) ++pos;
    c.insert(pos, w->handle);
}

// Sends WM_DESTROY from the top down: the window first, then its children, all still in the table.
// The destroyed flag keeps a window from getting the message twice when a handler leads back here.
void send_destroy(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w || w->destroyed) return;
    w->destroyed = true;
    w->destroying = true;
    send_message(hwnd, WM_DESTROY, 0, 0);
    // The handler may have freed the window or changed its children, so the pointer is fetched
    // again and the child list is copied before the walk.
    w = find_window(hwnd);
    if (!w) return;
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) send_destroy(k);
}

// The second pass of destruction runs from the bottom up: children are freed before their parent
// gets WM_NCDESTROY. CreateWindowEx also comes straight here when creation is refused, and then no
// WM_DESTROY is sent.
void free_window(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w) return;
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) free_window(k);
    w = find_window(hwnd);
    if (!w) return;
    send_message(hwnd, WM_NCDESTROY, 0, 0);
    w = find_window(hwnd);
    if (!w) return;
    kill_window_timers(hwnd);
    // DestroyWindow has already made this call for the window it was given, but children and
    // windows refused during creation reach this point without it.
    window_destroyed(w);
    unlink(w);
    // Children still listed here appeared after the copy above was made, or outlived it. Clearing
    // their parent keeps them from naming a handle that may later belong to another window.
    for (auto& kid : w->children)
        if (Window* k = find_window(kid)) k->parent = 0;
    // UnregisterClass and unregister_module_classes rely on this count to know whether a Window
    // still points at the class.
    if (w->cls) w->cls->windows--;
    g_table->by_handle[hwnd].reset();
    g_windows_freed++;
    note_windows_changed();
}

// The slot pointer is renewed with each table, since the old one points into deleted storage;
// g_table itself must be in place before create_desktop asks it for a handle.
void reset() {
    delete g_table;
    g_table = new WindowTable();
    g_window_slots = g_table->by_handle.data();
    create_desktop();
}

void end_task(Task* t) { destroy_task_windows(t); }

ComponentRegistration g_windows_component(
    kOrderUser, "windows",
    [] {
        reset();
        on_task_end(end_task);
    },
    [] {
        // Cleared before the delete, so that the pointer never refers to freed slots.
        g_window_slots = nullptr;
        delete g_table;
        g_table = nullptr;
    });

}  // namespace

// ---- Lookup and the tree

std::unique_ptr<Window>* g_window_slots = nullptr;
unsigned g_windows_freed = 0;

HWND desktop_hwnd() { return g_table ? g_table->desktop : 0; }
Window* desktop_window() { return find_window(desktop_hwnd()); }

// Owned popups count as top-level too: CreateWindowEx makes the desktop their parent and keeps the
// owner in a separate field.
bool is_top_level(const Window* w) { return w && w->parent == desktop_hwnd(); }

// Climbs by parent, not by owner. The desktop is returned as itself, and a chain that breaks
// before reaching it gives null.
Window* top_level_of(Window* w) {
    while (w && !is_top_level(w) && w->handle != desktop_hwnd()) w = find_window(w->parent);
    return w;
}

// WS_VISIBLE on the window alone is not enough: each ancestor needs it as well, and the chain must
// end at the desktop. A visible child of a hidden parent gives false, and so does a window cut off
// from the tree.
bool really_visible(const Window* w) {
    while (w) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (w->handle == desktop_hwnd()) return true;
        w = find_window(w->parent);
    }
    return false;
}

// Visits a parent before its children and leaves out the desktop. Each level is copied and each
// handle looked up again, so fn may destroy windows, even the one it was given, during the walk.
void for_each_window(const std::function<void(Window*)>& fn) {
    std::function<void(HWND)> walk = [&](HWND h) {
        Window* w = find_window(h);
        if (!w) return;
        std::vector<HWND> kids = w->children;
        for (HWND k : kids) {
            Window* kw = find_window(k);
            if (!kw) continue;
            fn(kw);
            walk(k);
        }
    };
    walk(desktop_hwnd());
}

std::vector<HWND> windows_of_task(const Task* t) {
    std::vector<HWND> out;
    for_each_window([&](Window* w) {
        if (w->task == t) out.push_back(w->handle);
    });
    return out;
}

void destroy_task_windows(Task* t) {
    if (!g_table) return;
    // Top-level windows of the task first (which takes their children),
    // then any child the task created in another task's window.
    std::vector<HWND> tops;
    // The handles are gathered first because DestroyWindow takes entries out of d->children.
    if (Window* d = desktop_window())
        for (HWND h : d->children)
            if (Window* w = find_window(h); w && w->task == t) tops.push_back(h);
    for (HWND h : tops) DestroyWindow(h);
    // The list is built only after the first pass. A parent comes before its children in it, so a
    // child may be gone when its turn comes; DestroyWindow then just returns FALSE.
    for (HWND h : windows_of_task(t)) DestroyWindow(h);
}

// ---- Classes

WindowClass* find_class(LPCSTR name, HINSTANCE instance) {
    // A class of the caller's own module wins at once, wherever it stands in the list; failing
    // that a CS_GLOBALCLASS class is taken, and last a system class. Instances of one module share
    // their classes, since owners are also compared by module handle.
    if (!g_table || !name) return nullptr;
    std::string n = class_name_of(name);
    WindowClass* global = nullptr;
    WindowClass* system = nullptr;
    for (auto& c : g_table->classes) {
        if (!text::equal_ignoring_case(c->name, n)) continue;
        if (c->system) system = c.get();
        else if (c->wc.style & CS_GLOBALCLASS) global = c.get();
        else if (c->owner == instance || module_handle_of(c->owner) == module_handle_of(instance)) return c.get();
    }
    return global ? global : system;
}

ATOM add_class(const WNDCLASS& wc, bool system) {
    if (!wc.lpszClassName || !wc.lpfnWndProc) return 0;
    std::string name = class_name_of(wc.lpszClassName);
    for (auto& c : g_table->classes) {
        if (!text::equal_ignoring_case(c->name, name)) continue;
        // If either class is a system class, they clash only when both are, so a program may
        // register its own class under a system name and find_class will prefer it. Otherwise two
        // classes clash when both are global or both belong to one module.
        bool clash = system || c->system ? c->system == system
                                         : ((c->wc.style & CS_GLOBALCLASS) && (wc.style & CS_GLOBALCLASS)) ||
                                               module_handle_of(c->owner) == module_handle_of(wc.hInstance);
        if (clash) return 0;
    }
    auto c = std::make_unique<WindowClass>();
    c->name = name;
    c->wc = wc;
    // A menu given by name is copied so that it does not depend on the caller's buffer; a menu
    // given by number simply stays in wc.
    if (!IS_INTRESOURCE(wc.lpszMenuName) && wc.lpszMenuName) c->menu_name = wc.lpszMenuName;
    // The caller's name pointer is not kept, as c->name holds the text. GetClassInfo fills the
    // field with the name it was asked for.
    c->wc.lpszClassName = nullptr;
    c->system = system;
    c->owner = wc.hInstance;
    c->extra.resize(wc.cbClsExtra);
    c->atom = GlobalAddAtom(name.c_str());
    // Read out before the move below leaves c empty.
    ATOM atom = c->atom;
    g_table->classes.push_back(std::move(c));
    return atom;
}

ATOM register_system_class(const WNDCLASS& wc) { return add_class(wc, true); }

}  // namespace vtl::platform

using namespace vtl::platform;

ATOM WINAPI RegisterClass(const WNDCLASS* wc) {
    if (!wc || !g_table) return 0;
    return add_class(*wc, false);
}

BOOL WINAPI UnregisterClass(LPCSTR className, HINSTANCE instance) {
    if (!g_table || !className) return FALSE;
    std::string n = class_name_of(className);
    auto& cl = g_table->classes;
    for (auto it = cl.begin(); it != cl.end(); ++it) {
        WindowClass* c = it->get();
        if (c->system || !text::equal_ignoring_case(c->name, n)) continue;
        if (module_handle_of(c->owner) != module_handle_of(instance)) continue;
        // Windows hold a plain pointer to their class, so it cannot be erased while one of them
        // exists.
        if (c->windows > 0) return FALSE;
        GlobalDeleteAtom(c->atom);
        cl.erase(it);
        return TRUE;
    }
    return FALSE;
}

BOOL WINAPI GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc) {
    WindowClass* c = find_class(className, instance);
    if (!c || !wc) return FALSE;
    *wc = c->wc;
    wc->lpszClassName = className;
    // A named menu is returned as a pointer into the class's own copy, which is valid only as long
    // as the class is.
    wc->lpszMenuName = c->menu_name.empty() ? c->wc.lpszMenuName : c->menu_name.c_str();
    return TRUE;
}

int WINAPI GetClassName(HWND hwnd, LPSTR buffer, int size) {
    Window* w = find_window(hwnd);
    if (!w || !buffer || size <= 0) return 0;
    lstrcpyn(buffer, w->cls->name.c_str(), size);
    // The length of what was copied, not of the full name: with a size of 4, "Button" gives "But"
    // and 3.
    return lstrlen(buffer);
}

WORD WINAPI GetClassWord(HWND hwnd, int offset) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    WindowClass* c = w->cls;
    switch (offset) {
        case GCW_HBRBACKGROUND: return c->wc.hbrBackground;
        case GCW_HCURSOR: return c->wc.hCursor;
        case GCW_HICON: return c->wc.hIcon;
        case GCW_HMODULE: return module_handle_of(c->owner);
        case GCW_CBWNDEXTRA: return static_cast<WORD>(c->wc.cbWndExtra);
        case GCW_CBCLSEXTRA: return static_cast<WORD>(c->wc.cbClsExtra);
        case GCW_STYLE: return static_cast<WORD>(c->wc.style);
        case GCW_ATOM: return c->atom;
    }
    // Offsets not listed above address the class's extra bytes. v starts at 0, so an offset that
    // get_word does not fill reads as 0.
    WORD v = 0;
    c->extra.get_word(offset, v);
    return v;
}

// A class word is shared, so a change here is seen through each window of the class. The old value
// is read first because it is the result.
WORD WINAPI SetClassWord(HWND hwnd, int offset, WORD value) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    WindowClass* c = w->cls;
    WORD old = GetClassWord(hwnd, offset);
    switch (offset) {
        case GCW_HBRBACKGROUND: c->wc.hbrBackground = value; return old;
        case GCW_HCURSOR: c->wc.hCursor = value; return old;
        case GCW_HICON: c->wc.hIcon = value; return old;
        case GCW_STYLE: c->wc.style = value; return old;
    }
    c->extra.set_word(offset, value, old);
    return old;
}

LPARAM WINAPI GetClassLong(HWND hwnd, int offset) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    if (offset == GCL_WNDPROC) return reinterpret_cast<LPARAM>(w->cls->wc.lpfnWndProc);
    if (offset == GCL_MENUNAME) return reinterpret_cast<LPARAM>(w->cls->wc.lpszMenuName);
    LPARAM v = 0;
    w->cls->extra.get_long(offset, v);
    return v;
}

LPARAM WINAPI SetClassLong(HWND hwnd, int offset, LPARAM value) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    LPARAM old = GetClassLong(hwnd, offset);
    if (offset == GCL_WNDPROC) {
        // Affects only windows created later: CreateWindowEx copies the procedure into the window,
        // and existing windows keep their copy.
        w->cls->wc.lpfnWndProc = reinterpret_cast<WNDPROC>(value);
        return old;
    }
    w->cls->extra.set_long(offset, value, old);
    return old;
}

// ---- Creation

HWND WINAPI CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int cx, int cy, HWND parent,
                         HMENU menu, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, className, title, style, x, y, cx, cy, parent, menu, instance, param);
}

// The window enters the table and tree first, hidden, then passes through the CBT hook,
// WM_GETMINMAXINFO (not for children), WM_NCCREATE, the client calculation, WM_CREATE, the size
// and move messages and the parent's notice; only then is it shown. Handlers may destroy it on the
// way, which is why w is looked up again after the messages.
HWND WINAPI CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int cx, int cy,
                           HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    if (!g_table) return 0;
    WindowClass* cls = find_class(className, instance);
    if (!cls) return 0;
    Window* pw = parent ? find_window(parent) : nullptr;
    if (parent && !pw) return 0;
    bool child = (style & WS_CHILD) != 0;
    if (child && !pw) return 0;
    auto& cfg = machine_config();
    if (!child) {
        if (x == CW_USEDEFAULT) {
            int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
            // Default positions step down a diagonal of eight places; y is ignored. With a step of
            // 24 the windows land at 0, 24 and so on to 168, then at 0 again.
            x = y = (g_table->default_position++ % 8) * step;
        }
        if (cx == CW_USEDEFAULT) {
            // Three quarters of the screen, whatever cy was: 480 by 360 on a 640 by 480 screen.
            cx = cfg.screen_width * 3 / 4;
            cy = cfg.screen_height * 3 / 4;
        }
    } else {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (cx == CW_USEDEFAULT) cx = cy = 0;
    }

    HWND hwnd = allocate_handle();
    if (!hwnd) return 0;
    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->handle = hwnd;
    w->cls = cls;
    w->task = current_task();
    w->instance = instance;
    w->proc = cls->wc.lpfnWndProc;
    // The window stays hidden during creation; ShowWindow at the end turns the bit on.
    w->style = style & ~WS_VISIBLE;
    w->exstyle = exStyle;
    if (child) {
        w->parent = parent;
        // The menu argument has two meanings: a child's identifier, or the menu of another window.
        w->id = menu;
    } else {
        w->parent = desktop_hwnd();
        // Ownership is raised to the top-level window, so a dialog given a button as its parent is
        // owned by the window that holds the button.
        if (pw) w->owner = top_level_of(pw)->handle;
        w->menu = menu;
    }
    w->extra.resize(cls->wc.cbWndExtra);
    w->rect = RECT{x, y, x + cx, y + cy};
    w->client = w->rect;
    w->normal = w->rect;
    // From here on a failure must go through free_window, which takes back the class count, the
    // slot and the link. The returns above have nothing to undo.
    cls->windows++;
    g_table->by_handle[hwnd] = std::move(owned);
    link(w);

    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    // Position and size go out with the CW_USEDEFAULT values already resolved, while the style
    // still carries the caller's WS_VISIBLE.
    cs.cx = cx;
    cs.cy = cy;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = title;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    CBT_CREATEWND cbt{&cs, HWND_TOP};
    if (call_hooks(WH_CBT, HCBT_CREATEWND, hwnd, reinterpret_cast<LPARAM>(&cbt))) {
        free_window(hwnd);
        return 0;
    }
    // The hook was given a pointer to cs and may have changed it, so place, size and style are
    // taken from there again.
    w->rect = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    w->style = static_cast<DWORD>(cs.style) & ~WS_VISIBLE;
    if (!child) {
        MINMAXINFO mmi = default_min_max_info(w);
        send_message(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        if (!(w = find_window(hwnd))) return 0;
        // Only windows with a sizing border are held to the tracking limits. The top left corner
        // stays put: a width of 40 with a minimum of 100 moves the right edge to left + 100.
        if (w->style & WS_THICKFRAME) {
            int wcx = std::clamp(cs.cx, static_cast<int>(mmi.ptMinTrackSize.x), static_cast<int>(mmi.ptMaxTrackSize.x));
            int wcy = std::clamp(cs.cy, static_cast<int>(mmi.ptMinTrackSize.y), static_cast<int>(mmi.ptMaxTrackSize.y));
            w->rect.right = w->rect.left + wcx;
            w->rect.bottom = w->rect.top + wcy;
        }
    }
    // Stored before a minimised window's rect is replaced by its icon's place, so that normal
    // keeps the full-size rectangle.
    w->normal = w->rect;
    w->created = true;
    // A refusal here frees the window without WM_DESTROY, whereas -1 from WM_CREATE takes the full
    // DestroyWindow path.
    if (!send_message(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        free_window(hwnd);
        return 0;
    }
    if (!(w = find_window(hwnd))) return 0;
    if (w->style & WS_MINIMIZE) {
        w->rect = icon_rect_for(w);
    }
    // The client rectangle must be known before WM_CREATE, whose handler may ask for it to lay out
    // child windows.
    recalc_client(w);
    if (send_message(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (!(w = find_window(hwnd)) || w->destroying) return 0;
    send_size_and_move(w);
    if (!(w = find_window(hwnd))) return 0;
    if (child && !(w->exstyle & WS_EX_NOPARENTNOTIFY))
        send_message(parent, WM_PARENTNOTIFY, WM_CREATE, MAKELONG(hwnd, w->id));
    if (!(w = find_window(hwnd))) return 0;
    // The caller's style is tested because WS_VISIBLE was removed from w->style. When both bits
    // are set, minimised wins over maximised.
    if (style & WS_VISIBLE) {
        int cmd = SW_SHOW;
        if (w->style & WS_MINIMIZE) cmd = SW_SHOWMINIMIZED;
        else if (w->style & WS_MAXIMIZE) cmd = SW_SHOWMAXIMIZED;
        ShowWindow(hwnd, cmd);
    }
    return find_window(hwnd) ? hwnd : 0;
}

// ---- Destruction

BOOL WINAPI DestroyWindow(HWND hwnd) {
    // Owned windows go first, then the window is hidden, then WM_DESTROY runs down the tree while
    // its windows still exist, and last free_window releases them from the bottom up. A window
    // that vanishes during one of these steps counts as destroyed, hence TRUE.
    Window* w = find_window(hwnd);
    if (!w || hwnd == desktop_hwnd()) return FALSE;
    // A handler that calls DestroyWindow again for the same window ends here instead of starting a
    // second round.
    if (w->destroying) return TRUE;
    // The hook can refuse by returning nonzero; it is asked before the window is marked, so a
    // refusal leaves it unchanged.
    if (call_hooks(WH_CBT, HCBT_DESTROYWND, hwnd, 0)) return FALSE;
    if (!(w = find_window(hwnd))) return TRUE;
    w->destroying = true;

    // Owned windows go first.
    if (is_top_level(w)) {
        // Gathered before the first is destroyed, since that changes the desktop's list. Windows
        // owned by these in turn are handled by the nested calls.
        std::vector<HWND> owned;
        for (HWND h : desktop_window()->children)
            if (Window* o = find_window(h); o && o->owner == hwnd) owned.push_back(h);
        for (HWND h : owned) DestroyWindow(h);
    }
    if (!(w = find_window(hwnd))) return TRUE;
    if ((w->style & WS_CHILD) && !(w->exstyle & WS_EX_NOPARENTNOTIFY))
        send_message(w->parent, WM_PARENTNOTIFY, WM_DESTROY, MAKELONG(hwnd, w->id));
    if (!(w = find_window(hwnd))) return TRUE;
    if (w->style & WS_VISIBLE)
        SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    if (!(w = find_window(hwnd))) return TRUE;
    window_destroyed(w);
    send_destroy(hwnd);
    free_window(hwnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) { return find_window(hwnd) != nullptr; }

// ---- The tree

HWND WINAPI GetDesktopWindow() { return desktop_hwnd(); }

// For a window without WS_CHILD the result is its owner, or 0 if it has none, and not the desktop
// that w->parent names.
HWND WINAPI GetParent(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    if (w->style & WS_CHILD) return w->parent;
    return w->owner;
}

HWND WINAPI SetParent(HWND child, HWND newParent) {
    Window* w = find_window(child);
    if (!w || child == desktop_hwnd()) return 0;
    if (!newParent) newParent = desktop_hwnd();
    Window* np = find_window(newParent);
    if (!np) return 0;
    // The walk starts at the new parent itself, so making a window its own parent is refused too.
    for (Window* a = np; a; a = find_window(a->parent))
        if (a == w) return 0;  // a window cannot become its own descendant
    HWND old = w->parent;
    bool visible = (w->style & WS_VISIBLE) != 0;
    // Hidden while still at its old place in the tree and shown again at the new one, without
    // being activated. Hiding may run handlers, so w is looked up afresh.
    if (visible) ShowWindow(child, SW_HIDE);
    if (!(w = find_window(child))) return 0;
    unlink(w);
    // Must stand between the two calls: unlink needs the old parent and link the new one. WS_CHILD
    // is left as it is and still decides where link puts the window.
    w->parent = newParent;
    link(w);
    if (visible) ShowWindow(child, SW_SHOWNA);
    return old;
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    // These two need only the window itself; the commands below need the parent's list and give 0
    // for the desktop, which is in none.
    if (cmd == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
    if (cmd == GW_OWNER) return w->owner;
    Window* p = find_window(w->parent);
    if (!p) return 0;
    auto& c = p->children;
    auto it = std::find(c.begin(), c.end(), hwnd);
    if (it == c.end()) return 0;
    switch (cmd) {
        case GW_HWNDFIRST: return c.front();
        case GW_HWNDLAST: return c.back();
        // Next means lower in the Z order: with A, B, C from the top, the next after B is C, and
        // after C comes 0.
        case GW_HWNDNEXT: return ++it == c.end() ? 0 : *it;
        case GW_HWNDPREV: return it == c.begin() ? 0 : *--it;
    }
    return 0;
}

HWND WINAPI GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : desktop_hwnd(), GW_CHILD); }
HWND WINAPI GetNextWindow(HWND hwnd, UINT cmd) { return GetWindow(hwnd, cmd); }

BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
    Window* w = find_window(hwnd);
    // Climbs only through windows with WS_CHILD, so a popup is not a child of its owner, and a
    // window is not reported as its own child.
    while (w && (w->style & WS_CHILD)) {
        if (w->parent == parent) return TRUE;
        w = find_window(w->parent);
    }
    return FALSE;
}

BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc || !desktop_window()) return FALSE;
    // A copy, because the callback may create or destroy windows; those gone by their turn are
    // skipped and new ones are not visited.
    std::vector<HWND> tops = desktop_window()->children;
    for (HWND h : tops)
        if (IsWindow(h) && !proc(h, lParam)) return FALSE;
    return TRUE;
}

namespace {
// Goes depth first; true means carry on. A parent that no longer exists counts as finished, so a
// callback may destroy the window it was given, while false passes up through the levels and ends
// the whole walk.
bool enum_children(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    Window* p = find_window(parent);
    if (!p) return true;
    std::vector<HWND> kids = p->children;
    for (HWND h : kids) {
        if (!IsWindow(h)) continue;
        if (!proc(h, lParam)) return false;
        if (!enum_children(h, proc, lParam)) return false;
    }
    return true;
}
}  // namespace

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) return FALSE;
    return enum_children(parent, proc, lParam) ? TRUE : FALSE;
}

BOOL WINAPI EnumTaskWindows(HTASK task, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc || !desktop_window()) return FALSE;
    std::vector<HWND> tops = desktop_window()->children;
    for (HWND h : tops) {
        Window* w = find_window(h);
        // Windows without a task are passed over, not treated as a match.
        if (w && w->task && w->task->handle == task && !proc(h, lParam)) return FALSE;
    }
    return TRUE;
}

HWND WINAPI FindWindow(LPCSTR className, LPCSTR title) {
    if (!desktop_window()) return 0;
    std::string cname = className ? class_name_of(className) : "";
    // Goes from the top of the Z order, so the uppermost match is returned; with neither class nor
    // title given that is simply the first window. The stored text is compared, without sending
    // WM_GETTEXT.
    for (HWND h : desktop_window()->children) {
        Window* w = find_window(h);
        if (!w) continue;
        if (className && !text::equal_ignoring_case(w->cls->name, cname)) continue;
        if (title && w->text != title) continue;
        return h;
    }
    return 0;
}

HTASK WINAPI GetWindowTask(HWND hwnd) {
    Window* w = find_window(hwnd);
    return w && w->task ? w->task->handle : 0;
}

// ---- Longs and words

LPARAM WINAPI GetWindowLong(HWND hwnd, int offset) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    switch (offset) {
        case GWL_WNDPROC: return reinterpret_cast<LPARAM>(w->proc);
        // Passing through LONG keeps the sign where LPARAM is wider: a style with bit 0x80000000
        // (WS_POPUP) set comes back negative.
        case GWL_STYLE: return static_cast<LPARAM>(static_cast<LONG>(w->style));
        case GWL_EXSTYLE: return static_cast<LPARAM>(static_cast<LONG>(w->exstyle));
    }
    LPARAM v = 0;
    w->extra.get_long(offset, v);
    return v;
}

LPARAM WINAPI SetWindowLong(HWND hwnd, int offset, LPARAM value) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    LPARAM old = GetWindowLong(hwnd, offset);
    switch (offset) {
        case GWL_WNDPROC:
            // The old procedure is returned so that a subclassing caller can pass messages on to
            // it. The class and its other windows are not touched.
            w->proc = reinterpret_cast<WNDPROC>(value);
            return old;
        case GWL_STYLE:
            // Only the bits are stored: no message is sent and the window is neither moved in the
            // Z order nor shown or hidden.
            w->style = static_cast<DWORD>(value);
            return old;
        case GWL_EXSTYLE:
            w->exstyle = static_cast<DWORD>(value);
            return old;
    }
    w->extra.set_long(offset, value, old);
    return old;
}

WORD WINAPI GetWindowWord(HWND hwnd, int offset) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    switch (offset) {
        case GWW_HINSTANCE: return w->instance;
        case GWW_HWNDPARENT: return (w->style & WS_CHILD) ? w->parent : w->owner;
        case GWW_ID: return (w->style & WS_CHILD) ? w->id : w->menu;
    }
    WORD v = 0;
    w->extra.get_word(offset, v);
    return v;
}

WORD WINAPI SetWindowWord(HWND hwnd, int offset, WORD value) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    WORD old = GetWindowWord(hwnd, offset);
    switch (offset) {
        case GWW_HINSTANCE: w->instance = value; return old;
        case GWW_HWNDPARENT:
            // A child goes through SetParent so that both parents' lists stay in step with
            // w->parent; an owner is only a field and is in no list.
            if (w->style & WS_CHILD) SetParent(hwnd, value);
            else w->owner = value;
            return old;
        case GWW_ID:
            if (w->style & WS_CHILD) w->id = value;
            else w->menu = value;
            return old;
    }
    w->extra.set_word(offset, value, old);
    return old;
}

// ---- Texts

int WINAPI GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Emptied first, so the caller gets a valid empty string even when the window is gone or its
    // procedure writes nothing.
    buffer[0] = '\0';
    if (!IsWindow(hwnd)) return 0;
    return static_cast<int>(send_message(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

BOOL WINAPI SetWindowText(HWND hwnd, LPCSTR text) {
    if (!IsWindow(hwnd)) return FALSE;
    // A null text is sent as an empty string, so the window procedure always gets a readable
    // pointer.
    send_message(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
    return TRUE;
}

int WINAPI GetWindowTextLength(HWND hwnd) {
    if (!IsWindow(hwnd)) return 0;
    return static_cast<int>(send_message(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

namespace vtl::platform {

// Goes by the address of each window's current procedure, not by its class, since SetWindowLong
// may have put one module's procedure into a window of another module's class.
void forget_module_procedures(HMODULE module) {
    for_each_window([&](Window* w) {
        std::uintptr_t offset = 0;
        Module* m = w->proc ? module_at_address(reinterpret_cast<const void*>(w->proc), offset) : nullptr;
        if (m && m->handle == module) w->proc = DefWindowProc;
    });
}

void unregister_module_classes(HMODULE module) {
    if (!g_table) return;
    auto& cl = g_table->classes;
    for (auto it = cl.begin(); it != cl.end();) {
        WindowClass* c = it->get();
        if (!c->system && module_handle_of(c->owner) == module) {
            GlobalDeleteAtom(c->atom);
            // Windows still point at this class, so the object moves to retired instead of being
            // deleted, and free_window can go on counting down in it. Its procedure is replaced
            // because the old one belongs to the closing module.
            if (c->windows > 0) {
                c->wc.lpfnWndProc = DefWindowProc;
                g_table->retired.push_back(std::move(*it));
            }
            // Removes the entry, already emptied if the class was retired, and goes on with the
            // one that follows; stepping on as well would skip a class.
            it = cl.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vtl::platform
