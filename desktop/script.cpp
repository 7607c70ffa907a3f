/*
 * Turns a script into a list of commands before anything runs, then plays the list against the
 * machine. Loading parses each line into a Command whose keys, numbers and texts are already
 * converted, and a separate check compares points with the screen once its size is known. Stepping
 * keeps its place in next_ and returns to the caller when a command must wait on the real clock,
 * so the caller has to keep calling it; on a virtual clock a wait moves that clock forward and
 * goes straight on. Texts compared with windows are held in Windows 1252 and turned back into
 * UTF-8 for messages.
 */
#include "script.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "script_actions.h"
#include "session.h"
#include "window_texts.h"

namespace vtl::desktop {

namespace fs = std::filesystem;

namespace {

constexpr long kDefaultWaitForMs = 5000;
// On a virtual clock the windows are looked at once per step, so a limit of 120 ms gives up at
// 150, after looks at 0, 50, 100 and 150.
constexpr DWORD kWaitForStepMs = 50;

// Returns false so that a caller can set the error and leave in one statement.
bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

// Drops the blanks before the text but keeps those at its end.
std::string rest_of(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    size_t start = rest.find_first_not_of(" \t");
    return start == std::string::npos ? "" : rest.substr(start);
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t start = s.find_first_not_of(" \t");
    return start == std::string::npos ? "" : s.substr(start);
}

// A whole word that is a number in [0, high].
bool parse_number(const std::string& word, long high, long& out) {
    // Digits alone pass, so a sign is refused and no result is negative. Nine digits at most keep
    // strtol within a 32-bit long.
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 9) return false;
    out = std::strtol(word.c_str(), nullptr, 10);
    // A number above high is still stored in out, so callers use out only after true.
    return out <= high;
}

// The keystrokes that type UTF-8 text in Windows 1252.
bool keystrokes_for_text(const std::string& text, std::vector<Keystroke>& out, std::string& error) {
    std::string ansi;
    if (!ansi_from_utf8(text, ansi, error)) return fail(error, "type: " + error);
    for (char c : ansi) {
        // Where char is signed, e acute (0xE9) would be -23 and fall under the control character
        // test below.
        unsigned char a = static_cast<unsigned char>(c);
        if (a < 0x20 && a != '\t') return fail(error, "type: cannot type the control character " + std::to_string(a));
        out.push_back(keystroke_for_ansi(a));
    }
    return true;
}

}  // namespace

// Stops at the first mistake; the commands before it stay in the list, so a script that failed to
// load is not to be run.
bool Script::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) return fail(error, "cannot read the script " + path);
    file_ = path;
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so that messages give the line an editor shows.
        ++number;
        // A file with CR LF line ends would otherwise carry the CR into the last word or text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Command c;
        c.line = number;
        std::string why;
        std::istringstream words(line);
        std::string first;
        words >> first;
        // A '#' counts as a comment only at the start of the first word: "echo #1" prints "#1".
        if (first.empty() || first[0] == '#') continue;
        if (!parse(line, c, why)) return fail(error, where(c) + why);
        commands_.push_back(std::move(c));
    }
    return true;
}

std::string Script::where(const Command& c) const { return file_ + ":" + std::to_string(c.line) + ": "; }

