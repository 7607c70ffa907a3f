// The system input queue. Events wait in one queue in the order they came;
// the head goes to the task that owns its target window (the capture or the
// window under the mouse; the focus for keys), which converts it into a
// mouse or keyboard message when it retrieves it.
#include <cstdlib>
#include <deque>

#include "kernel/codepage.h"
#include "kernel/component.h"
#include "kernel/machine.h"
#include "user/hooks.h"
#include "user/input_internal.h"
#include "user/queue_sources.h"
#include "user/window.h"

namespace vtl::platform {
namespace {

// A device event as it waits in the queue, before a window is chosen for it: the target, the hit
// code and a double click are worked out when the event is retrieved. The point is in screen
// coordinates; key events carry the cursor position of that moment, and vk stays 0 for mouse
// events.
struct InputEvent {
    UINT message = 0;  // WM_MOUSEMOVE, WM_LBUTTONDOWN, ..., WM_KEYDOWN, WM_KEYUP
    WPARAM vk = 0;
    POINT pt{};
    DWORD time = 0;
};

// The press that may become the first half of a double click. The default message 0 equals no
// button message, so a cleared record cannot pair with the next press.
struct LastClick {
    UINT message = 0;
    HWND hwnd = 0;
    POINT pt{};
    DWORD time = 0;
};

// Keeps two pictures of the keyboard, because events are taken later than they arrive: push
// updates async_keys at once, input_next updates keys when a task removes the event. A slow task
// thus still sees Shift as it was when the key it now reads was typed.
struct InputState {
    std::deque<InputEvent> queue;
    BYTE keys[256] = {};        // as the tasks have seen them (GetKeyState)
    BYTE async_keys[256] = {};  // as the devices give them (GetAsyncKeyState)
    BYTE pressed_since[256] = {};  // pressed since GetAsyncKeyState last asked
    POINT cursor{};
    LastClick last;
    // Set by a fresh Alt press, cleared by another key or button press. Releasing Alt leaves it
    // unchanged, so it can still be read while the release is handled.
    bool alt_alone = false;
    // A character typed as Alt and its code on the numeric keypad.
    bool alt_code = false;
    // The first digit typed was 0, so the code is taken as ANSI instead of OEM.
    bool alt_code_ansi = false;
    int alt_code_value = 0;
};

// Null before the component starts and after it ends, which is why the entry points test it.
InputState* g_input = nullptr;

ComponentRegistration g_component(
    kOrderUser + 4, "input", [] {
        delete g_input;
        g_input = new InputState();
        g_input->cursor = POINT{machine_config().screen_width / 2, machine_config().screen_height / 2};
    },
    [] {
        delete g_input;
        g_input = nullptr;
    });

bool is_mouse(UINT m) { return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST; }
bool is_button_down(UINT m) { return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN; }

LPARAM point_param(POINT p) { return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// Statics and group boxes let the mouse through to their parent, as
// their WM_NCHITTEST (HTTRANSPARENT) says. The queue decides targets
// while the scheduler looks for work, where it cannot send messages, so it
// knows them by class.
bool is_transparent(const Window* w) {
    // A program's own class may share the name but handle the mouse itself, so the class must be a
    // system one.
    if (!w || !(w->style & WS_CHILD) || !w->cls || !w->cls->system) return false;
    const std::string& n = w->cls->name;
    if (lstrcmpi(n.c_str(), "static") == 0) return true;
    return lstrcmpi(n.c_str(), "button") == 0 && (w->style & 0x0F) == BS_GROUPBOX;
}

// Climbs from the window at the point through its parents until one takes the mouse; 0 when the
// climb runs out of windows.
HWND window_under(POINT pt) {
    HWND h = WindowFromPoint(pt);
    Window* w = find_window(h);
    while (w && is_transparent(w)) {
        h = w->parent;
        w = find_window(h);
    }
    return w ? h : 0;
}

// Returns 0 when nobody may have the event, and input_next then drops it. The capture comes first,
// so its window gets mouse events wherever the point lies, without the test for disabled windows.
HWND target_of(const InputEvent& e) {
    if (is_mouse(e.message)) {
        if (HWND cap = GetCapture()) return cap;
        HWND h = window_under(e.pt);
        Window* w = find_window(h);
        if (!w || h == desktop_hwnd()) return 0;
        if (!window_enabled_for_input(w)) return 0;
        return h;
    }
    if (HWND f = GetFocus()) return f;
    return GetActiveWindow();
}

// A press on a disabled window (the owner of a modal dialog) only beeps,
// through the window's WM_SETCURSOR with HTERROR.
void refuse_press(const InputEvent& e) {
    if (!is_button_down(e.message) || GetCapture()) return;
    HWND h = WindowFromPoint(e.pt);
    if (!h || h == desktop_hwnd()) return;
    send_message(h, WM_SETCURSOR, h, MAKELONG(static_cast<WORD>(HTERROR), static_cast<WORD>(e.message)));
}

// Built from the state the tasks have seen, so that presses still waiting in the queue do not show
// in the flags of an earlier event.
WPARAM mouse_key_flags() {
    WPARAM f = 0;
    if (g_input->keys[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
    if (g_input->keys[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
    if (g_input->keys[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
    if (g_input->keys[VK_SHIFT] & 0x80) f |= MK_SHIFT;
    if (g_input->keys[VK_CONTROL] & 0x80) f |= MK_CONTROL;
    return f;
}

// Bit 7 says the key is down, bit 0 flips with each fresh press. From 0x00 a press gives 0x81, a
// repeat leaves 0x81, the release gives 0x01, the next press 0x80 and its release 0x00. Testing
// bit 7 first keeps auto-repeat from flipping Caps Lock back and forth.
void note_key(BYTE* keys, WPARAM vk, bool down) {
    if (down) {
        if (!(keys[vk] & 0x80)) keys[vk] ^= 0x01;
        keys[vk] |= 0x80;
    } else {
        keys[vk] &= static_cast<BYTE>(~0x80);
    }
    // The generic Shift, Ctrl and Alt keys follow their left and right keys.
    static const BYTE generic[][3] = {{VK_SHIFT, 0xA0, 0xA1}, {VK_CONTROL, 0xA2, 0xA3}, {VK_MENU, 0xA4, 0xA5}};
    // The generic key is down while either side is: with both Shifts held, releasing the left one
    // leaves VK_SHIFT at 0x80 because of the right. Its own toggle bit is kept.
    for (auto& g : generic)
        if (vk == g[1] || vk == g[2]) keys[g[0]] = static_cast<BYTE>((keys[g[0]] & 0x01) | ((keys[g[1]] | keys[g[2]]) & 0x80));
}

// Alt alone: pressed and released with nothing else in between.
void note_alt(const InputEvent& e) {
    // Must run before note_event records the press: a repeated Alt is told from a fresh one by the
    // old state. In Alt, F, Alt repeated, the F clears the flag and the repeat does not set it
    // again.
    if (e.message == WM_KEYDOWN && e.vk == VK_MENU) {
        if (!(g_input->keys[VK_MENU] & 0x80)) g_input->alt_alone = true;
    } else if (e.message == WM_KEYDOWN || is_button_down(e.message)) {
        g_input->alt_alone = false;
    }
}

void note_event(BYTE* keys, const InputEvent& e) {
    switch (e.message) {
        case WM_LBUTTONDOWN: note_key(keys, VK_LBUTTON, true); break;
        case WM_LBUTTONUP: note_key(keys, VK_LBUTTON, false); break;
        case WM_RBUTTONDOWN: note_key(keys, VK_RBUTTON, true); break;
        case WM_RBUTTONUP: note_key(keys, VK_RBUTTON, false); break;
        case WM_MBUTTONDOWN: note_key(keys, VK_MBUTTON, true); break;
        case WM_MBUTTONUP: note_key(keys, VK_MBUTTON, false); break;
        case WM_KEYDOWN: note_key(keys, e.vk, true); break;
        case WM_KEYUP: note_key(keys, e.vk, false); break;
    }
}

// Converts the head event for its target into the message the task
// receives; false when the event is to be dropped.
bool convert(const InputEvent& e, HWND target, MSG& out, bool remove) {
    Window* w = find_window(target);
    out = MSG{target, e.message, 0, 0, e.time, e.pt};
    if (!is_mouse(e.message)) {
        // The state does not yet include this event, so the press of Alt itself has to be
        // recognized by its code.
        bool alt = (g_input->keys[VK_MENU] & 0x80) != 0 || e.vk == VK_MENU;
        // Ctrl+Esc asks the active window for the Task List, whoever has
        // the focus.
        if (e.message == WM_KEYDOWN && e.vk == VK_ESCAPE && !alt && (g_input->keys[VK_CONTROL] & 0x80)) {
            Window* top = w ? top_level_of(w) : nullptr;
            if (!top) return false;
            out = MSG{top->handle, WM_SYSCOMMAND, SC_TASKLIST, 0, e.time, e.pt};
            return true;
        }
        // Without a focus window the key goes to the active window, as a system key even when Alt
        // is up.
        bool sys = alt || !GetFocus() || e.vk == VK_F10;
        out.message = sys ? (e.message == WM_KEYDOWN ? WM_SYSKEYDOWN : WM_SYSKEYUP) : e.message;
        out.wParam = e.vk;
        // Repeat count 1, bit 29 for Alt, bit 30 for a key that was down before, bit 31 for a
        // release. A first press gives 0x00000001, a repeat 0x40000001, a release 0xC0000001, a
        // first press with Alt 0x20000001. Bit 30 relies on the state from before this event.
        DWORD lp = 1;
        if (alt) lp |= 0x20000000;
        if (e.message == WM_KEYUP) lp |= 0xC0000000;
        else if (g_input->keys[e.vk] & 0x80) lp |= 0x40000000;
        out.lParam = static_cast<LPARAM>(static_cast<LONG>(lp));
        return true;
    }
    // With a capture there is no hit test and no WM_SETCURSOR: the event counts as a client one,
    // even outside the window.
    LRESULT hit = HTCLIENT;
    if (!GetCapture()) {
        hit = send_message(target, WM_NCHITTEST, 0, point_param(e.pt));
        // The window procedure may have destroyed the window while answering, so it is looked up
        // again after each message sent.
        if (!(w = find_window(target))) return false;
        if (remove) {
            send_message(target, WM_SETCURSOR, target, MAKELONG(static_cast<WORD>(hit), static_cast<WORD>(e.message)));
            if (!(w = find_window(target))) return false;
        }
    }
    UINT msg = e.message;
    // A peek must leave the click record and the activation alone, or the same press would count
    // twice once it is removed.
    if (is_button_down(msg) && remove) {
        auto& last = g_input->last;
        // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x00000010
        // is 32.
        bool dbl = last.message == msg && last.hwnd == target && e.time - last.time <= GetDoubleClickTime() &&
                   std::abs(e.pt.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                   std::abs(e.pt.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
        // Outside the client area a double click is reported for any class, inside it only for one
        // that asks with CS_DBLCLKS.
        bool wants = hit != HTCLIENT || (w->cls->wc.style & CS_DBLCLKS);
        if (dbl && wants) {
            // The distance is the same for the three buttons: 0x201 becomes 0x203, 0x204 becomes
            // 0x206.
            msg += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
            // Forgotten, so that a third quick press is a plain one and not a second double click.
            last = LastClick{};
        } else {
            last = LastClick{msg, target, e.pt, e.time};
        }
        Window* top = top_level_of(w);
        if (top && top->handle != GetActiveWindow()) {
            LRESULT r = send_message(target, WM_MOUSEACTIVATE, top->handle, MAKELONG(static_cast<WORD>(hit), static_cast<WORD>(e.message)));
            // Activation comes before the test for eating the press, since MA_ACTIVATEANDEAT asks
            // for both.
            if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) activate_window(top->handle, true, false);
            if (r == MA_ACTIVATEANDEAT || r == 4 /* no activate and eat */) return false;
            if (!(w = find_window(target))) return false;
        } else if (top) {
            activate_window(top->handle, true, false);  // in front again, when shown below another
            if (!(w = find_window(target))) return false;
        }
    }
    if (hit != HTCLIENT) {
        // The non-client messages follow the order of the client ones, so one shift maps them all:
        // 0x200 becomes 0xA0, 0x203 becomes 0xA3. They carry the hit code and screen coordinates.
        out.message = msg - WM_MOUSEFIRST + WM_NCMOUSEMOVE;
        out.wParam = static_cast<WPARAM>(hit);
        out.lParam = MAKELONG(static_cast<WORD>(e.pt.x), static_cast<WORD>(e.pt.y));
    } else {
        POINT p = e.pt;
        // Under a capture the client point can be negative; -3 travels as the word 0xFFFD and must
        // be read back as signed.
        ScreenToClient(target, &p);
        out.message = msg;
        out.wParam = mouse_key_flags();
        out.lParam = MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    }
    return true;
}

// Takes effect on the device state immediately. All tasks are woken because the target is not
// settled until the event is retrieved.
void push(const InputEvent& e) {
    if (!g_input) return;
    g_input->queue.push_back(e);
    note_event(g_input->async_keys, e);
    if (e.message == WM_KEYDOWN) g_input->pressed_since[e.vk] = 1;
    // Wake whoever may take it.
    for (auto& t : all_tasks()) wake(t.get());
}

}  // namespace

// Looks at the head alone: an event for another task holds back those behind it, which keeps the
// order across tasks. Sends no messages, so the final message number is not known here.
bool input_pending(const Task* t, const MessageFilter& f) {
    if (!g_input || g_input->queue.empty()) return false;
    const InputEvent& e = g_input->queue.front();
    HWND target = target_of(e);
    if (!target) return false;
    Window* w = find_window(target);
    if (!w || w->task != t || !f.accepts_window(target)) return false;
    if (f.first == 0 && f.last == 0) return true;
    // The message number may change (non-client, double click); accept a
    // filter that covers the whole mouse or keyboard range.
    return is_mouse(e.message) ? f.accepts(e.message) || f.accepts(WM_NCMOUSEMOVE) : f.accepts(e.message);
}

bool input_next(Task* t, const MessageFilter& f, MSG& out, bool remove) {
    while (g_input && !g_input->queue.empty()) {
        InputEvent e = g_input->queue.front();
        HWND target = target_of(e);
        if (!target) {
            g_input->queue.pop_front();
            // Nobody receives the event, but the key state must still follow it, or a button
            // released over the desktop would seem held.
            note_event(g_input->keys, e);
            refuse_press(e);
            continue;
        }
        Window* w = find_window(target);
        if (!w || w->task != t || !f.accepts_window(target)) return false;
        if (remove) {
            // Taken out before convert sends messages, so that a window procedure that retrieves
            // input meanwhile does not meet the same event again.
            g_input->queue.pop_front();
        }
        bool keep = convert(e, target, out, remove);
        if (remove) {
            // The order matters: convert and note_alt need the state from before the event, the
            // hooks below see the state that includes it.
            note_alt(e);
            note_event(g_input->keys, e);
            int hook = is_mouse(e.message) ? WH_MOUSE : WH_KEYBOARD;
            if (keep && hooks_installed(hook)) {
                if (hook == WH_KEYBOARD) {
                    // A nonzero result from the hook drops the event, and the loop goes on with
                    // the next one.
                    keep = !call_hooks(WH_KEYBOARD, HC_ACTION, out.wParam, out.lParam);
                } else {
                    MOUSEHOOKSTRUCT mh{e.pt, target, static_cast<UINT>(out.message >= WM_NCMOUSEMOVE && out.message <= WM_NCMBUTTONDBLCLK ? out.wParam : HTCLIENT), 0};
                    keep = !call_hooks(WH_MOUSE, HC_ACTION, static_cast<WPARAM>(out.message), reinterpret_cast<LPARAM>(&mh));
                }
            }
        }
        if (!keep) {
            if (!remove) g_input->queue.pop_front();
            continue;
        }
        // Checked on the converted message, since a press may have turned into a double click, a
        // non-client message or a system key.
        if (!f.accepts(out.message)) {
            if (remove) g_input->queue.push_front(e);
            return false;
        }
        return true;
    }
    return false;
}

POINT cursor_position() { return g_input ? g_input->cursor : POINT{}; }

bool alt_pressed_alone() { return g_input && g_input->alt_alone; }

// True when the key belongs to an Alt code. While digits come in, ch stays 0; the release of Alt
// delivers the character.
bool alt_code_key(UINT message, WPARAM vk, char& ch) {
    ch = 0;
    if (!g_input) return false;
    // The Alt state is tested as well, because without a focus window a plain keypad digit also
    // arrives as WM_SYSKEYDOWN.
    if (message == WM_SYSKEYDOWN && vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9 && (g_input->keys[VK_MENU] & 0x80)) {
        if (!g_input->alt_code) {
            g_input->alt_code = true;
            g_input->alt_code_ansi = vk == VK_NUMPAD0;
            g_input->alt_code_value = 0;
        }
        // Alt+0228 runs through 0, 2, 22, 228 and gives ANSI 228. Larger numbers wrap to a byte:
        // 300 becomes 44.
        g_input->alt_code_value = (g_input->alt_code_value * 10 + static_cast<int>(vk - VK_NUMPAD0)) & 0xFF;
        return true;
    }
    if ((message == WM_SYSKEYUP || message == WM_KEYUP) && vk == VK_MENU && g_input->alt_code) {
        g_input->alt_code = false;
        BYTE code = static_cast<BYTE>(g_input->alt_code_value);
        ch = static_cast<char>(g_input->alt_code_ansi ? code : codepage::oem_to_ansi(code));
        return true;
    }
    return false;
}

// False when the key gives no character. Uses the state of the events already retrieved, so Shift
// fits the key being translated.
bool key_to_char(WPARAM vk, char& ch) {
    if (!g_input) return false;
    bool shift = (g_input->keys[VK_SHIFT] & 0x80) != 0;
    bool caps = (g_input->keys[VK_CAPITAL] & 0x01) != 0;
    bool ctrl = (g_input->keys[VK_CONTROL] & 0x80) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl) {
            // Ctrl+A gives 1, Ctrl+Z gives 26, whatever Shift and Caps Lock say.
            ch = static_cast<char>(vk - 'A' + 1);
            return true;
        }
        // Shift and Caps Lock cancel each other: both together give a small letter.
        ch = static_cast<char>((shift != caps) ? vk : vk - 'A' + 'a');
        return true;
    }
    if (ctrl) {
        // Ctrl+Enter gives a line feed, Ctrl+Backspace a delete, Ctrl+Space a blank.
        switch (vk) {
            case VK_RETURN: ch = '\n'; return true;
            case VK_BACK: ch = 0x7F; return true;
            case VK_SPACE: ch = ' '; return true;
        }
        return false;
    }
    if (vk >= '0' && vk <= '9') {
        // Indexed by the digit: Shift+0 gives the first character, Shift+1 the exclamation mark.
        static const char shifted[] = ")!@#$%^&*(";
        ch = shift ? shifted[vk - '0'] : static_cast<char>(vk);
        return true;
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        ch = static_cast<char>('0' + vk - VK_NUMPAD0);
        return true;
    }
    struct Punct {
        WPARAM vk;
        char plain, shifted;
    };
    static const Punct punct[] = {{VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'},
                                  {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
                                  {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},    {VK_OEM_5, '\\', '|'},
                                  {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},   {VK_SPACE, ' ', ' '},
                                  {VK_MULTIPLY, '*', '*'},  {VK_ADD, '+', '+'},      {VK_SUBTRACT, '-', '-'},
                                  {VK_DECIMAL, '.', '.'},   {VK_DIVIDE, '/', '/'}};
    for (auto& p : punct)
        if (p.vk == vk) {
            ch = shift ? p.shifted : p.plain;
            return true;
        }
    switch (vk) {
        case VK_RETURN: ch = '\r'; return true;
        case VK_BACK: ch = '\b'; return true;
        case VK_TAB: ch = '\t'; return true;
        case VK_ESCAPE: ch = 27; return true;
    }
    return false;
}

}  // namespace vtl::platform

using namespace vtl::platform;

int WINAPI GetKeyState(int vk) {
    if (!g_input || vk < 0 || vk > 255) return 0;
    BYTE s = g_input->keys[vk];
    // The cast to SHORT makes a held key negative, so callers may test for less than 0: 0x8001 is
    // returned as -32767, toggled but up as 1.
    return static_cast<SHORT>(((s & 0x80) ? 0x8000 : 0) | (s & 0x01));
}

// The high bit: the key is down now; the low bit: it was pressed since
// the last call.
int WINAPI GetAsyncKeyState(int vk) {
    if (!g_input || vk < 0 || vk > 255) return 0;
    int state = ((g_input->async_keys[vk] & 0x80) ? 0x8000 : 0) | (g_input->pressed_since[vk] ? 1 : 0);
    // Asking uses up the low bit; a second call returns it clear unless the key was pressed again.
    g_input->pressed_since[vk] = 0;
    return static_cast<SHORT>(state);
}

// Copies 256 bytes, which the caller's buffer must have room for.
void WINAPI GetKeyboardState(BYTE* state) {
    if (g_input && state) std::copy(std::begin(g_input->keys), std::end(g_input->keys), state);
}

// Replaces what the tasks see, and with it the mouse flags and translated characters; the device
// state stays as it is.
void WINAPI SetKeyboardState(const BYTE* state) {
    if (g_input && state) std::copy(state, state + 256, g_input->keys);
}

void WINAPI GetCursorPos(LPPOINT pt) {
    if (pt) *pt = cursor_position();
}

// Queues no event; those already waiting keep their own points.
void WINAPI SetCursorPos(int x, int y) {
    if (g_input) g_input->cursor = POINT{x, y};
}

namespace vtl::host {

void input_mouse_move(int x, int y) {
    if (!g_input) return;
    g_input->cursor = POINT{x, y};
    push(InputEvent{WM_MOUSEMOVE, 0, POINT{x, y}, clock_now()});
}

void input_mouse_button(int button, bool down, int x, int y) {
    if (!g_input) return;
    static const UINT downs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    if (button < 0 || button > 2) return;
    g_input->cursor = POINT{x, y};
    // Each release message is one above its press: 0x201 and 0x202, 0x204 and 0x205, 0x207 and
    // 0x208.
    push(InputEvent{downs[button] + (down ? 0u : 1u), 0, POINT{x, y}, clock_now()});
}

void input_key(WORD vk, bool down) {
    // The code indexes arrays of 256 entries, so larger ones are refused here.
    if (!g_input || vk > 255) return;
    push(InputEvent{static_cast<UINT>(down ? WM_KEYDOWN : WM_KEYUP), vk, g_input->cursor, clock_now()});
}

}  // namespace vtl::host

namespace vtl::host {

using namespace vtl::platform;

// Makes the next press a single click, however soon and near it follows.
void forget_last_click() {
    if (g_input) g_input->last = LastClick{};
}

}  // namespace vtl::host
