/*
 * Decides which paths and command lines the shell accepts, and takes them apart. valid_command
 * joins the pieces: split_command cuts off the program, and is_dos_path then checks its drive and
 * each part between backslashes. Only the text and the drive are looked at; whether a file exists
 * is not asked. The functions keep no state, so they can be called in any order.
 */
#include "dos_paths.h"

#include <cstring>

#include "platform/win.h"

namespace progman {
namespace {

bool is_name_char(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    // strchr also finds the terminating zero of the list, so a zero character has to be excluded
    // separately.
    return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr && c != '\0';
}

// One path part in 8.3 form: EDITOR.EXE has 6 and 3 characters and passes, A.B.C fails for its
// second dot.
bool is_short_name(const std::string& part) {
    size_t dot = part.find('.');
    std::string base = part.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : part.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (ext.find('.') != std::string::npos) return false;
    for (char c : base + ext)
        if (!is_name_char(c)) return false;
    return true;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string upper(std::string s) {
    AnsiUpperBuff(s.data(), static_cast<UINT>(s.size()));
    return s;
}

}  // namespace

bool is_dos_path(const std::string& path) {
    std::string rest = path;
    bool has_drive = rest.size() >= 2 && rest[1] == ':';
    if (has_drive) {
        char d = static_cast<char>(AnsiUpperChar(rest[0]));
        if (d < 'A' || d > 'Z' || GetDriveType(d - 'A') == 0) return false;
        rest = rest.substr(2);
    }
    if (rest.empty()) return has_drive;
    bool rooted = rest[0] == '\\';
    if (rooted) rest = rest.substr(1);
    if (rest.empty()) return true;
    // A trailing backslash names the directory itself.
    if (rest.back() == '\\') rest.pop_back();
    // Counts how far below its start the path stands: C:\A\..\.. goes 1, 0, -1 and is refused,
    // while ..\A without drive or root passes.
    int depth = 0;
    size_t start = 0;
    for (;;) {
        size_t end = rest.find('\\', start);
        std::string part = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") {
            // Above the root of a path with a drive or a root is outside it.
            if (--depth < 0 && (rooted || has_drive)) return false;
        } else if (part != ".") {
            // An empty part fails here, which rules out doubled backslashes.
            if (!is_short_name(part)) return false;
            ++depth;
        }
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

bool split_command(const std::string& line, CommandParts& out) {
    out = CommandParts{};
    size_t i = 0;
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i < line.size() && line[i] == '"') {
        size_t close = line.find('"', i + 1);
        if (close == std::string::npos) return false;
        out.program = line.substr(i + 1, close - i - 1);
        i = close + 1;
        // The closing quote must end the program: "C:\A.EXE"/X is refused.
        if (i < line.size() && !is_blank(line[i])) return false;
    } else {
        size_t start = i;
        while (i < line.size() && !is_blank(line[i])) ++i;
        out.program = line.substr(start, i - start);
    }
    while (i < line.size() && is_blank(line[i])) ++i;
    out.arguments = line.substr(i);
    return !out.program.empty();
}

bool valid_command(const std::string& line) {
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
    CommandParts parts;
    // split_command succeeds only with a non-empty program, so back() is valid. A trailing
    // backslash would name a directory.
    return split_command(line, parts) && is_dos_path(parts.program) && parts.program.back() != '\\';
}

bool is_program_file(const std::string& path) {
    // Without a separator npos + 1 wraps to 0 and the whole path is the name. Cutting the
    // directory off first keeps its dots out of the test.
    std::string name = upper(path.substr(path.find_last_of("\\:") + 1));
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return true;
    std::string ext = name.substr(dot + 1);
    return ext == "EXE" || ext == "COM" || ext == "BAT" || ext == "PIF";
}

std::string base_name(const std::string& path) {
    size_t slash = path.find_last_of("\\:");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

}  // namespace progman
