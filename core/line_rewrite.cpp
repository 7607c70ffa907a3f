// The line replace's rewrite of one file's bytes.
#include "core/line_rewrite.h"

namespace vtl::core {

namespace {

// One line of the contents: its text and its line end ("\n", "\r\n" or
// nothing for a last line without one).
struct Line {
    std::string_view text;
    std::string_view end;
};

// The next line from position at; at moves past it.
Line next_line(std::string_view contents, size_t& at) {
    size_t feed = contents.find('\n', at);
    Line line;
    if (feed == std::string_view::npos) {
        line.text = contents.substr(at);
        at = contents.size();
        return line;
    }
    size_t textEnd = feed;
    if (textEnd > at && contents[textEnd - 1] == '\r') --textEnd;
    line.text = contents.substr(at, textEnd - at);
    line.end = contents.substr(textEnd, feed + 1 - textEnd);
    at = feed + 1;
    return line;
}

// The line end the comment block's own lines take: the old line's, else
// the file's first, else CR LF.
std::string_view block_line_end(std::string_view contents, const Line& old) {
    if (!old.end.empty()) return old.end;
    size_t feed = contents.find('\n');
    if (feed == std::string_view::npos) return "\r\n";
    return (feed > 0 && contents[feed - 1] == '\r') ? std::string_view("\r\n") : std::string_view("\n");
}

std::string_view from_first_non_blank(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return text.substr(i);
}

void write_comment_block(std::string& out, const RewriteOptions& o, std::string_view oldText, std::string_view eol) {
    const std::string& s = o.startMark;
    char begin[40];
    wsprintf(begin, "{VTL_BEGIN:%lu}", static_cast<unsigned long>(o.now));
    std::string_view old = from_first_non_blank(oldText);
    auto line = [&](std::string_view a, std::string_view b = {}, std::string_view c = {}, std::string_view d = {}) {
        out.append(a).append(b).append(c).append(d).append(eol);
    };
    if (!o.singleLine) {
        line(s, begin);
        if (!o.date.empty()) line("\t", o.date);
        for (const std::string& text : o.commentLines) line("\t", text);
        line("\t", old);
        line("{VTL_END}", o.endMark);
        return;
    }
    if (!o.date.empty()) {
        line(s, begin);
        line(s, "\t", o.date);
    }
    for (const std::string& text : o.commentLines) line(s, "\t", text);
    line(s, "\t", old);
    line(s, "{VTL_END}");
}

}  // namespace

bool rewrite_lines(std::string_view contents, const std::vector<FoundLine>& edits, const RewriteOptions& options,
                   std::string& out) {
    out.clear();
    out.reserve(contents.size() + 64 * edits.size());
    size_t at = 0;
    DWORD count = 0;  // lines read so far
    for (const FoundLine& edit : edits) {
        if (edit.number == 0 || edit.number <= count) return false;
        Line old;
        while (true) {
            if (at >= contents.size()) return false;  // past the last line
            old = next_line(contents, at);
            if (++count == edit.number) break;
            out.append(old.text).append(old.end);
        }
        if (edit.text == reduce_line(old.text)) {
            out.append(old.text).append(old.end);
            continue;
        }
        if (options.comment) write_comment_block(out, options, old.text, block_line_end(contents, old));
        if (edit.text.empty()) continue;
        if (!is_white(edit.text.front())) {
            size_t indent = 0;
            while (indent < old.text.size() && (old.text[indent] == ' ' || old.text[indent] == '\t')) ++indent;
            out.append(old.text.substr(0, indent));
        }
        out.append(edit.text).append(old.end);
    }
    out.append(contents.substr(at));
    return true;
}

}  // namespace vtl::core
