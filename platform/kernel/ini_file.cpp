// Reading and editing the lines of an INI file.
#include "kernel/ini_file.h"
#include "kernel/ansi_text.h"

#include "platform/win.h"

namespace vtl::host {
namespace {

namespace text = vtl::platform::text;

constexpr const char* kBlanks = " \t";

std::string trim(const std::string& s) { return text::trim(s, kBlanks); }

std::string name_key(const std::string& name) { return text::upper(trim(name)); }

std::string unquote(const std::string& v) {
    // Both ends must carry the same quote, and a lone quote character stays as it is. Only one
    // pair goes: ''a'' becomes 'a'.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

// The order of the tests decides the kind: "; a=b" is a comment and "[a=b]" a section, because '='
// is looked for last.
IniFile::Line IniFile::make_line(std::string text, std::string end) {
    Line line{std::move(text), std::move(end), Kind::Other, ""};
    size_t first = line.text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return line;
    if (line.text[first] == ';') {
        line.kind = Kind::Comment;
    } else if (line.text[first] == '[') {
        size_t close = line.text.find(']', first);
        line.kind = Kind::Section;
        // Without a ']' the count is npos and the rest of the line is the name, so "[Fonts" still
        // opens section FONTS.
        line.name = name_key(line.text.substr(first + 1, close == std::string::npos ? close : close - first - 1));
    } else if (size_t eq = line.text.find('='); eq != std::string::npos) {
        std::string name = name_key(line.text.substr(0, eq));
        // A line such as "=5" has no name; it stays Other, is written back unchanged and is never
        // found as a key.
        if (!name.empty()) {
            line.kind = Kind::Key;
            line.name = std::move(name);
        }
    }
    return line;
}

// CR, LF and CR LF all end a line, also the last one of a file, so that no
// line holds a CR of a line end; each line keeps the end it had.
IniFile IniFile::parse(const std::string& text) {
    IniFile file;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t brk = text.find_first_of("\r\n", pos);
        if (brk == std::string::npos) {
            file.lines_.push_back(make_line(text.substr(pos), ""));
            break;
        }
        size_t after = brk + 1;
        if (text[brk] == '\r' && after < text.size() && text[after] == '\n') ++after;
        file.lines_.push_back(make_line(text.substr(pos, brk - pos), text.substr(brk, after - brk)));
        pos = after;
    }
    return file;
}

std::string IniFile::text() const {
    std::string out;
    for (auto& line : lines_) out += line.text + line.end;
    return out;
}

std::string IniFile::key_spelling(const Line& line) { return trim(line.text.substr(0, line.text.find('='))); }

std::optional<IniFile::Range> IniFile::find_section(const std::string& name) const {
    std::string key = name_key(name);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Kind::Section || lines_[i].name != key) continue;
        size_t end = i + 1;
        while (end < lines_.size() && lines_[end].kind != Kind::Section) ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> IniFile::find_key(const Range& range, const std::string& key) const {
    std::string k = name_key(key);
    for (size_t i = range.header + 1; i < range.end; ++i)
        if (lines_[i].kind == Kind::Key && lines_[i].name == k) return i;
    return std::nullopt;
}

std::optional<std::string> IniFile::value(const std::string& section, const std::string& key) const {
    auto range = find_section(section);
    if (!range) return std::nullopt;
    auto line = find_key(*range, key);
    if (!line) return std::nullopt;
    const std::string& text = lines_[*line].text;
    // Only the first '=' separates, so "a=b=c" has the value "b=c".
    return unquote(trim(text.substr(text.find('=') + 1)));
}

std::vector<std::string> IniFile::keys(const std::string& section) const {
    std::vector<std::string> out;
    if (auto range = find_section(section))
        for (size_t i = range->header + 1; i < range->end; ++i)
            if (lines_[i].kind == Kind::Key) out.push_back(key_spelling(lines_[i]));
    return out;
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> out;
    for (auto& line : lines_) {
        if (line.kind != Kind::Section) continue;
        std::string t = trim(line.text);
        size_t close = t.find(']');
        // After trimming, '[' is at index 0, so the name has close - 1 characters: for "[ab]"
        // close is 3 and the count 2. A section that appears twice is listed twice.
        out.push_back(trim(t.substr(1, close == std::string::npos ? close : close - 1)));
    }
    return out;
}

std::vector<IniFile::Entry> IniFile::entries() const {
    std::vector<Entry> out;
    out.reserve(lines_.size());
    int number = 0;
    for (auto& line : lines_) {
        Entry e;
        e.line = ++number;
        e.text = trim(line.text);
        switch (line.kind) {
            case Kind::Other: e.kind = e.text.empty() ? Entry::Kind::Blank : Entry::Kind::Other; break;
            case Kind::Comment: e.kind = Entry::Kind::Comment; break;
            case Kind::Section: {
                e.kind = Entry::Kind::Section;
                size_t close = e.text.find(']');
                e.closed = e.text.back() == ']';
                e.name = trim(e.text.substr(1, close == std::string::npos ? close : close - 1));
                break;
            }
            case Kind::Key:
                e.kind = Entry::Kind::Key;
                e.name = key_spelling(line);
                e.value = unquote(trim(line.text.substr(line.text.find('=') + 1)));
                break;
        }
        out.push_back(std::move(e));
    }
    return out;
}

// New lines end as the file's lines do (CR LF for a new file).
std::string IniFile::line_end() const {
    for (auto& line : lines_)
        if (!line.end.empty()) return line.end;
    return "\r\n";
}

void IniFile::insert(size_t index, std::string text) {
    std::string end = line_end();
    // A last line without a line end would otherwise run together with the new line.
    if (index > 0 && lines_[index - 1].end.empty()) lines_[index - 1].end = end;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), make_line(std::move(text), end));
}

