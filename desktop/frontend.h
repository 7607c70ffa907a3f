// The front-ends that show the machine's screen: a window of the host's
// desktop (SDL2), or none at all (headless).
#pragma once

#include <memory>
#include <string>

namespace vtl::desktop {

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Passes the person's mouse and keyboard to the machine; false when
    // they have closed the window (or the program was told to stop) since
    // the last call.
    virtual bool take_input() = 0;
    // Shows the screen and the mouse cursor if either changed.
    virtual void show() = 0;
    // Waits for input, at most ms milliseconds.
    virtual void wait(int ms) = 0;
};

// A window at the largest whole-number scale that fits the display; null
// with the reason when no display can be opened. Print Screen writes a
// screenshot into screenshot_folder.
std::unique_ptr<FrontEnd> open_window_frontend(int width, int height, const std::string& screenshot_folder,
                                               std::string& why_not);
// Runs without showing anything; SIGINT and SIGTERM stop it.
std::unique_ptr<FrontEnd> headless_frontend();

}  // namespace vtl::desktop
