// Version resources (Win16 VS_VERSION_INFO blocks) and where they come
// from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ver.h"

namespace vtl::platform::shell {

// Finds a value by its path ("\\", "\\VarFileInfo\\Translation",
// "\\StringFileInfo\\040904E4\\FileVersion"); keys compare ignoring ASCII
// case. The block's length is taken from its first word, capped at size.
bool query_version_value(const std::uint8_t* block, std::size_t size, const std::string& path,
                         const std::uint8_t*& value, std::size_t& length);

// The version resource of a file (searched as GetFileVersionInfo searches
// it), or nothing.
std::optional<std::vector<std::uint8_t>> file_version_resource(const std::string& name);

// What VerInstallFile compares.
struct VersionFacts {
    VS_FIXEDFILEINFO fixed{};
    bool has_translation = false;
    WORD language = 0;
    WORD code_page = 0;
};
std::optional<VersionFacts> version_facts(const std::vector<std::uint8_t>& resource);

}  // namespace vtl::platform::shell
