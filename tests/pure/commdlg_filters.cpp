// Filter lists of OPENFILENAME: the pairs, the custom filter, which entry
// nFilterIndex chooses and what it becomes again, and pattern lists.
#include <gtest/gtest.h>

#include "commdlg/filters.h"

namespace vtl::platform::commdlg {
namespace {

// Checks the filter functions on plain strings and hand-filled OPENFILENAME structures, with no
// dialog open. Lists are parsed into Filter entries, a custom filter is put in front, and an index
// is turned into an entry and back. The tests are independent and share only this list, whose last
// written null and the one the literal adds form its double terminator.
constexpr char kTwo[] = "Text (*.txt)\0*.txt\0All\0*.*\0";

std::vector<std::string> descriptions(const std::vector<Filter>& filters) {
    std::vector<std::string> out;
    for (const auto& f : filters) out.push_back(f.description);
    return out;
}

TEST(Filters, ThePairsOfAList) {
    auto f = parse_filter_list(kTwo);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].description, "Text (*.txt)");
    EXPECT_EQ(f[0].pattern, "*.txt");
    EXPECT_EQ(f[1].pattern, "*.*");
    EXPECT_TRUE(parse_filter_list(nullptr).empty());
    EXPECT_TRUE(parse_filter_list("\0").empty());
    // A description followed by an empty pattern makes no entry.
    EXPECT_EQ(parse_filter_list("Only a description\0\0").size(), 0u);
}

TEST(Filters, TheCustomFilterComesFirstWhenItHasAPattern) {
    char custom[40] = "Mine\0*.abc";
    OPENFILENAME ofn{};
    ofn.lpstrFilter = kTwo;
    ofn.lpstrCustomFilter = custom;
    ofn.nMaxCustFilter = sizeof custom;
    auto f = dialog_filters(ofn);
    EXPECT_EQ(descriptions(f), (std::vector<std::string>{"Mine", "Text (*.txt)", "All"}));
    EXPECT_TRUE(f[0].custom);
    EXPECT_EQ(f[0].pattern, "*.abc");
    // With nothing after the description the custom filter is dropped, leaving the two of the
    // list.
    char empty[40] = "Mine\0";
    ofn.lpstrCustomFilter = empty;
    EXPECT_EQ(dialog_filters(ofn).size(), 2u);
    // A buffer said to be shorter than its description holds no pattern.
    ofn.lpstrCustomFilter = custom;
    // "Mine" fills all four characters, so its null already lies outside the stated size.
    ofn.nMaxCustFilter = 4;
    EXPECT_EQ(dialog_filters(ofn).size(), 2u);
}

TEST(Filters, TheEntryOfAFilterIndexAndBack) {
    std::vector<Filter> plain = {{"A", "*.a", false}, {"B", "*.b", false}};
    std::vector<Filter> with_custom = {{"C", "*.c", true}, {"A", "*.a", false}, {"B", "*.b", false}};
    struct Case {
        const std::vector<Filter>* filters;
        DWORD index;
        size_t entry;
    };
    // Index 0 means the custom filter and list entries count from 1. With a custom filter in
    // front, index 1 is therefore entry 1; without one it is entry 0. An index past the end, such
    // as 3 or 9, falls back to the first entry of the list proper.
    const Case cases[] = {
        {&plain, 0, 0},       {&plain, 1, 0},       {&plain, 2, 1},       {&plain, 3, 0},
        {&with_custom, 0, 0}, {&with_custom, 1, 1}, {&with_custom, 2, 2}, {&with_custom, 9, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(initial_filter(*c.filters, c.index), c.entry) << c.index;
    EXPECT_EQ(filter_index_of(plain, 1), 2u);
    EXPECT_EQ(filter_index_of(with_custom, 0), 0u);
    EXPECT_EQ(filter_index_of(with_custom, 2), 2u);
    // An empty list also gives 0, so the result alone does not prove that an entry exists.
    EXPECT_EQ(initial_filter({}, 1), 0u);
}

TEST(Filters, PatternLists) {
    // Blanks around a pattern are trimmed and the empty piece between two semicolons is dropped.
    EXPECT_EQ(split_patterns("*.txt; *.doc;;*.wri "), (std::vector<std::string>{"*.txt", "*.doc", "*.wri"}));
    EXPECT_TRUE(split_patterns(" ; ").empty());
    EXPECT_TRUE(has_wildcard("a?c"));
    EXPECT_FALSE(has_wildcard("abc"));
}

TEST(Filters, ATypedPatternGoesIntoTheCustomFilterWhenItFits) {
    char custom[12] = "Mine\0*.old";
    OPENFILENAME ofn{};
    ofn.lpstrCustomFilter = custom;
    ofn.nMaxCustFilter = sizeof custom;
    store_custom_pattern(ofn, "*.new");
    // The pattern starts at 5, after "Mine" and its null. Five characters and two nulls fill the
    // 12 bytes exactly; "*.longer" needs 15, so the old pattern stays.
    EXPECT_STREQ(custom + 5, "*.new");
    EXPECT_EQ(custom[11], '\0');
    store_custom_pattern(ofn, "*.longer");
    EXPECT_STREQ(custom + 5, "*.new") << "too long for the buffer";
}

}  // namespace
}  // namespace vtl::platform::commdlg
