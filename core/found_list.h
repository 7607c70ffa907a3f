// The found list of the file finder, as plain data: one entry per found
// file with the lines of it that matched; the item text that names a found
// file with its stamp; and the found-list file CD_FOUND.FIL that carries
// the list between uses and that the user edits to replace lines.
//
// A line is everything up to and including its line feed (a CR before it
// belongs to the line end), whatever its length; the last line of a file
// may have no line end. The search, this reader and the line replace all
// count lines so, from 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win.h"

namespace vtl::core {

inline constexpr char kFoundListFile[] = "CD_FOUND.FIL";

struct FoundLine {
    DWORD number = 0;  // 0: a number the replace refuses (0, or too large)
    std::string text;
};
struct FoundFile {
    std::string item;  // "path\t(time date size)"
    bool hasLines = false;
    std::vector<FoundLine> lines;
};

// Tab, line feed, carriage return and space.
inline bool is_white(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// A line as the search keeps it: its line end and the white space round it
// removed, cut at a NUL byte. line is the line without its line feed.
std::string reduce_line(std::string_view line);

// The item text of a found file: "%s\t(%u %u %lu)" lower-cased.
std::string make_item_text(std::string_view path, WORD time, WORD date, DWORD size);
// The item text as the list file writes it: lower case, and everything
// from its last "\" on in upper case.
std::string item_for_list_file(std::string_view item);
// The item without its "(...)" stamp and the white space before it; the
// whole item when it has no stamp.
std::string item_path(std::string_view item);

// The stamp of an item: the path is everything before the white space that
// precedes the final "(time date size)". False when the item has no such
// stamp (each field digits only, time and date 16 bits, size 32 bits) or
// no path before it.
struct ItemStamp {
    std::string path;
    WORD time = 0;
    WORD date = 0;
    DWORD size = 0;
};
bool parse_item_stamp(std::string_view item, ItemStamp& stamp);

// The bytes of the list file: the header (string 48, its line feeds
// written as CR LF), then each file with lines (a "File: " line, its lines
// behind "nn.....:" prefixes and an empty line), then each file without.
// Every line ends with CR LF.
std::string format_found_list(std::string_view header, const std::vector<FoundFile>& files);
// Reads a list file as the user may have edited it: CR LF or LF, a final
// 0x1A ignored, comment lines (";"), blank lines and lines without ":"
// skipped, "File:" in any case, a matching line before any file line
// ignored. hasLines is set when any matching line was read.
std::vector<FoundFile> parse_found_list(std::string_view bytes, bool& hasLines);

}  // namespace vtl::core
