// Triggering events and delivering them to registrations.
#include "support/detail/events_impl.h"
#include "support/memory.h"

using namespace vtl::support;
using namespace vtl::support::detail;

namespace vtl::support::detail {

namespace {

// Keeps the busy flag set for the length of a callback, also when the
// task is ended inside it, and frees a registration released meanwhile.
class BusyGuard {
public:
    explicit BusyGuard(EVENTREG* registration) : registration_(registration) { registration_->busy = 1; }
    ~BusyGuard() {
        registration_->busy = 0;
        if (registration_->released) pool_free(registration_);
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    EVENTREG* registration_;
};

// Registers a chain walk for its lifetime, so that releases made during a
// delivery move it on.
class WalkGuard {
public:
    explicit WalkGuard(ChainWalk& walk) : walk_(walk) {
        walk_.link = event_bus().walks;
        event_bus().walks = &walk_;
    }
    ~WalkGuard() {
        for (ChainWalk** link = &event_bus().walks; *link; link = &(*link)->link)
            if (*link == &walk_) {
                *link = walk_.link;
                break;
            }
    }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    ChainWalk& walk_;
};

}  // namespace

WORD run_callback(EVENTREG* registration, LPARAM parameter, bool& gone) {
    WORD result;
    {
        BusyGuard busy(registration);
        result = registration->callback(registration->id, registration->user, parameter);
        gone = registration->released != 0;
    }
    return result;
}

EVENTREG* registration_of_window(HWND window) {
    return reinterpret_cast<EVENTREG*>(GetWindowLong(window, 0));
}

bool has_delivery_window(const EVENTREG* registration) {
    HWND window = registration->window;
    return window && IsWindow(window) && registration_of_window(window) == registration;
}

WORD deliver(EVENTREG* registration, LPARAM parameter, Delivery how) {
    if (registration->busy) return 1;
    if (registration->flags & EVENT_WINDOWED) {
        // With its window gone the registration has no task to run in; a
        // delivery that stayed pending would be retried for ever.
        if (!has_delivery_window(registration)) return 1;
        HWND window = registration->window;
        if ((registration->flags & EVENT_DEFERRED) && how == Delivery::Normal &&
            PostMessage(window, kPostedDelivery, 0, parameter))
            return 0;
        return static_cast<WORD>(SendMessage(window, kSentDelivery, 0, parameter));
    }
    bool gone = false;
    return run_callback(registration, parameter, gone);
}

}  // namespace vtl::support::detail

WINEXPORT BOOL WINAPI EVENT_TRIGGER(WORD id, LPARAM parameter) {
    if (id > EVENT_MAXID) return TRUE;
    return EVENT_TRIGGEREX(event_bus().heads[id], parameter, 0, 0);
}

WINEXPORT BOOL WINAPI EVENT_TRIGGEREX(LPEVENTREG first, LPARAM parameter, WORD /*reserved*/, WORD flags) {
    ChainWalk walk{first, nullptr};
    WalkGuard guard(walk);
    while (EVENTREG* reg = walk.next) {
        walk.next = reg->next;
        bool qualifies = (flags & EVENT_ANYTASK) || (reg->flags & EVENT_WINDOWED) || reg->task == GetCurrentTask();
        if (!qualifies) continue;
        if (reg->flags & EVENT_DEFERRED) queue_delivery(reg, parameter);
        else deliver(reg, parameter, Delivery::Normal);
    }
    return TRUE;
}
