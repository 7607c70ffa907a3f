// Sending, posting and retrieving messages.
#include <algorithm>

#include "kernel/component.h"
#include "kernel/machine.h"
#include "user/hooks.h"
#include "user/queue.h"
#include "user/queue_sources.h"
#include "user/window.h"

namespace vtl::platform {
namespace {

// Marks a send as answered even when the receiver's stack unwinds.
struct SendScope {
    // The task that handles the send. The record must already be on top of its in_send stack,
    // because the destructor pops that stack.
    Task* self;
    std::shared_ptr<SendRecord> rec;
    // Remains 0, and is what the sender gets, when the window is gone or its procedure never
    // returns normally.
    LRESULT result = 0;
    ~SendScope() {
        // ReplyMessage may have answered already; its result stands and the procedure's return
        // value is dropped.
        if (!rec->replied) {
            rec->result = result;
            rec->replied = true;
        }
        self->in_send.pop_back();
    }
};

// Kept out of line, so that a send within a task does not pay for its frame.
[[gnu::noinline]] LRESULT inter_task_send(Task* self, Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
    Task* receiver = w->task;
    if (receiver->terminating || receiver->state == TaskState::Finished) return 0;
    auto rec = std::make_shared<SendRecord>();
    rec->sender = self;
    rec->hwnd = w->handle;
    rec->message = msg;
    rec->wParam = wParam;
    rec->lParam = lParam;
    receiver->incoming.push_back(rec);
    auto previous = self->awaiting;
    while (!rec->replied) {
        self->awaiting = rec;
        self->state = TaskState::WaitReply;
        block_current();
        self->awaiting = previous;
        process_incoming_sends();
    }
    self->awaiting = previous;
    return rec->result;
}

// Fixed order of precedence: posted messages, quit, input, paint, timers. A quit request therefore
// lets messages posted earlier be retrieved first.
bool retrieve(Task* self, MSG* out, const MessageFilter& f, bool remove) {
    auto& q = self->posted;
    for (auto it = q.begin(); it != q.end(); ++it) {
        // Messages that do not match stay where they are, in their order.
        if (!f.accepts(it->message) || !f.accepts_window(it->hwnd)) continue;
        *out = *it;
        if (remove) q.erase(it);
        return true;
    }
    if (self->quit_posted && f.accepts(WM_QUIT) && f.hwnd == 0) {
        *out = MSG{0, WM_QUIT, static_cast<WPARAM>(self->quit_code), 0, clock_now(), cursor_position()};
        if (remove) self->quit_posted = false;
        return true;
    }
    if (input_next(self, f, *out, remove)) return true;
    // Takes no remove flag: WM_PAINT is not a queued message and keeps coming until the window has
    // been validated.
    if (f.accepts(WM_PAINT) && paint_next(self, f, *out)) return true;
    if (timer_next(self, f, *out, remove)) return true;
    return false;
}

// Must test the same sources with the same conditions as retrieve. Otherwise a task would be told
// of a message that it cannot fetch, or miss one that it can.
bool has_retrievable(const Task* t, const MessageFilter& f) {
    for (auto& m : t->posted)
        if (f.accepts(m.message) && f.accepts_window(m.hwnd)) return true;
    if (t->quit_posted && f.accepts(WM_QUIT) && f.hwnd == 0) return true;
    if (input_pending(t, f)) return true;
    if (f.accepts(WM_PAINT) && paint_pending(t, f)) return true;
    return timer_pending(t, f);
}

void finish_retrieval(Task* self, MSG* msg) {
    self->polling = false;
    self->last_message = *msg;
    if (hooks_installed(WH_GETMESSAGE)) call_installed_hooks(WH_GETMESSAGE, HC_ACTION, 0, reinterpret_cast<LPARAM>(msg));
}

bool post_to(Task* t, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!t || t->state == TaskState::Finished || t->terminating) return false;
    // With a limit of 8 and 8 messages waiting, the ninth post fails and the caller gets FALSE.
    if (t->posted.size() >= t->queue_limit) return false;
    t->posted.push_back(MSG{hwnd, msg, wParam, lParam, clock_now(), cursor_position()});
    wake(t);
    return true;
}

struct RegisteredMessages {};

}  // namespace

bool queue_has_message(const Task* t, HWND hwnd, UINT first, UINT last) {
    return has_retrievable(t, MessageFilter{hwnd, first, last});
}

bool queue_next_timer_due(DWORD& due, DWORD later_than) { return timers_next_due(due, later_than); }

// Serves sends from other tasks, oldest first, in the receiver's own context. It runs wherever a
// task retrieves messages or yields.
void process_incoming_sends() {
    Task* self = current_task();
    while (!self->incoming.empty()) {
        auto rec = self->incoming.front();
        // Taken off before the call, because the window procedure may itself retrieve messages and
        // come back here; the same send would then be handled twice.
        self->incoming.pop_front();
        self->in_send.push_back(rec);
        SendScope scope{self, rec};
        Window* w = find_window(rec->hwnd);
        // The window may have been destroyed since the send was queued. The result then stays 0,
        // and the scope still releases the sender.
        if (w && w->task == self) scope.result = call_window_proc(w, rec->message, rec->wParam, rec->lParam);
    }
}

