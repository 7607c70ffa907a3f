// The sources a task's queue draws generated messages from: input, paint
// and timers. Each finds the first message for a task that passes a filter.
#pragma once

#include "kernel/task.h"
#include "user/queue.h"

namespace vtl::platform {

struct MessageFilter {
    HWND hwnd = 0;
    UINT first = 0;
    UINT last = 0;
    bool accepts(UINT msg) const { return (first == 0 && last == 0) || (msg >= first && msg <= last); }
    bool accepts_window(HWND h) const { return hwnd == 0 || h == hwnd; }
};

bool input_next(Task* t, const MessageFilter& f, MSG& out, bool remove);
bool input_pending(const Task* t, const MessageFilter& f);
bool paint_next(Task* t, const MessageFilter& f, MSG& out);
bool paint_pending(const Task* t, const MessageFilter& f);
bool timer_next(Task* t, const MessageFilter& f, MSG& out, bool remove);
bool timer_pending(const Task* t, const MessageFilter& f);
// The earliest time a timer falls due; with later_than, the earliest of
// those falling due after that time.
bool timers_next_due(DWORD& due, DWORD later_than = kAnyTime);
// The window manager's own timers: fn runs in the window's task each time
// the timer falls due while that task looks at its queue; no message is
// posted. Setting one again restarts it; they go with their window.
using SystemTimerFn = void (*)(HWND hwnd, UINT id);
void set_system_timer(HWND hwnd, UINT id, UINT elapse, SystemTimerFn fn);
void kill_system_timer(HWND hwnd, UINT id);
POINT cursor_position();
// WM_KEYDOWN to WM_CHAR: the character a key gives with the current key state.
bool key_to_char(WPARAM vk, char& ch);
// Alt held while digits are typed on the numeric keypad: when Alt goes up,
// the character of that code (ANSI when the first digit is 0, else OEM
// code page 437). True when the key message belongs to such a code, with
// ch the character once it is complete (0 before, or for code 0).
bool alt_code_key(UINT message, WPARAM vk, char& ch);

}  // namespace vtl::platform
