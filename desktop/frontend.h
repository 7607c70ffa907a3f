// The front-ends that show the machine's screen: a window of the host's
// desktop (SDL2), or none at all (headless).
#pragma once

#include <memory>
#include <string>

namespace vtl::desktop {

// What the person (or the program's signals) asked for since the last look.
enum class EndRequest {
    None,
    EndSession,  // the window was closed, Ctrl+C or SIGTERM: end the session, asking programs
    EndNow,      // told a second time (SIGTERM): end the session without asking
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Whether the person is there to answer the programs' questions (a
    // window), or no one is (headless).
    virtual bool shows_window() const = 0;
    // Passes the person's mouse and keyboard to the machine.
    virtual EndRequest take_input() = 0;
    // Shows the screen and the mouse cursor if either changed.
    virtual void show() = 0;
    // Waits for input, at most ms milliseconds.
    virtual void wait(int ms) = 0;
};

// Whether a window could be shown at all: a display to show on (X11 when
// DISPLAY is set, Wayland when WAYLAND_DISPLAY is set) and the program
// built with SDL2; false with the reason.
bool display_available(std::string& why_not);
// A window at the largest whole-number scale that fits the display (scale
// 0), or at the given scale; null with the reason when no display can be
// opened or only a video driver that shows nothing ("offscreen",
// "dummy"). Print Screen writes a screenshot into screenshot_folder.
std::unique_ptr<FrontEnd> open_window_frontend(int width, int height, int scale, const std::string& screenshot_folder,
                                               std::string& why_not);
// Runs without showing anything.
std::unique_ptr<FrontEnd> headless_frontend();

// Ctrl+C and SIGTERM, whichever front-end runs: the first of either asks
// for the end of the session; a second Ctrl+C leaves the program at once
// (exit code 130, the session not ended), a second SIGTERM ends the
// session without asking.
void catch_signals();
EndRequest take_signal_request();

}  // namespace vtl::desktop