LRESULT call_window_proc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = w->proc;
    if (!proc) return 0;
    return proc(w->handle, msg, wParam, lParam);
}

namespace {

// The target's procedure, or the other task, as the last step of a send.
inline LRESULT deliver(Task* self, Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (w->task == self || !w->task) [[likely]]
        return call_window_proc(w, msg, wParam, lParam);
    return inter_task_send(self, w, msg, wParam, lParam);
}

// A send as the WH_CALLWNDPROC hooks see it, and beside it the message as
// the target receives it, whatever a hook does with its copy. The hooks get
// the address of the first member, so the whole record stays in memory
// while they run instead of in registers saved and restored around them.
struct HookedSend {
    CWPSTRUCT cwp;
    CWPSTRUCT sent;
    Task* self;
    unsigned freed;
};

[[gnu::noinline]] LRESULT send_hooked(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Hooks are installed only while the window table exists (they come
    // after it and go before it), and slot 0 is never given out.
    Window* w = g_window_slots[hwnd].get();
    if (!w) return 0;
    HookedSend s{{lParam, wParam, msg, hwnd}, {lParam, wParam, msg, hwnd}, current_task(), g_windows_freed};
    call_installed_hooks(WH_CALLWNDPROC, HC_ACTION, w->task == s.self ? 1 : 0, reinterpret_cast<LPARAM>(&s.cwp));
    // The target's procedure is read after the hooks, so that a subclass
    // made inside a hook receives the message in flight; the window is
    // looked up again only when a hook may have destroyed it.
    if (g_windows_freed != s.freed) [[unlikely]]
        if (!(w = find_window(s.sent.hwnd))) return 0;
    return deliver(s.self, w, s.sent.message, s.sent.wParam, s.sent.lParam);
}

[[gnu::noinline]] LRESULT send_unhooked(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    return deliver(current_task(), w, msg, wParam, lParam);
}

// One send, inlined into SendMessage too. Both ways are out of line, so
// that neither pays for the other's stack frame.
[[gnu::always_inline]] inline LRESULT send_one(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hooks_installed(WH_CALLWNDPROC)) return send_hooked(hwnd, msg, wParam, lParam);
    return send_unhooked(hwnd, msg, wParam, lParam);
}

}  // namespace

LRESULT send_message(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return send_one(hwnd, msg, wParam, lParam); }

}  // namespace vtl::platform

using namespace vtl::platform;

namespace {

// Out of line, so that a send to one window does not pay for its frame.
[[gnu::noinline]] LRESULT broadcast(UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* d = desktop_window();
    if (!d) return 0;
    std::vector<HWND> tops = d->children;
    for (HWND h : tops) send_message(h, msg, wParam, lParam);
    return 0;
}

}  // namespace

LRESULT WINAPI SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) return broadcast(msg, wParam, lParam);
    return send_one(hwnd, msg, wParam, lParam);
}

BOOL WINAPI PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!machine_booted()) return FALSE;
    if (hwnd == HWND_BROADCAST) {
        Window* d = desktop_window();
        if (!d) return FALSE;
        for (HWND h : d->children)
            if (Window* w = find_window(h); w && w->task) post_to(w->task, h, msg, wParam, lParam);
        // Reports success even if some of the tasks could not take the message.
        return TRUE;
    }
    // Without a window the message goes to the caller's own queue.
    if (!hwnd) return post_to(current_task(), 0, msg, wParam, lParam) ? TRUE : FALSE;
    Window* w = find_window(hwnd);
    if (!w || !w->task) return FALSE;
    return post_to(w->task, hwnd, msg, wParam, lParam) ? TRUE : FALSE;
}

BOOL WINAPI PostAppMessage(HTASK task, UINT msg, WPARAM wParam, LPARAM lParam) {
    return post_to(find_task(task), 0, msg, wParam, lParam) ? TRUE : FALSE;
}

void WINAPI PostQuitMessage(int exitCode) {
    Task* self = current_task();
    if (!self) return;
    // A flag, not a queued message, so it takes no room in the queue and cannot fail when that is
    // full. A second call before retrieval replaces the exit code.
    self->quit_posted = true;
    self->quit_code = exitCode;
}

BOOL WINAPI GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
    Task* self = current_task();
    MessageFilter f{hwnd, first, last};
    for (;;) {
        // Sent messages are served before each look at the queue, so they come ahead of anything
        // posted.
        process_incoming_sends();
        if (retrieve(self, msg, f, true)) {
            finish_retrieval(self, msg);
            // Tested after the hooks, so a hook that changes the message number also decides this
            // result.
            return msg->message != WM_QUIT;
        }
        // The filter, flags and state must be set before block_current, since other tasks run
        // during that call and may post to this one.
        self->filter_hwnd = hwnd;
        self->filter_first = first;
        self->filter_last = last;
        self->wake_flag = false;
        self->polling = false;
        self->state = TaskState::WaitMessage;
        block_current();
    }
}

