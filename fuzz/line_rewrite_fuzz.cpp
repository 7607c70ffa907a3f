// The line replace's rewrite over any file bytes with any edited lines:
// either the edits are refused (and nothing would be written), or every
// line that was not edited comes back with its own bytes and line end, in
// its place. Without comment blocks the whole result must equal a plain
// model of the rewrite.
//
// Input: a flags byte (bit 0 comment, bit 1 single line), an edit count,
// per edit a line number byte and a text length byte, the texts, then the
// file's bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/line_rewrite.h"

namespace {

std::vector<std::string> split_lines(const std::string& s) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < s.size()) {
        size_t feed = s.find('\n', at);
        size_t end = feed == std::string::npos ? s.size() : feed + 1;
        lines.push_back(s.substr(at, end - at));
        at = end;
    }
    return lines;
}

std::string line_end(const std::string& line) {
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) return "\r\n";
    if (!line.empty() && line.back() == '\n') return "\n";
    return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t at = 0;
    uint8_t flags = data[at++];
    uint8_t count = data[at++] % 8;
    std::vector<vtl::core::FoundLine> edits;
    std::vector<uint8_t> lengths;
    for (uint8_t i = 0; i < count && at + 2 <= size; ++i) {
        edits.push_back({data[at], {}});
        lengths.push_back(data[at + 1] % 16);
        at += 2;
    }
    for (size_t i = 0; i < edits.size(); ++i) {
        size_t n = std::min<size_t>(lengths[i], size - at);
        std::string text(reinterpret_cast<const char*>(data + at), n);
        at += n;
        // A text as the list file gives it: one line, no trailing blanks.
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        while (!text.empty() && vtl::core::is_white(text.back())) text.pop_back();
        edits[i].text = text;
    }
    std::string file(reinterpret_cast<const char*>(data + at), size - at);

    vtl::core::RewriteOptions options;
    options.comment = flags & 1;
    options.singleLine = flags & 2;
    options.startMark = "/*";
    options.endMark = "*/";
    options.date = (flags & 4) ? "date" : "";
    std::string out;
    bool ok = vtl::core::rewrite_lines(file, edits, options, out);

    std::vector<std::string> lines = split_lines(file);
    DWORD last = 0;
    bool inSequence = true;
    for (auto& e : edits) {
        if (e.number == 0 || e.number <= last || e.number > lines.size()) inSequence = false;
        last = e.number;
    }
    if (ok != inSequence) std::abort();
    if (!ok) return 0;

    // The plain model: each edited line replaced, kept, or removed.
    std::string model;
    size_t next = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (next < edits.size() && edits[next].number == n + 1) {
            const auto& e = edits[next++];
            std::string end = line_end(line);
            std::string text = line.substr(0, line.size() - end.size());
            if (e.text == vtl::core::reduce_line(text)) {
                model += line;
                continue;
            }
            if (options.comment) {
                // The block sits before the edit; only its untouched
                // neighbours are checked below.
                continue;
            }
            if (e.text.empty()) continue;
            size_t indent = 0;
            while (indent < text.size() && (text[indent] == ' ' || text[indent] == '\t')) ++indent;
            model += (vtl::core::is_white(e.text.front()) ? "" : text.substr(0, indent)) + e.text + end;
            continue;
        }
        model += line;
    }
    if (!options.comment && out != model) std::abort();
    // Every untouched line appears, in order, with its own bytes.
    size_t pos = 0;
    next = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
        if (next < edits.size() && edits[next].number == n + 1) {
            ++next;
            continue;
        }
        size_t found = out.find(lines[n], pos);
        if (found == std::string::npos) std::abort();
        pos = found + lines[n].size();
    }
    return 0;
}
