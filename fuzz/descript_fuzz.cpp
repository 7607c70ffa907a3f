// Description files (DESCRIPT.ION) as other programs may write them: every
// line read is an entry with usable names or a line kept as it was, and
// writing what was read gives a file that reads back the same.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "longnames/store_lines.h"

namespace {

using vtl::lfn::DescriptionLine;

struct Read {
    std::vector<DescriptionLine> lines;  // entries and kept lines, in order
    std::vector<std::string> kept;       // the text of each kept line
};

Read read_text(const std::string& text, size_t block) {
    Read out;
    vtl::lfn::DescriptionLineSplitter splitter;
    auto take = [&](std::string_view line) {
        DescriptionLine parsed = vtl::lfn::parse_description_line(line);
        if (parsed.kind == DescriptionLine::Kind::Empty) return;
        if (parsed.kind == DescriptionLine::Kind::Opaque) out.kept.emplace_back(line);
        else if (!vtl::lfn::usable_short_name(parsed.shortName) || !vtl::lfn::usable_long_name(parsed.description))
            std::abort();
        out.lines.push_back(std::move(parsed));
    };
    for (size_t at = 0; at < text.size(); at += block)
        splitter.feed(text.data() + at, std::min(block, text.size() - at), take);
    splitter.finish(take);
    return out;
}

std::string written(const Read& read) {
    std::string text;
    size_t kept = 0;
    for (const DescriptionLine& line : read.lines) {
        if (line.kind == DescriptionLine::Kind::Opaque) text.append(read.kept[kept++]).append("\r\n");
        else vtl::lfn::append_entry_line(text, line.shortName, line.description, line.data);
    }
    return text;
}

bool same(const Read& a, const Read& b) {
    if (a.lines.size() != b.lines.size() || a.kept != b.kept) return false;
    for (size_t i = 0; i < a.lines.size(); ++i) {
        const DescriptionLine &x = a.lines[i], &y = b.lines[i];
        if (x.kind != y.kind || x.shortName != y.shortName || x.description != y.description || x.data != y.data)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Read first = read_text(text, text.size() + 1);
    // Blocks of any size split the text into the same lines.
    if (!same(first, read_text(text, 7))) std::abort();
    std::string again = written(first);
    Read second = read_text(again, again.size() + 1);
    if (!same(first, second) || written(second) != again) std::abort();
    return 0;
}
