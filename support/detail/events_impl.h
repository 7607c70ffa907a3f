// The inside of the event bus, shared by the files that implement it.
//
// Registrations are pool blocks linked into one chain per event id, the
// newest at the head. Deferred deliveries wait in one library-wide FIFO
// list of pool blocks, at most one entry per registration, until the timer
// window's timer delivers them. Calls interleave only where a delivery
// sends a message to another task or a callback yields, so every walk over
// a chain or over the pending list is written to survive registrations
// and entries that come and go meanwhile.
#pragma once

#include "support/events.h"

struct EVENTREG {
    EVENTREG* next;      // the next registration of the same id
    WORD id;
    LPARAM user;         // passed back to the callback
    EVENTPROC callback;
    HWND window;         // the delivery window, 0 when there is none (or no longer)
    DWORD flags;
    WORD busy;           // set while the callback runs
    HTASK task;          // the registering task
    WORD released;       // released while its callback ran: freed when the callback returns
};

namespace vtl::support {

// Forgets the bus of an earlier machine (the blocks and windows belong to
// that machine's memory).
void reset_event_bus();

namespace detail {

inline constexpr char kEventClass[] = "VTLEventTimerClass";
inline constexpr UINT kEventTimerId = 0xF000;
inline constexpr UINT kEventDelay = 15;
// Delivery windows: a delivery sent and waited for, and a deferred
// delivery posted; the parameter travels in lParam.
inline constexpr UINT kSentDelivery = WM_USER + 2;
inline constexpr UINT kPostedDelivery = WM_USER + 3;

struct PendingEntry {
    PendingEntry* next;
    LPARAM parameter;
    EVENTREG* registration;
    DWORD serial;  // finds the entry again after a delivery that may change the list
    DWORD round;   // the delivery pass that is still to deliver it, 0 for none
};

// A chain walk in progress: the registration it goes on with. Releasing
// that registration moves the walk on to the one behind it.
struct ChainWalk {
    EVENTREG* next;
    ChainWalk* link;
};

struct EventBus {
    EVENTREG* heads[EVENT_MAXID + 1];
    PendingEntry* first_pending;
    PendingEntry* last_pending;
    HWND timer_window;
    DWORD serials;
    DWORD rounds;
    ChainWalk* walks;
    WORD created_value;
};

EventBus& event_bus();

// ---- Registrations (events_registry.cpp)
// Whether a registration is linked into its chain (pointers are compared
// only, so a stale handle is safe to ask about).
bool is_registered(const EVENTREG* registration);
void unlink_registration(EVENTREG* registration);

// ---- Delivery (events_delivery.cpp)
enum class Delivery {
    Normal,  // deferred windowed registrations are posted to
    Flush,   // every registration is delivered before this returns
};
// Delivers to one registration; the result counts as done when non-zero.
// A busy registration, or a windowed one whose window is gone, counts as
// done without a call.
WORD deliver(EVENTREG* registration, LPARAM parameter, Delivery how);
// Calls the callback with the busy flag set; gone tells that the
// registration was released meanwhile and has been freed.
WORD run_callback(EVENTREG* registration, LPARAM parameter, bool& gone);
// Whether the registration's delivery window exists and still names it.
bool has_delivery_window(const EVENTREG* registration);
EVENTREG* registration_of_window(HWND window);

// ---- Pending deliveries (events_pending.cpp)
// Queues a deferred delivery (replacing the parameter of the one already
// queued for the registration) and restarts the timer.
void queue_delivery(EVENTREG* registration, LPARAM parameter);
PendingEntry* pending_of(const EVENTREG* registration);
void remove_pending(PendingEntry* entry);
void drop_pending_of(const EVENTREG* registration);
// Delivers every entry pending now once, removing those whose delivery
// counts as done; entries queued meanwhile wait for the next pass.
void deliver_pending(Delivery how);
// Delivers the registration's pending entry once and removes it.
void flush_pending_of(EVENTREG* registration);

// ---- Windows (events_window.cpp)
bool ensure_event_class();
HWND create_delivery_window(HWND owner, EVENTREG* registration);
// Sets the 15-millisecond timer afresh, making the timer window if needed.
void restart_event_timer();

}  // namespace detail
}  // namespace vtl::support