bool IniFile::set(const std::string& section, const std::string& key, const std::string& value) {
    auto range = find_section(section);
    if (!range) {
        // The separating blank line is left out when the file is empty or already ends in a blank
        // line.
        if (!lines_.empty() && !trim(lines_.back().text).empty()) insert(lines_.size(), "");
        insert(lines_.size(), "[" + trim(section) + "]");
        insert(lines_.size(), trim(key) + "=" + value);
        return true;
    }
    if (auto line = find_key(*range, key)) {
        std::string text = key_spelling(lines_[*line]) + "=" + value;
        // Compares whole lines, so setting a to 1 where the file has "a = 1" counts as a change:
        // the line becomes "a=1".
        if (text == lines_[*line].text) return false;
        lines_[*line].text = std::move(text);
        return true;
    }
    // Starts at the header, so the first key of a section goes right below it. Blank lines and
    // comments after the last key stay behind the new one: with the header at 0, a key at 1 and a
    // blank at 2, the new line goes in at 2.
    size_t after = range->header;
    for (size_t i = range->header + 1; i < range->end; ++i)
        if (lines_[i].kind == Kind::Key) after = i;
    insert(after + 1, trim(key) + "=" + value);
    return true;
}

bool IniFile::erase_key(const std::string& section, const std::string& key) {
    auto range = find_section(section);
    if (!range) return false;
    bool changed = false;
    // Every line of the key goes, so that no duplicate shows through.
    while (auto line = find_key(*range, key)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
        // The lines after the erased one moved up. With the old end the search would reach into
        // the next section and could erase a key of the same name there.
        --range->end;
        changed = true;
    }
    return changed;
}

bool IniFile::erase_section(const std::string& section) {
    bool changed = false;
    // Repeats for sections of the same name, since a later one would otherwise become the first
    // and show its keys.
    while (auto range = find_section(section)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
        changed = true;
    }
    return changed;
}

}  // namespace vtl::host