bool Script::parse(const std::string& line, Command& c, std::string& error) const {
    std::istringstream in(line);
    std::string command;
    in >> command;
    // True when the line has no further word. "wait 10 20" fails with: wait takes MS; "20" is one
    // too many.
    auto no_more = [&](const char* usage) {
        std::string extra;
        return !(in >> extra) || fail(error, command + " takes " + usage + "; \"" + extra + "\" is one too many");
    };
    if (command == "screenshot") {
        c.kind = Kind::Screenshot;
        c.text = rest_of(in);
        if (c.text.empty()) return fail(error, "screenshot needs a file");
        // Relative to the current directory, as a person typing it means it.
        c.text = fs::absolute(c.text).lexically_normal().string();
        return true;
    }
    if (command == "wait") {
        c.kind = Kind::Wait;
        std::string ms;
        in >> ms;
        if (ms.empty()) return fail(error, "wait needs milliseconds");
        if (!parse_number(ms, 3600000, c.number)) return fail(error, "wait: \"" + ms + "\" is not a number of milliseconds (0 to 3600000)");
        return no_more("MS");
    }
    if (command == "click" || command == "move") {
        c.kind = command == "click" ? Kind::Click : Kind::Move;
        std::string x, y;
        in >> x >> y;
        if (x.empty() || y.empty()) return fail(error, command + " needs X and Y");
        long vx = 0, vy = 0;
        // The limit here only bounds the number; check() compares it with the real screen later.
        if (!parse_number(x, 100000, vx)) return fail(error, command + ": \"" + x + "\" is not a coordinate");
        if (!parse_number(y, 100000, vy)) return fail(error, command + ": \"" + y + "\" is not a coordinate");
        c.x = static_cast<int>(vx);
        c.y = static_cast<int>(vy);
        return no_more("X and Y");
    }
    if (command == "type") {
        c.kind = Kind::Type;
        std::string text;
        std::getline(in, text);
        // One space separates the command from its text; further spaces are typed, so "type", two
        // spaces and "a" types a space and then "a".
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        if (text.empty()) return fail(error, "type needs a text");
        return keystrokes_for_text(text, c.keys, error);
    }
    if (command == "key") {
        c.kind = Kind::Key;
        std::string name;
        in >> name;
        if (name.empty()) return fail(error, "key needs a key name (Enter, Alt+F4, ...)");
        Keystroke k;
        if (!keystroke_named(name, k)) return fail(error, "key: unknown key \"" + name + "\"");
        c.keys.push_back(k);
        return no_more("one key");
    }
    if (command == "echo") {
        c.kind = Kind::Echo;
        c.text = rest_of(in);
        return true;
    }
    if (command == "start" || command == "assert" || command == "assert-not" || command == "wait-for" ||
        command == "wait-for-not") {
        c.text = rest_of(in);
        if (c.text.empty()) return fail(error, command + " needs " + (command == "start" ? "a command line" : "a text"));
        c.kind = command == "start"        ? Kind::Start
                 : command == "assert"     ? Kind::Assert
                 : command == "assert-not" ? Kind::AssertNot
                 : command == "wait-for"   ? Kind::WaitFor
                                           : Kind::WaitForNot;
        // The copy keeps the conversion's input and output in separate strings.
        std::string why, utf8 = c.text;
        if (!ansi_from_utf8(utf8, c.text, why)) return fail(error, command + ": " + why);
        // A number at the end of the other commands belongs to their text: "assert Page 2" looks
        // for "Page 2".
        if (c.kind != Kind::WaitFor && c.kind != Kind::WaitForNot) return true;
        c.number = kDefaultWaitForMs;
        // A last word that is a number is the time to wait.
        size_t blank = c.text.find_last_of(" \t");
        long ms = 0;
        // "wait-for Page 2" thus waits 2 ms for "Page"; "wait-for Page 2 5000" waits 5 seconds for
        // "Page 2". A number standing alone has no blank before it and is the text itself.
        if (blank != std::string::npos && parse_number(c.text.substr(blank + 1), 3600000, ms)) {
            c.number = ms;
            c.text = trimmed(c.text.substr(0, blank));
        }
        return true;
    }
    if (command == "menu") {
        c.kind = Kind::Menu;
        std::string rest = rest_of(in);
        // The first bar divides the line, so a title cannot contain one, while an item text can.
        auto bar = rest.find('|');
        if (bar == std::string::npos) return fail(error, "menu needs WINDOW TITLE | Item>Item");
        c.text = trimmed(rest.substr(0, bar));
        c.path = trimmed(rest.substr(bar + 1));
        if (c.text.empty() || c.path.empty()) return fail(error, "menu needs WINDOW TITLE | Item>Item");
        std::string why, title = c.text, items = c.path;
        if (!ansi_from_utf8(title, c.text, why) || !ansi_from_utf8(items, c.path, why)) return fail(error, "menu: " + why);
        return true;
    }
    if (command == "quit") {
        c.kind = Kind::Quit;
        return no_more("nothing");
    }
    return fail(error, "unknown command \"" + command + "\"");
}

bool Script::check(int width, int height, std::string& error) const {
    for (const Command& c : commands_) {
        if (c.kind != Kind::Click && c.kind != Kind::Move) continue;
        // Points count from 0: on a screen 640 wide, 639 passes and 640 fails. Negative values
        // cannot get here, since parse_number takes no sign.
        if (c.x >= width || c.y >= height)
            return fail(error, where(c) + "the point " + std::to_string(c.x) + " " + std::to_string(c.y) +
                                   " is off the screen (" + std::to_string(width) + " x " + std::to_string(height) + ")");
    }
    return true;
}

