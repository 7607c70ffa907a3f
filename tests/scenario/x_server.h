// An X server of a test's own (Xvfb, 1280 x 1024 x 24) and what a test
// does with the windows on it: find one, capture it, and give it clicks
// and keys through the server (XTest), as a person's mouse and keyboard
// would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

typedef struct _XDisplay Display;

namespace vtl::test {

class XServer {
public:
    // Starts the server on a free display number; started() tells whether it runs.
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool started() const { return display_ != nullptr; }
    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

    struct Window {
        unsigned long id = 0;
        int x = 0, y = 0, width = 0, height = 0;  // on the screen
    };
    // The first top-level window that is shown, or id 0.
    Window shown_window();
    // The window's pixels, 0x00RRGGBB, the top row first.
    std::vector<std::uint32_t> capture(const Window& w);
    void move_pointer(int x, int y);
    void click(int x, int y);
    // Types ASCII letters and digits.
    void type(const std::string& text);

private:
    void start();
    pid_t pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

}  // namespace vtl::test