BOOL WINAPI PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    Task* self = current_task();
    MessageFilter f{hwnd, first, last};
    bool remove = (flags & PM_REMOVE) != 0;
    process_incoming_sends();
    if (retrieve(self, msg, f, remove)) {
        // A message that is only looked at does not reach the WH_GETMESSAGE hooks and leaves
        // GetMessagePos unchanged.
        if (remove) finish_retrieval(self, msg);
        return TRUE;
    }
    if (flags & PM_NOYIELD) return FALSE;
    // Nothing there: give the other tasks a turn. A task that polls with
    // nothing to retrieve does not keep the machine from being idle.
    self->polling = true;
    // Ready, not waiting: the task gets another turn even if no message arrives.
    self->state = TaskState::Ready;
    block_current();
    // Other tasks have run in between and may have sent or posted something, so both steps are
    // repeated once.
    process_incoming_sends();
    if (retrieve(self, msg, f, remove)) {
        if (remove) finish_retrieval(self, msg);
        return TRUE;
    }
    return FALSE;
}

BOOL WINAPI WaitMessage() {
    Task* self = current_task();
    process_incoming_sends();
    if (has_retrievable(self, MessageFilter{})) return TRUE;
    self->filter_hwnd = 0;
    self->filter_first = self->filter_last = 0;
    self->wake_flag = false;
    self->polling = false;
    self->state = TaskState::WaitMessage;
    // Waits a single time. The wake-up may have been for a sent message, so a caller cannot count
    // on finding one in the queue.
    block_current();
    process_incoming_sends();
    return TRUE;
}

void WINAPI Yield() {
    Task* self = current_task();
    if (!self) return;
    // Unlike a PeekMessage that finds nothing, a yield marks the task as busy, so it does not
    // count as idle polling.
    self->polling = false;
    self->state = TaskState::Ready;
    block_current();
    process_incoming_sends();
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    Task* self = current_task();
    char composed = 0;
    if (alt_code_key(msg->message, msg->wParam, composed)) {
        if (composed)
            self->posted.push_front(MSG{msg->hwnd, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(composed)),
                                        msg->lParam, msg->time, msg->pt});
        return TRUE;
    }
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
    char ch = 0;
    if (!key_to_char(msg->wParam, ch)) return FALSE;
    UINT m = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    self->posted.push_front(MSG{msg->hwnd, m, static_cast<WPARAM>(static_cast<unsigned char>(ch)), msg->lParam,
                                msg->time, msg->pt});
    return TRUE;
}

LRESULT WINAPI DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    // A timer set with a callback carries its address in lParam. It is called directly, and the
    // window, if there is one, does not see the message.
    if ((msg->message == WM_TIMER || msg->message == WM_SYSTIMER) && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, msg->message, msg->wParam, clock_now());
        return 0;
    }
    Window* w = find_window(msg->hwnd);
    if (!w) return 0;
    return call_window_proc(w, msg->message, msg->wParam, msg->lParam);
}

BOOL WINAPI InSendMessage() {
    Task* self = current_task();
    // Looks at the innermost send only, and turns false once that has been answered with
    // ReplyMessage.
    return self && !self->in_send.empty() && !self->in_send.back()->replied;
}

void WINAPI ReplyMessage(LRESULT result) {
    Task* self = current_task();
    if (!self || self->in_send.empty()) return;
    auto& rec = self->in_send.back();
    // The first answer counts. From here on the sender may continue while this window procedure is
    // still running.
    if (rec->replied) return;
    rec->result = result;
    rec->replied = true;
}

DWORD WINAPI GetMessagePos() {
    Task* self = current_task();
    if (!self) return 0;
    // Packs x into the low word and y into the high word: x 100 and y 50 give 50 * 65536 + 100 =
    // 3276900.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(self->last_message.pt.x), static_cast<WORD>(self->last_message.pt.y)));
}

LONG WINAPI GetMessageTime() {
    Task* self = current_task();
    return self ? static_cast<LONG>(self->last_message.time) : 0;
}

BOOL WINAPI GetInputState() {
    Task* self = current_task();
    return self && input_pending(self, MessageFilter{});
}

DWORD WINAPI GetQueueStatus(UINT) {
    Task* self = current_task();
    return self && has_retrievable(self, MessageFilter{}) ? 1 : 0;
}

BOOL WINAPI SetMessageQueue(int size) {
    Task* self = current_task();
    if (!self || size <= 0 || size > 120) return FALSE;
    // Only later posts are affected; messages already waiting stay, even if there are more than
    // the new limit.
    self->queue_limit = static_cast<size_t>(size);
    return TRUE;
}

UINT WINAPI RegisterWindowMessage(LPCSTR name) {
    if (!name || !*name) return 0;
    // Registered messages are global atoms, so the same text gives the same
    // number in every task.
    return GlobalAddAtom(name);
}

LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    // Calls the procedure it is given, not the one set for the window, so that a subclass can pass
    // messages on to its predecessor.
    return proc(hwnd, msg, wParam, lParam);
}
