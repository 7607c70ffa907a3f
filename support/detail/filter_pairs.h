// Walking the pairs of a filter string, and splitting filter entries.
#pragma once

#include <cstring>
#include <string>

namespace vtl::support::detail {

struct FilterPair {
    const char* description;
    const char* pattern;
};

// Steps through the pairs of a filter string, up to its terminating empty
// text. A pair whose pattern is empty ends the walk after it, since that
// empty text may be the terminator itself.
class FilterPairs {
public:
    explicit FilterPairs(const char* filter) : p_(filter) {}
    bool next(FilterPair& pair) {
        if (!p_ || !*p_) return false;
        pair.description = p_;
        pair.pattern = p_ + std::strlen(p_) + 1;
        p_ = *pair.pattern ? pair.pattern + std::strlen(pair.pattern) + 1 : nullptr;
        return true;
    }

private:
    const char* p_;
};

// Splits an entry "description (pattern)": the description is the text
// before the first "(", the pattern the text after it up to the next ")",
// both without surrounding white space. False when there is no "(".
bool split_filter_entry(const char* entry, std::string& description, std::string& pattern);
// A text without its leading and trailing white space.
std::string despaced(const char* text, size_t length);

}  // namespace vtl::support::detail
