// The event bus: numbered events that modules trigger and others listen
// to, across the tasks that run the library's code.
//
// A listener registers a callback for an event id (0 to EVENT_MAXID); a
// producer triggers the id with a parameter, and every qualifying
// registration of that id is delivered, the newest registration first:
//
//     static WORD WINAPI on_list_changed(WORD id, LPARAM user, LPARAM parameter) {
//         ... re-read the list ...
//         return 1;
//     }
//     LPEVENTREG reg = EVENT_REGISTEREX(dialog, 0, on_list_changed,
//                                       EVENT_DEFERRED | EVENT_WINDOWED, (LPARAM)context);
//     ...
//     EVENT_TRIGGER(0, 0);          // from any task
//     ...
//     EVENT_RELEASE(reg);           // when the dialog goes
//
// Delivery follows the registration's flags:
// - without EVENT_WINDOWED a registration hears only triggers made in the
//   task that registered it (unless the trigger ignores the task test);
// - with EVENT_WINDOWED the registration owns a hidden delivery window,
//   made in the registering task, and the callback always runs in that
//   task, whichever task triggers;
// - with EVENT_DEFERRED triggers are queued and delivered by a timer 15
//   milliseconds after the last one, so that a burst gives one call with
//   the last parameter. A deferred windowed callback that returns 0 is
//   called again on later ticks until it returns non-zero.
// A callback is never re-entered: a trigger that reaches a registration
// whose callback is running is dropped.
//
// The parameter and the user value are pointer-sized, since far pointers
// travel in them; a parameter that points into the trigger's caller is
// valid only while an immediate delivery runs.
#pragma once

#include "support/vtlapi.h"

// The highest event id; ids run from 0 to EVENT_MAXID.
#define EVENT_MAXID 128

// Delivery flags of a registration.
#define EVENT_DEFERRED 0x0001L
#define EVENT_CALLERFLAG 0x0002L  // kept for the caller, no effect on delivery
#define EVENT_WINDOWED 0x0004L

// Flags of EVENT_TRIGGEREX: deliver to every registration along the chain,
// whatever task registered it.
#define EVENT_ANYTASK 0x0001

// A registration; its pointer is the registration handle.
struct EVENTREG;
using LPEVENTREG = EVENTREG*;

// The callback of a registration. For a deferred windowed registration a
// result of 0 asks to be delivered again later; otherwise the result does
// not matter.
using EVENTPROC = WORD(WINAPI*)(WORD id, LPARAM user, LPARAM parameter);

// Records a value for the caller (the bus does not use it); 1.
VTLAPI BOOL WINAPI EVENT_CREATE(WORD value);
// Delivers every pending deferred delivery once, keeping those whose
// delivery asks to be tried again; 1. Registrations stay.
VTLAPI BOOL WINAPI EVENT_DESTROY();
// EVENT_REGISTEREX without an owner window.
VTLAPI LPEVENTREG WINAPI EVENT_REGISTER(WORD id, EVENTPROC callback, DWORD flags, LPARAM user);
// Registers callback for event id; a windowed registration's delivery
// window is owned by owner (0: none). The handle, or 0 when id is not an
// event id, callback is null, or the window class, the registration or its
// delivery window cannot be made.
VTLAPI LPEVENTREG WINAPI EVENT_REGISTEREX(HWND owner, WORD id, EVENTPROC callback, DWORD flags, LPARAM user);
// Delivers the registration's pending delivery once, closes its delivery
// window and frees it (after its callback returns, when it is released
// from inside its own callback); 1, also for 0 or a handle that is not
// registered.
VTLAPI BOOL WINAPI EVENT_RELEASE(LPEVENTREG registration);
// Triggers an event; 1. An id above EVENT_MAXID triggers nothing.
VTLAPI BOOL WINAPI EVENT_TRIGGER(WORD id, LPARAM parameter);
// Triggers along the chain that starts at first (EVENT_ANYTASK in flags:
// without the task test); 1.
VTLAPI BOOL WINAPI EVENT_TRIGGEREX(LPEVENTREG first, LPARAM parameter, WORD reserved, WORD flags);
// Has no effect; 0.
VTLAPI BOOL WINAPI EVENT_DRIVE();
// The window procedure of the class "VTLEventTimerClass": the timer window
// and the delivery windows.
VTLAPI LRESULT WINAPI FNTRIGGERWNDPROC(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
