/*
 * Reads a script into memory and carries it out in slices. Each call of step goes on at the line
 * after the last one taken, and run parses that line and acts on it through the session and script
 * action helpers. A command that must hold up or end the script says so through its status, which
 * step hands to the caller. A failure comes back as false with a reason, to which step adds the
 * line number.
 */
#include "script.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "script_actions.h"
#include "session.h"

namespace vtl::desktop {

namespace fs = std::filesystem;

namespace {

bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

}  // namespace

bool Script::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        // getline splits at the line feed only, so a file with CR LF endings would otherwise leave
        // a carriage return in the text that type, start or assert use.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(line);
    }
    // Empty when the script was named without a folder; a relative screenshot path then counts
    // from the current directory.
    folder_ = fs::path(path).parent_path().string();
    return true;
}

Script::Status Script::step(std::string& error) {
    if (std::chrono::steady_clock::now() < resume_) return Status::Waiting;
    while (next_ < lines_.size()) {
        size_t number = next_ + 1;
        // next_ moves on before the line runs, so a wait is not repeated when the script resumes
        // after it.
        std::string line = lines_[next_++];
        Status status = Status::Running;
        if (!run(line, status, error)) {
            error = "script line " + std::to_string(number) + ": " + error;
            return Status::Failed;
        }
        if (status != Status::Running) return status;
    }
    return Status::Finished;
}

bool Script::run(const std::string& line, Status& status, std::string& error) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    // A '#' counts only at the start of the first word; later in a line it belongs to the
    // argument.
    if (command.empty() || command[0] == '#') return true;
    if (command == "screenshot") {
        std::string file;
        in >> file;
        if (file.empty()) return fail(error, "screenshot needs a file");
        fs::path p = fs::path(file).is_absolute() ? fs::path(file) : fs::path(folder_) / file;
        if (p.has_parent_path()) fs::create_directories(p.parent_path());
        // Pending work is finished first, so that the picture shows the effect of the commands
        // before it.
        run_machine();
        if (!host::save_screenshot(p.string())) return fail(error, "cannot write " + p.string());
        return true;
    }
    if (command == "wait") {
        long ms = -1;
        in >> ms;
        if (ms < 0) return fail(error, "wait needs milliseconds");
        // A virtual clock is moved on at once and the script continues in the same step; a real
        // clock only sets a deadline that step checks.
        if (host::config().virtual_clock) {
            host::advance_clock(static_cast<DWORD>(ms));
            return true;
        }
        resume_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        status = Status::Waiting;
        return true;
    }
    if (command == "click" || command == "move") {
        int x = -1, y = -1;
        in >> x >> y;
        if (!in) return fail(error, command + " needs X and Y");
        if (command == "click") {
            click(x, y);
        } else {
            host::input_mouse_move(x, y);
            run_machine();
        }
        return true;
    }
    if (command == "type") {
        std::string text;
        std::getline(in, text);
        // Only the separating space is dropped; with two spaces after the command, the second one
        // is typed.
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        for (char c : text) {
            Keystroke k;
            if (!keystroke_for_char(c, k)) return fail(error, std::string("cannot type '") + c + "'");
            press(k);
        }
        return true;
    }
    if (command == "key") {
        std::string name;
        in >> name;
        Keystroke k;
        if (!keystroke_named(name, k)) return fail(error, "unknown key " + name);
        press(k);
        return true;
    }
    if (command == "start" || command == "menu" || command == "assert") {
        std::string rest;
        std::getline(in, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        if (rest.empty()) return fail(error, command + " needs an argument");
        if (command == "start") return start_program(rest, error);
        if (command == "assert") return window_shows(rest) || fail(error, "no window shows \"" + rest + "\"");
        auto bar = rest.find('|');
        // "Notepad | File>Exit" gives the title "Notepad" and the path "File>Exit" once the spaces
        // around the bar are trimmed.
        if (bar == std::string::npos) return fail(error, "menu needs WINDOW TITLE | Item>Item");
        std::string title = rest.substr(0, bar), path = rest.substr(bar + 1);
        while (!title.empty() && title.back() == ' ') title.pop_back();
        while (!path.empty() && path.front() == ' ') path.erase(0, 1);
        return choose_menu(title, path, error);
    }
    if (command == "quit") {
        status = Status::Quit;
        return true;
    }
    error = "unknown command " + command;
    return false;
}

}  // namespace vtl::desktop
