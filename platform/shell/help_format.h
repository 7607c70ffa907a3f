// The machine's help files: a text source compiled by vtlhc into the .HLP
// file the help window reads (docs/help-files.md describes both). Only the
// standard library is used here, so that the compiler, which runs on the
// build host, shares this code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vtl::platform::help {

struct Topic {
    std::uint32_t id = 0;  // the context id
    std::string title;
    std::vector<std::string> keywords;
    std::string text;  // lines ended by CR LF
};

struct HelpFile {
    std::string title;
    std::uint32_t contents = 0;  // the context id of the contents topic
    std::vector<Topic> topics;

    const Topic* find(std::uint32_t id) const;
    const Topic* contents_topic() const;
    // The first topic with a keyword (or, failing that, a title) equal to
    // key ignoring ASCII case; with prefix, the first that starts with it.
    const Topic* find_keyword(const std::string& key, bool prefix) const;
};

struct Diagnostic {
    int line = 0;
    std::string message;
};

// Reads a help source. False with diagnostics when it has errors: a
// directive that is not known, a topic without a number or with a number
// used before, keywords or text before the first topic, a contents id that
// no topic has, no topic at all.
bool parse_source(const std::string& source, HelpFile& out, std::vector<Diagnostic>& errors);

// The compiled form and its reader; decode is false for anything that is
// not a sound compiled help file.
std::vector<std::uint8_t> encode(const HelpFile& file);
bool decode(const std::uint8_t* data, std::size_t size, HelpFile& out);

}  // namespace vtl::platform::help
