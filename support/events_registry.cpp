// Registering and releasing event listeners.
#include "support/detail/events_impl.h"
#include "support/memory.h"

using namespace vtl::support;
using namespace vtl::support::detail;

namespace vtl::support {

namespace {
detail::EventBus g_bus;
}

void reset_event_bus() { g_bus = detail::EventBus{}; }

namespace detail {

EventBus& event_bus() { return g_bus; }

bool is_registered(const EVENTREG* registration) {
    for (EVENTREG* head : g_bus.heads)
        for (EVENTREG* r = head; r; r = r->next)
            if (r == registration) return true;
    return false;
}

void unlink_registration(EVENTREG* registration) {
    for (EVENTREG** link = &g_bus.heads[registration->id]; *link; link = &(*link)->next) {
        if (*link != registration) continue;
        *link = registration->next;
        break;
    }
    for (ChainWalk* walk = g_bus.walks; walk; walk = walk->link)
        if (walk->next == registration) walk->next = registration->next;
    registration->next = nullptr;
}

}  // namespace detail
}  // namespace vtl::support

WINEXPORT BOOL WINAPI EVENT_CREATE(WORD value) {
    g_bus.created_value = value;
    return TRUE;
}

WINEXPORT BOOL WINAPI EVENT_DESTROY() {
    deliver_pending(Delivery::Flush);
    return TRUE;
}

WINEXPORT LPEVENTREG WINAPI EVENT_REGISTER(WORD id, EVENTPROC callback, DWORD flags, LPARAM user) {
    return EVENT_REGISTEREX(0, id, callback, flags, user);
}

WINEXPORT LPEVENTREG WINAPI EVENT_REGISTEREX(HWND owner, WORD id, EVENTPROC callback, DWORD flags, LPARAM user) {
    if (id > EVENT_MAXID || !callback || !ensure_event_class()) return nullptr;
    auto* reg = static_cast<EVENTREG*>(pool_alloc(sizeof(EVENTREG)));
    if (!reg) return nullptr;
    reg->id = id;
    reg->callback = callback;
    reg->user = user;
    reg->flags = flags;
    reg->task = GetCurrentTask();
    // A windowed registration without its window could never be delivered.
    if ((flags & EVENT_WINDOWED) && !(reg->window = create_delivery_window(owner, reg))) {
        pool_free(reg);
        return nullptr;
    }
    reg->next = g_bus.heads[id];
    g_bus.heads[id] = reg;
    return reg;
}

WINEXPORT BOOL WINAPI EVENT_RELEASE(LPEVENTREG reg) {
    // Only a linked registration is touched: a second release of the same
    // handle finds nothing to do.
    if (!reg || !is_registered(reg)) return TRUE;
    // Unlinked first, so that nothing reaches it while its last delivery
    // and the closing of its window may switch tasks.
    unlink_registration(reg);
    flush_pending_of(reg);
    if (has_delivery_window(reg)) {
        HWND window = reg->window;
        SetWindowLong(window, 0, 0);
        reg->window = 0;
        SendMessage(window, WM_CLOSE, 0, 0);
    }
    // Released from inside its own callback: the callback's caller frees it.
    if (reg->busy) reg->released = 1;
    else pool_free(reg);
    return TRUE;
}

WINEXPORT BOOL WINAPI EVENT_DRIVE() { return FALSE; }
