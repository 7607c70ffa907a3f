// The windows of the event bus: the timer window, which exists while
// deliveries are pending, and the delivery windows of windowed
// registrations, through which a callback runs in the task that
// registered it.
#include "support/detail/events_impl.h"
#include "support/detail/library.h"

using namespace vtl::support;
using namespace vtl::support::detail;

namespace vtl::support::detail {

namespace {

HWND create_event_window(HWND owner, DWORD exStyle) {
    return CreateWindowEx(exStyle, kEventClass, "", WS_POPUP | WS_DISABLED, 0, 0, 0, 0, owner, 0,
                          library_instance(), nullptr);
}

void timer_tick(HWND window) {
    deliver_pending(Delivery::Normal);
    if (event_bus().first_pending) return;
    KillTimer(window, kEventTimerId);
    if (event_bus().timer_window == window) event_bus().timer_window = 0;
    DestroyWindow(window);
}

// The delivery of a sent or posted message, in the registering task.
LRESULT window_delivery(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    EVENTREG* reg = registration_of_window(window);
    if (!reg || reg->busy) return DefWindowProc(window, msg, wParam, lParam);
    bool gone = false;
    WORD result = run_callback(reg, lParam, gone);
    if (msg == kPostedDelivery && !gone) {
        if (result) drop_pending_of(reg);
        else restart_event_timer();
    }
    return static_cast<SHORT>(result);
}

// A delivery window going with its owner or its task takes its
// registration's pending delivery with it, delivered here in its task.
void window_destroyed(HWND window) {
    if (window == event_bus().timer_window) event_bus().timer_window = 0;
    EVENTREG* reg = registration_of_window(window);
    if (!reg) return;
    SetWindowLong(window, 0, 0);
    reg->window = 0;
    PendingEntry* e = pending_of(reg);
    if (!e) return;
    LPARAM parameter = e->parameter;
    remove_pending(e);
    bool gone = false;
    if (!reg->busy) run_callback(reg, parameter, gone);
}

}  // namespace

bool ensure_event_class() {
    WNDCLASS wc{};
    if (GetClassInfo(library_instance(), kEventClass, &wc)) return true;
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = FNTRIGGERWNDPROC;
    wc.cbWndExtra = 4;
    wc.hInstance = library_instance();
    wc.lpszClassName = kEventClass;
    return RegisterClass(&wc) != 0;
}

HWND create_delivery_window(HWND owner, EVENTREG* registration) {
    HWND window = create_event_window(owner, WS_EX_NOPARENTNOTIFY);
    if (window) SetWindowLong(window, 0, reinterpret_cast<LPARAM>(registration));
    return window;
}

void restart_event_timer() {
    EventBus& bus = event_bus();
    if (!bus.timer_window || !IsWindow(bus.timer_window))
        bus.timer_window = create_event_window(GetDesktopWindow(), 0);
    if (!bus.timer_window) return;
    KillTimer(bus.timer_window, kEventTimerId);
    SetTimer(bus.timer_window, kEventTimerId, kEventDelay, nullptr);
}

}  // namespace vtl::support::detail

WINEXPORT LRESULT WINAPI FNTRIGGERWNDPROC(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_TIMER:
            if (wParam != kEventTimerId) break;
            timer_tick(window);
            return 0;
        case kSentDelivery:
        case kPostedDelivery:
            return window_delivery(window, msg, wParam, lParam);
        case WM_DESTROY:
            window_destroyed(window);
            break;
    }
    return DefWindowProc(window, msg, wParam, lParam);
}
