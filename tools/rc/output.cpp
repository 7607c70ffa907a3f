// What vtlrc writes: the C++ source with the blob, and the depfile.
#include <cstdio>

#include "compiler.h"

namespace vtl::rc {

std::string generate_source(const std::vector<std::uint8_t>& blob, const std::string& symbol, const std::string& script) {
    std::string out;
    out.reserve(blob.size() * 6 + 512);
    out += "// Resources compiled by vtlrc from " + script + ". Do not edit.\n";
    out += "extern \"C\" __attribute__((visibility(\"default\"))) const unsigned char " + symbol + "[] = {";
    char buf[8];
    for (size_t i = 0; i < blob.size(); ++i) {
        if (i % 16 == 0) out += "\n   ";
        std::snprintf(buf, sizeof buf, " 0x%02x,", blob[i]);
        out += buf;
    }
    out += "\n};\n";
    out += "extern \"C\" __attribute__((visibility(\"default\"))) const unsigned int " + symbol + "Size = " +
           std::to_string(blob.size()) + ";\n";
    return out;
}

namespace {

std::string make_escape(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out.push_back('\\');
        if (c == '$') out.push_back('$');
        out.push_back(c);
    }
    return out;
}

}  // namespace

std::string generate_depfile(const std::string& target, const std::vector<std::string>& dependencies) {
    std::string out = make_escape(target) + ":";
    for (const auto& d : dependencies) out += " \\\n  " + make_escape(d);
    out += "\n";
    return out;
}

}  // namespace vtl::rc
