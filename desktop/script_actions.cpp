/*
 * Starts programs, picks menu items and looks for text through ordinary Windows calls. Starting
 * and choosing let the machine run after they have acted, so that the next command finds their
 * effects in place. The text check runs it beforehand, so that it looks at settled windows.
 */
#include "script_actions.h"

#include <vector>

#include "platform/host.h"
#include "session.h"

namespace vtl::desktop {
namespace {

// "&Save\tCtrl+S" becomes "Save", and "A && B" becomes "A & B".
std::string without_marks(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\t') break;  // the accelerator's text
        if (*p == '&' && p[1] != '&') continue;
        if (*p == '&') ++p;
        out.push_back(*p);
    }
    return out;
}

std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '>') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    // The last piece has no '>' after it and is added here, so the result holds at least one part,
    // even for an empty path.
    parts.push_back(cur);
    return parts;
}

bool has_text(HWND h, const std::string& text) {
    char buf[512];
    GetWindowText(h, buf, sizeof buf);
    return text == buf;
}

}  // namespace

bool start_program(const std::string& command_line, std::string& error) {
    UINT r = WinExec(command_line.c_str(), SW_SHOWNORMAL);
    run_machine();
    // WinExec reports success by a value above 32; lower ones are error codes.
    if (r > 32) return true;
    error = "cannot start " + command_line + " (" + std::to_string(r) + ")";
    return false;
}

bool choose_menu(const std::string& window_title, const std::string& path, std::string& error) {
    HWND w = FindWindow(nullptr, window_title.c_str());
    if (!w) {
        error = "no window titled \"" + window_title + "\"";
        return false;
    }
    HMENU menu = GetMenu(w);
    auto parts = split_path(path);
    for (size_t level = 0; level < parts.size(); ++level) {
        int found = -1;
        for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
            char buf[260];
            GetMenuString(menu, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
            // The whole text must match, case included; among items with equal texts the last one
            // wins.
            if (without_marks(buf) == parts[level]) found = i;
        }
        if (found < 0) {
            error = "no menu item \"" + parts[level] + "\" in " + path;
            return false;
        }
        if (level + 1 < parts.size()) {
            menu = GetSubMenu(menu, found);
            continue;
        }
        // Posted rather than sent, so the call returns at once and the window's own task takes up
        // the command while the machine runs.
        PostMessage(w, WM_COMMAND, static_cast<WPARAM>(GetMenuItemID(menu, found)), 0);
        run_machine();
    }
    return true;
}

bool window_shows(const std::string& text) {
    run_machine();
    for (HWND h = GetTopWindow(0); h; h = GetWindow(h, GW_HWNDNEXT))
        if (IsWindowVisible(h) && has_text(h, text)) return true;
    HWND active = GetActiveWindow();
    for (HWND c = active ? GetWindow(active, GW_CHILD) : 0; c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c) && has_text(c, text)) return true;
    return false;
}

}  // namespace vtl::desktop
