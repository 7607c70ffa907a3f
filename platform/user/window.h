// Windows and window classes as the window manager keeps them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gdi/region.h"
#include "kernel/task.h"
#include "platform/win.h"

namespace vtl::platform {

// Extra bytes of classes and windows. Words and bytes live in the byte
// array; a long also keeps its full pointer-sized value in a slot at its
// offset, returned as long as the bytes still hold its low 32 bits.
class ExtraBytes {
public:
    void resize(int n) { bytes_.assign(n > 0 ? static_cast<size_t>(n) : 0, 0); }
    int size() const { return static_cast<int>(bytes_.size()); }
    bool get_word(int offset, WORD& out) const;
    bool set_word(int offset, WORD value, WORD& old);
    bool get_long(int offset, LPARAM& out) const;
    bool set_long(int offset, LPARAM value, LPARAM& old);

private:
    std::vector<BYTE> bytes_;
    std::map<int, LPARAM> longs_;
};

struct WindowClass {
    ATOM atom = 0;
    std::string name;  // as registered
    WNDCLASS wc{};
    std::string menu_name;
    bool system = false;  // the platform's own classes (button, edit, ...)
    HINSTANCE owner = 0;  // the instance that registered it
    ExtraBytes extra;
    int windows = 0;  // windows of this class alive
};

struct Window {
    HWND handle = 0;
    WindowClass* cls = nullptr;
    Task* task = nullptr;
    HINSTANCE instance = 0;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exstyle = 0;
    HWND parent = 0;  // the desktop for top-level windows
    HWND owner = 0;
    std::vector<HWND> children;  // Z order, topmost first
    RECT rect{};                 // window rectangle in the parent's client coordinates
    RECT client{};               // client rectangle in the parent's client coordinates
    RECT normal{};               // rectangle to restore from an icon or maximised state
    std::string text;
    WORD id = 0;      // child windows: the control id
    HMENU menu = 0;   // top-level windows: the menu bar
    ExtraBytes extra;

    // Life.
    bool created = false;     // WM_NCCREATE has been sent
    bool destroying = false;  // DestroyWindow has begun
    bool destroyed = false;   // WM_DESTROY has been sent
    bool ever_shown = false;

    // Painting.
    bool update_pending = false;
    Region update;  // client coordinates
    bool erase_pending = false;
    bool frame_pending = false;
    bool internal_paint = false;
    bool redraw_off = false;
    bool painting = false;

    HWND last_active_popup = 0;
    HWND minimized_focus = 0;
};

// The window table: one slot per handle, null while no machine runs.
extern std::unique_ptr<Window>* g_window_slots __attribute__((visibility("hidden")));
// Counts the windows freed, so that code that let other code run can tell
// cheaply whether a window it holds may be gone.
extern unsigned g_windows_freed __attribute__((visibility("hidden")));
inline Window* find_window(HWND hwnd) { return g_window_slots && hwnd ? g_window_slots[hwnd].get() : nullptr; }
HWND desktop_hwnd();
Window* desktop_window();
bool is_top_level(const Window* w);
// The top-level window a window belongs to.
Window* top_level_of(Window* w);
// Whether the window and all its ancestors are visible.
bool really_visible(const Window* w);
RECT window_rect_on_screen(const Window* w);
RECT client_rect_on_screen(const Window* w);
// Windows of the tree, depth first, parents before children, in Z order.
void for_each_window(const std::function<void(Window*)>& fn);
std::vector<HWND> windows_of_task(const Task* t);

// Calls the window's current procedure directly (same task).
LRESULT call_window_proc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);
// The one path every sent message takes: WH_CALLWNDPROC hooks in the
// sender's task, then the target's current procedure, in the target's task.
LRESULT send_message(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Destroys every window a task owns (when the task ends).
void destroy_task_windows(Task* t);

// Class lookup for CreateWindow: the instance's local classes, then the
// global classes of applications, then the platform's.
WindowClass* find_class(LPCSTR name, HINSTANCE instance);
// Registers one of the platform's own classes.
ATOM register_system_class(const WNDCLASS& wc);

// Internal geometry and state helpers.
void set_window_pos(Window* w, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
void invalidate_window(Window* w, const RECT* rect, bool erase, bool frame, bool children);
// The same for a region of the client area (null for all of it).
void invalidate_window_region(Window* w, const Region* region, bool erase, bool frame, bool children);
void activate_window(HWND hwnd, bool mouse, bool keep_focus);
// Whether bringing the window to the top of its siblings would not move it.
bool on_top_already(const Window* w);
void window_destroyed(Window* w);  // focus, capture and activation after a window goes
void activate_successor(Window* w);  // another window becomes active when w is hidden
void kill_window_timers(HWND hwnd);
bool window_enabled_for_input(const Window* w);
// Removes the window classes a module registered (when it is unloaded); a
// class whose windows still exist is kept for them, with DefWindowProc.
void unregister_module_classes(HMODULE module);
// Windows whose procedure lies in the code of a module about to be closed
// are given DefWindowProc, so that a window another task still has never
// calls code that is gone.
void forget_module_procedures(HMODULE module);

}  // namespace vtl::platform
