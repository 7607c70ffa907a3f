// Scripts for the desktop program (--script FILE): one command a line,
// '#' starts a comment; docs/scripts.md describes the language. The whole
// script is read and checked before the machine boots; a mistake is told
// as FILE:LINE: what is wrong.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "keys.h"

namespace vtl::desktop {

class Script {
public:
    // Reads the script and checks every line: known commands, their
    // arguments, numbers, keys, characters that can be typed.
    bool load(const std::string& path, std::string& error);
    // Checks what depends on the machine: points on its screen.
    bool check(int screen_width, int screen_height, std::string& error) const;

    enum class Status { Running, Waiting, Finished, Quit, Failed };
    // Carries out commands until one makes the script wait, fail or end.
    // A wait on a real clock lets the front-end go on showing the machine.
    Status step(std::string& error);
    // The folders the script's screenshots go to, as absolute paths.
    std::vector<std::string> screenshot_folders() const;

private:
    enum class Kind { Screenshot, Wait, Click, Move, Type, Key, Start, Menu, Assert, AssertNot, WaitFor, WaitForNot, Echo, Quit };
    struct Command {
        size_t line = 0;
        Kind kind = Kind::Quit;
        std::string text;   // file, text, command line or window title
        std::string path;   // menu items
        long number = 0;    // milliseconds
        int x = 0, y = 0;
        std::vector<Keystroke> keys;
    };

    bool parse(const std::string& line, Command& out, std::string& error) const;
    bool run(const Command& c, Status& status, std::string& error);
    // What a wait-for (or wait-for-not) waits for has come, or its time is up.
    bool wait_for(const Command& c, Status& status, std::string& error);
    std::string where(const Command& c) const;

    std::string file_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    std::chrono::steady_clock::time_point resume_{};
    // A wait-for on a real clock: until when it waits.
    bool waiting_for_ = false;
    std::chrono::steady_clock::time_point give_up_{};
};

}  // namespace vtl::desktop
