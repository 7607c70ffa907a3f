// Scripts for the desktop program (--script FILE): one command a line,
// '#' starts a comment.
//
//   screenshot FILE   a PNG of the screen (FILE relative to the script's folder)
//   wait MS           lets the machine run for MS milliseconds
//   click X Y         a left click at a point of the screen
//   move X Y          the mouse to a point
//   type TEXT         types the rest of the line
//   key NAME          presses a key: Enter, Tab, Escape, F1, Alt+F4, Ctrl+S, ...
//   start CMDLINE     starts a program of the machine (WinExec)
//   menu TITLE | PATH chooses a menu item of the window titled TITLE, PATH
//                     being item texts joined by '>' ("File>Save As...")
//   assert TEXT       fails unless a window shows TEXT (a caption, or a
//                     control's text in the active window)
//   quit              ends the Windows session and the program
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace vtl::desktop {

class Script {
public:
    bool load(const std::string& path, std::string& error);

    enum class Status { Running, Waiting, Finished, Quit, Failed };
    // Carries out commands until one makes the script wait, fail or end.
    // A wait on a real clock lets the front-end go on showing the machine.
    Status step(std::string& error);

private:
    bool run(const std::string& line, Status& status, std::string& error);
    std::vector<std::string> lines_;
    size_t next_ = 0;
    std::string folder_;
    std::chrono::steady_clock::time_point resume_{};
};

}  // namespace vtl::desktop
