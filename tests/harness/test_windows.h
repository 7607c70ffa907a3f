// Windows whose behaviour a test gives as a function, and a log of what
// they receive.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win.h"

namespace vtl::test {

// Returns a result to answer the message, or nothing to pass it to
// DefWindowProc.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

// The class "TestWindow" (global, registered on first use in each machine).
// The handler is bound to the window from WM_NCCREATE on.
HWND create_test_window(const char* title, Handler handler, DWORD style = WS_OVERLAPPEDWINDOW, HWND parent = 0,
                        int id = 0, int x = 10, int y = 10, int cx = 200, int cy = 100);
// Registers another global class whose windows behave like TestWindow.
void register_test_class(const char* class_name, UINT style = 0, int wnd_extra = 0);
HWND create_test_window_of(const char* class_name, const char* title, Handler handler, DWORD style, HWND parent,
                           int id, int x = 0, int y = 0, int cx = 50, int cy = 20);

// Forgets every handler, so that a machine shut down after a test body has
// returned does not call into the body's finished frame.
void clear_test_handlers();

// Runs GetMessage, TranslateMessage and DispatchMessage until WM_QUIT and
// returns its wParam.
int run_message_loop();

// A record of events as text, for order checks.
struct EventLog {
    std::vector<std::string> events;
    void add(const std::string& e) { events.push_back(e); }
    void clear() { events.clear(); }
};

// The name of a message ("WM_NCCREATE") or its number in hex.
std::string message_name(UINT msg);

}  // namespace vtl::test
