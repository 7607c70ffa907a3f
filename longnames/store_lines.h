// The text form of a description file, apart from any directory or disk:
// splitting a file's bytes into lines, telling entries from the lines this
// module does not understand, and the written form of an entry.
//
// Other programs write description files too. Their lines come back from
// a rewrite as they were: entries with their short name, description and
// data, and every line that is not an entry this module can use (comments,
// lines without a space, names it cannot use) as an opaque line.
#pragma once

#include <string>
#include <string_view>

namespace vtl::lfn {

// The longest line an entry is read from; longer lines are kept opaque.
constexpr size_t kMaxDescriptionLine = 2040;
// The byte between a description and its data.
constexpr char kDataMark = '\x04';

struct DescriptionLine {
    enum class Kind { Empty, Opaque, Entry };
    Kind kind = Kind::Empty;
    std::string shortName;    // in capitals
    std::string description;  // the long name; empty when absent
    std::string data;         // as written after the data mark; empty when absent
};

// One line of a description file, without its line end.
DescriptionLine parse_description_line(std::string_view line);

// 1 when the text can be a short name of a description line: a valid 8.3
// name without a path.
bool usable_short_name(std::string_view name);
// 1 when the text can be a long name: no path separators, no drive colon,
// no control characters.
bool usable_long_name(std::string_view name);

// Splits the bytes of a description file into lines, as they arrive in
// blocks: line ends LF or CR LF, a Ctrl+Z ends the text.
class DescriptionLineSplitter {
public:
    // Feeds a block; calls line(std::string_view) for each complete line.
    template <class OnLine>
    void feed(const char* bytes, size_t size, OnLine&& line) {
        for (size_t i = 0; i < size && !ended_; ++i) {
            char c = bytes[i];
            if (c == '\x1A') {
                ended_ = true;
            } else if (c == '\n') {
                emit(line);
            } else {
                pending_.push_back(c);
            }
        }
    }
    // Ends the text: the last line when it has no line end.
    template <class OnLine>
    void finish(OnLine&& line) {
        if (!pending_.empty()) emit(line);
    }
    bool ended() const { return ended_; }

private:
    template <class OnLine>
    void emit(OnLine& line) {
        if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
        line(std::string_view(pending_));
        pending_.clear();
    }
    std::string pending_;
    bool ended_ = false;
};

// Appends the written form of an entry: the short name in capitals, one
// space, the long name, the data mark and the data when there is data,
// CR LF.
void append_entry_line(std::string& out, std::string_view shortName, std::string_view longName,
                       std::string_view data);

}  // namespace vtl::lfn