// Gives one entry per screenshot command, repeats included. parse() made the paths absolute, so
// these folders match the files that run() writes.
std::vector<std::string> Script::screenshot_folders() const {
    std::vector<std::string> folders;
    std::error_code ec;
    for (const Command& c : commands_)
        if (c.kind == Kind::Screenshot) folders.push_back(fs::absolute(fs::path(c.text), ec).parent_path().string());
    return folders;
}

// After a failure next_ still points at the failed line and another call would carry it out again,
// so the caller must stop there. An empty script is finished at the first call.
Script::Status Script::step(std::string& error) {
    if (std::chrono::steady_clock::now() < resume_) return Status::Waiting;
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_];
        Status status = Status::Running;
        bool waits = c.kind == Kind::WaitFor || c.kind == Kind::WaitForNot;
        bool ok = waits ? wait_for(c, status, error) : run(c, status, error);
        if (!ok) {
            error = where(c) + error;
            return Status::Failed;
        }
        // A plain wait moves past its line before returning, and resume_ holds back the next one.
        // A wait-for must stay on its line to look again.
        if (status == Status::Waiting && waits) return status;  // comes back to this line
        ++next_;
        if (status != Status::Running) return status;
    }
    return Status::Finished;
}

// True means no failure: either the wait is over, or status is Waiting and the same command must
// be passed in again. False means the time ran out.
bool Script::wait_for(const Command& c, Status& status, std::string& error) {
    bool wanted = c.kind == Kind::WaitFor;
    auto come = [&] { return shows(c.text) == wanted; };
    auto gone = [&] {
        // Cleared so that the next wait-for sets a deadline of its own.
        waiting_for_ = false;
        return fail(error, std::string(wanted ? "no window shows \"" : "a window still shows \"") +
                               utf8_from_ansi(c.text) + "\" after " + std::to_string(c.number) + " ms");
    };
    if (host::config().virtual_clock) {
        for (long waited = 0;; waited += kWaitForStepMs) {
            if (come()) return true;
            // The look comes before the time test, so a limit of 0 still looks once.
            if (waited >= c.number) return gone();
            host::advance_clock(kWaitForStepMs);
        }
    }
    // The deadline is set on the first visit only; setting it at each step would push it back
    // forever.
    if (!waiting_for_) {
        waiting_for_ = true;
        give_up_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(c.number);
    }
    if (come()) {
        waiting_for_ = false;
        return true;
    }
    if (std::chrono::steady_clock::now() >= give_up_) return gone();
    status = Status::Waiting;
    return true;
}

// Leaves status as the caller set it unless the command waits or quits, so step() goes straight on
// to the next line.
bool Script::run(const Command& c, Status& status, std::string& error) {
    switch (c.kind) {
        case Kind::Screenshot: {
            fs::path p = c.text;
            std::error_code ec;
            if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
            if (ec) return fail(error, "cannot write the screenshot " + p.string() + ": " + ec.message());
            // The machine runs first, so that the picture is taken after it has had a turn to act
            // on earlier commands.
            run_machine();
            if (!host::save_screenshot(p.string())) return fail(error, "cannot write the screenshot " + p.string());
            return true;
        }
        case Kind::Wait:
            if (host::config().virtual_clock) {
                host::advance_clock(static_cast<DWORD>(c.number));
                return true;
            }
            resume_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(c.number);
            status = Status::Waiting;
            return true;
        case Kind::Click: click(c.x, c.y); return true;
        case Kind::Move:
            host::input_mouse_move(c.x, c.y);
            run_machine();
            return true;
        case Kind::Type:
        case Kind::Key:
            for (const Keystroke& k : c.keys) press(k);
            return true;
        case Kind::Start:
        case Kind::Menu: {
            bool ok = c.kind == Kind::Start ? start_program(c.text, error) : choose_menu(c.text, c.path, error);
            // The reasons contain the script's words in Windows 1252, and the caller prints UTF-8.
            if (!ok) error = utf8_from_ansi(error);
            return ok;
        }
        case Kind::Assert: return shows(c.text) || fail(error, "no window shows \"" + utf8_from_ansi(c.text) + "\"");
        case Kind::AssertNot: return !shows(c.text) || fail(error, "a window shows \"" + utf8_from_ansi(c.text) + "\"");
        // step() sends these two to wait_for(), so there is nothing to do for them here.
        case Kind::WaitFor:
        case Kind::WaitForNot: return true;
        case Kind::Echo:
            std::printf("%s\n", c.text.c_str());
            // Without the flush a piped output could hold the line back until long after the
            // command ran.
            std::fflush(stdout);
            return true;
        case Kind::Quit: status = Status::Quit; return true;
    }
    return true;
}

}  // namespace vtl::desktop
