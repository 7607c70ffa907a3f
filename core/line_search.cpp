// The finder's text search over a file's contents: every occurrence of
// each text is found in the whole contents at once, then the occurrences
// are given their line numbers in one pass over the line feeds.
#include "core/line_search.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace vtl::core {

LineSearch::LineSearch(const std::vector<std::string>& texts, bool caseSensitive) : caseSensitive_(caseSensitive) {
    for (int c = 0; c < 256; ++c) upper_[c] = static_cast<unsigned char>(AnsiUpperChar(static_cast<char>(c)));
    for (const std::string& text : texts) {
        if (text.empty()) continue;
        std::string t = text;
        if (!caseSensitive_)
            for (char& c : t) c = static_cast<char>(upper_[static_cast<unsigned char>(c)]);
        texts_.push_back(std::move(t));
    }
}

std::vector<FoundLine> LineSearch::search(std::string_view contents, const std::function<bool(DWORD)>& keepGoing,
                                          DWORD interval) const {
    std::vector<FoundLine> lines;
    if (texts_.empty() || contents.empty()) return lines;
    std::string folded;
    std::string_view haystack = contents;
    if (!caseSensitive_) {
        folded.resize(contents.size());
        for (size_t i = 0; i < contents.size(); ++i)
            folded[i] = static_cast<char>(upper_[static_cast<unsigned char>(contents[i])]);
        haystack = folded;
    }
    struct Hit {
        size_t at;
        size_t length;
    };
    std::vector<Hit> hits;
    for (const std::string& text : texts_) {
        std::boyer_moore_horspool_searcher searcher(text.begin(), text.end());
        for (auto from = haystack.begin();;) {
            auto found = std::search(from, haystack.end(), searcher);
            if (found == haystack.end()) break;
            hits.push_back(Hit{static_cast<size_t>(found - haystack.begin()), text.size()});
            from = found + 1;
        }
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.at < b.at; });

    const char* data = contents.data();
    const size_t size = contents.size();
    size_t lineStart = 0;
    DWORD number = 1;
    DWORD listed = 0;
    if (interval == 0) interval = 1;
    for (const Hit& hit : hits) {
        // Move to the line that holds the hit.
        while (true) {
            const void* feed = std::memchr(data + lineStart, '\n', hit.at - lineStart);
            if (!feed) break;
            lineStart = static_cast<size_t>(static_cast<const char*>(feed) - data) + 1;
            ++number;
            if (keepGoing && number % interval == 0 && !keepGoing(number)) return lines;
        }
        if (number == listed) continue;
        const void* feed = std::memchr(data + hit.at, '\n', size - hit.at);
        size_t lineEnd = feed ? static_cast<size_t>(static_cast<const char*>(feed) - data) : size;
        std::string_view line(data + lineStart, lineEnd - lineStart);
        if (feed && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The text must lie in the line as kept: before its line end and
        // before a NUL byte.
        size_t end = hit.at + hit.length - lineStart;
        if (end > line.size()) continue;
        if (std::memchr(line.data(), '\0', end)) continue;
        lines.push_back(FoundLine{number, reduce_line(line)});
        listed = number;
    }
    return lines;
}

}  // namespace vtl::core
