// Name arithmetic of the transfer dialog, free of the disk: the disk's
// answers come in through callbacks.
#include "core/transfer_names.h"

#include <cctype>
#include <vector>

namespace vtl::core {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool same_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void split_name(const std::string& name, std::string& base, std::string& ext) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        base = name;
        ext.clear();
    } else {
        base = name.substr(0, dot);
        ext = name.substr(dot + 1);
    }
}

// "X:" and the components of a path that starts with "X:\".
std::vector<std::string> components(const std::string& path, std::size_t from) {
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t i = from; i <= path.size(); ++i) {
        if (i == path.size() || is_separator(path[i])) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += path[i];
        }
    }
    return parts;
}

std::string join(const std::string& drive, const std::vector<std::string>& parts) {
    std::string out = drive + "\\";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '\\';
        out += parts[i];
    }
    return out;
}

}  // namespace

std::string merge_wildcard_part(const std::string& source, const std::string& pattern) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '*') {
            if (i < source.size()) out += source.substr(i);
            break;
        }
        if (c == '?') {
            if (i < source.size()) out += source[i];
        } else {
            out += c;
        }
    }
    return out;
}

std::string merge_wildcard_name(const std::string& source, const std::string& pattern) {
    std::string source_base, source_ext, pattern_base, pattern_ext;
    split_name(source, source_base, source_ext);
    split_name(pattern, pattern_base, pattern_ext);
    std::string base = merge_wildcard_part(source_base, pattern_base);
    std::string ext = merge_wildcard_part(source_ext, pattern_ext);
    return ext.empty() ? base : base + "." + ext;
}

std::optional<std::string> absolute_name(const std::string& working, const std::string& name,
                                         const std::function<std::optional<std::string>(char drive)>& current_of) {
    if (working.size() < 2 || working[1] != ':') return std::nullopt;
    std::string drive = working.substr(0, 2);
    std::string base;  // "X:\..." the name continues from
    std::string rest = name;
    if (rest.size() >= 2 && rest[1] == ':') {
        std::string named = rest.substr(0, 2);
        rest = rest.substr(2);
        if (!rest.empty() && is_separator(rest[0])) {
            base = named + "\\";
        } else if (same_ignoring_case(named, drive)) {
            base = working;
        } else {
            std::optional<std::string> current = current_of(named[0]);
            if (!current) return std::nullopt;
            base = *current;
        }
        drive = base.substr(0, 2);
    } else if (!rest.empty() && is_separator(rest[0])) {
        base = drive + "\\";
    } else {
        base = working;
    }
    std::vector<std::string> parts = components(base, 2);
    for (const std::string& part : components(rest, 0)) {
        if (part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out = join(drive, parts);
    if (!rest.empty() && is_separator(rest.back()) && out.back() != '\\') out += '\\';
    return out;
}

std::optional<std::string> destination_long_path(const std::string& absolute, const std::string& source_name,
                                                 const std::function<bool(const std::string&)>& is_directory) {
    std::string path = absolute;
    if (!path.empty() && path.back() == '\\')
        path += "*.*";
    else if (is_directory(path))
        path += "\\*.*";
    if (path.size() > kMaxTransferPath) return std::nullopt;
    std::string merged = directory_part(path);
    if (merged.back() != '\\') merged += '\\';
    merged += merge_wildcard_name(source_name, name_part(path));
    if (merged.size() > kMaxTransferPath) return std::nullopt;
    return merged;
}

bool is_acceptable_long_name(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|') return false;
    return true;
}

std::string name_part(const std::string& path) {
    std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string directory_part(const std::string& path) {
    std::size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) return "";
    if (cut == 2 && path[1] == ':') return path.substr(0, 3);
    return path.substr(0, cut);
}

std::string directory_after_rename(const std::string& current, const std::string& renamed) {
    if (current.size() < 2 || renamed.size() < 2) return renamed;
    std::vector<std::string> now = components(current, 2);
    std::vector<std::string> target = components(renamed, 2);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < target.size(); ++i)
        out.push_back(i < now.size() && same_ignoring_case(now[i], target[i]) ? now[i] : target[i]);
    for (std::size_t i = target.size(); i < now.size(); ++i) out.push_back(now[i]);
    return join(renamed.substr(0, 2), out);
}

}  // namespace vtl::core
