// The name arithmetic of rename, copy and move, on what a user types and
// what the disk holds: the Name (relative, absolute, with wildcards, "."
// and ".." parts), the source's long name and its directory. No result
// may pass 260 characters unless it is refused, and a merge never makes
// more than its inputs hold.
//
// Input: lines (LF): the working directory below "C:\", the typed Name, the
// source's file name, and a byte whose bits say which paths are
// directories.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/transfer_names.h"

namespace {

std::vector<std::string> lines_of(const uint8_t* data, size_t size) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else if (data[i])
            lines.back() += static_cast<char>(data[i]);
    }
    while (lines.size() < 4) lines.emplace_back();
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vtl::core;
    std::vector<std::string> lines = lines_of(data, size);
    std::string working = "C:\\" + lines[0].substr(0, 200);
    while (working.size() > 3 && working.back() == '\\') working.pop_back();
    const std::string& name = lines[1];
    const std::string& source = lines[2];
    unsigned bits = lines[3].empty() ? 0 : static_cast<unsigned char>(lines[3][0]);

    std::string merged = merge_wildcard_name(source, name_part(name));
    if (merged.size() > source.size() + name.size()) std::abort();

    auto current_of = [&](char drive) -> std::optional<std::string> {
        if (bits & 1) return std::nullopt;
        return std::string(1, drive) + ":\\" + lines[0].substr(0, 40);
    };
    std::optional<std::string> absolute = absolute_name(working, name, current_of);
    if (!absolute) return 0;
    if (absolute->size() < 3 || (*absolute)[1] != ':' || (*absolute)[2] != '\\') std::abort();
    if (absolute->find("\\\\") != std::string::npos) std::abort();
    if (absolute->size() > kMaxTransferPath) return 0;  // refused before it goes further

    size_t calls = 0;
    auto is_directory = [&](const std::string&) { return ((bits >> 1) >> (calls++ % 7)) & 1; };
    std::optional<std::string> destination = destination_long_path(*absolute, source, is_directory);
    if (destination && destination->size() > kMaxTransferPath) std::abort();
    if (destination) (void)is_acceptable_long_name(name_part(*destination));
    (void)directory_after_rename(working, *absolute);
    return 0;
}
