// Text the host programs share with the machine: INI files as the
// profile functions read and edit them, the ANSI character set against
// Unicode, and command lines as WinExec takes them apart.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

namespace vtl::host {

// The text of an INI file, line by line, as the profile functions read and
// edit it. Every line keeps its bytes and its line end, so that writing the
// file back changes only the lines an edit touched.
//
// A line is a section header ("[name]"), a key line ("key=value"), a comment
// (its first non-blank character is ';') or anything else (blank lines and
// text the format does not know). Section and key names compare ignoring
// case and surrounding blanks; lines before the first section belong to no
// section. When a section appears twice, the first one counts.
class IniFile {
public:
    static IniFile parse(const std::string& text);
    std::string text() const;

    // The value of a key, trimmed of blanks and of one pair of surrounding
    // quotes; nothing when the section or the key does not exist.
    std::optional<std::string> value(const std::string& section, const std::string& key) const;
    // The keys of a section, as spelt in the file, in file order.
    std::vector<std::string> keys(const std::string& section) const;
    std::vector<std::string> sections() const;

    // Every line in file order, for a reader that checks the whole file
    // (the machine configuration) rather than asking for keys.
    struct Entry {
        enum class Kind { Blank, Comment, Section, Key, Other };
        Kind kind = Kind::Other;
        int line = 0;          // counted from 1
        std::string text;      // the line without its blanks at either end
        std::string name;      // a section's or key's name as spelt, trimmed
        std::string value;     // a key's value, as value() gives it
        bool closed = false;   // a section header ends with ']' (its name ends at the first)
    };
    std::vector<Entry> entries() const;

    // Edits; each returns whether the text changed.
    // Sets a key: an existing line is rewritten as "key=value" (keeping the
    // spelling of its key), a new key goes after the last key of its
    // section, a new section is appended after a blank line.
    bool set(const std::string& section, const std::string& key, const std::string& value);
    bool erase_key(const std::string& section, const std::string& key);
    // Removes the section with every line in it.
    bool erase_section(const std::string& section);

private:
    enum class Kind { Other, Comment, Section, Key };
    struct Line {
        std::string text;  // without the line end
        std::string end;   // "\r\n", "\n", "\r", or "" for a last line without one
        Kind kind = Kind::Other;
        std::string name;  // of a section or key: trimmed, upper case
    };
    struct Range {
        size_t header;  // the section's header line
        size_t end;     // the next header, or the end of the file
    };

    static Line make_line(std::string text, std::string end);
    static std::string key_spelling(const Line& line);
    std::optional<Range> find_section(const std::string& name) const;
    // The line of a key in a section, or nothing.
    std::optional<size_t> find_key(const Range& range, const std::string& key) const;
    std::string line_end() const;
    void insert(size_t index, std::string text);

    std::vector<Line> lines_;
};

// ---- The ANSI character set (code page 1252) and Unicode

// Between ANSI and Unicode. The five places code page 1252 leaves
// undefined have no Unicode character; unicode_to_ansi is false for every
// character the code page lacks.
char16_t ansi_to_unicode(BYTE c);
bool unicode_to_ansi(char32_t u, BYTE& c);
// Decodes one UTF-8 character at s[i] and advances i; 0 for bytes that are
// not UTF-8 (one byte is skipped then).
char32_t next_utf8(std::string_view s, size_t& i);
void append_utf8(std::string& out, char32_t u);

// ---- Command lines as WinExec takes them apart: the program, then the rest.

struct CommandLine {
    std::string program;  // without quotes
    std::string tail;     // the arguments as written, leading blanks removed
};

// Blanks and tabs separate the program from its arguments. A program that
// starts with a double quote runs to the closing quote (or the end), so
// that a name with blanks stays one; the arguments are passed on as
// written, quotes included. False when the line names no program.
bool split_command_line(const std::string& line, CommandLine& out);

// Splits arguments at blanks and tabs; a double-quoted part (which may
// contain blanks) belongs to the argument around it, without its quotes.
std::vector<std::string> split_arguments(const std::string& tail);

}  // namespace vtl::host

#pragma GCC visibility pop
