// The list of deferred deliveries waiting for the timer.
#include "support/detail/events_impl.h"
#include "support/memory.h"

using namespace vtl::support;

namespace vtl::support::detail {

namespace {

PendingEntry* find_serial(DWORD serial) {
    for (PendingEntry* e = event_bus().first_pending; e; e = e->next)
        if (e->serial == serial) return e;
    return nullptr;
}

PendingEntry* next_in_round(DWORD round) {
    for (PendingEntry* e = event_bus().first_pending; e; e = e->next)
        if (e->round == round) return e;
    return nullptr;
}

}  // namespace

PendingEntry* pending_of(const EVENTREG* registration) {
    for (PendingEntry* e = event_bus().first_pending; e; e = e->next)
        if (e->registration == registration) return e;
    return nullptr;
}

void queue_delivery(EVENTREG* registration, LPARAM parameter) {
    EventBus& bus = event_bus();
    if (PendingEntry* queued = pending_of(registration)) {
        // The entry keeps its place; only the last parameter counts.
        queued->parameter = parameter;
    } else if (auto* e = static_cast<PendingEntry*>(pool_alloc(sizeof(PendingEntry)))) {
        e->parameter = parameter;
        e->registration = registration;
        e->serial = ++bus.serials;
        if (bus.last_pending) bus.last_pending->next = e;
        else bus.first_pending = e;
        bus.last_pending = e;
    } else {
        return;
    }
    restart_event_timer();
}

void remove_pending(PendingEntry* entry) {
    EventBus& bus = event_bus();
    PendingEntry* previous = nullptr;
    for (PendingEntry* e = bus.first_pending; e; previous = e, e = e->next) {
        if (e != entry) continue;
        (previous ? previous->next : bus.first_pending) = e->next;
        if (bus.last_pending == e) bus.last_pending = previous;
        pool_free(e);
        return;
    }
}

void drop_pending_of(const EVENTREG* registration) {
    while (PendingEntry* e = pending_of(registration)) remove_pending(e);
}

void deliver_pending(Delivery how) {
    EventBus& bus = event_bus();
    // The entries pending now are stamped with this pass; each is taken
    // afresh from the list, since a delivery may add, remove or deliver
    // entries (a callback may trigger, release, or run a nested pass).
    if (++bus.rounds == 0) ++bus.rounds;
    DWORD round = bus.rounds;
    for (PendingEntry* e = bus.first_pending; e; e = e->next) e->round = round;
    while (PendingEntry* e = next_in_round(round)) {
        e->round = 0;
        DWORD serial = e->serial;
        if (deliver(e->registration, e->parameter, how))
            if (PendingEntry* done = find_serial(serial)) remove_pending(done);
    }
}

void flush_pending_of(EVENTREG* registration) {
    PendingEntry* e = pending_of(registration);
    if (!e) return;
    LPARAM parameter = e->parameter;
    remove_pending(e);
    deliver(registration, parameter, Delivery::Flush);
}

}  // namespace vtl::support::detail
