// The found-list file as the user may have edited it: the reader and the
// parser of each item's "(time date size)" stamp. What the reader gives
// back, written again and read once more, must be the same list.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/found_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bool hasLines = false;
    auto files = vtl::core::parse_found_list(bytes, hasLines);
    bool anyLines = false;
    for (auto& file : files) {
        anyLines = anyLines || file.hasLines;
        if (file.hasLines != !file.lines.empty()) std::abort();
        vtl::core::ItemStamp stamp;
        if (vtl::core::parse_item_stamp(file.item, stamp)) {
            if (stamp.path.empty() || vtl::core::is_white(stamp.path.back())) std::abort();
            if (file.item.find(stamp.path) != 0) std::abort();
        }
        (void)vtl::core::item_path(file.item);
        for (auto& line : file.lines)
            if (!line.text.empty() && vtl::core::is_white(line.text.back())) std::abort();
    }
    if (anyLines != hasLines) std::abort();
    // Written and read again: the same files and lines (the writer puts
    // files with lines first and changes the case of their names).
    bool again = false;
    auto back = vtl::core::parse_found_list(vtl::core::format_found_list(";\n", files), again);
    if (back.size() != files.size() || again != hasLines) std::abort();
    size_t lines = 0, backLines = 0;
    for (auto& f : files) lines += f.lines.size();
    for (auto& f : back) backLines += f.lines.size();
    if (lines != backLines) std::abort();
    return 0;
}
