// The core's record names and its reading of typed names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialog_records.h"
#include "core/typed_names.h"

namespace {

using vtl::core::compose_record_name;
using vtl::core::keeps_only_file_part;
using vtl::core::split_typed_names;

std::string record_name(const char* prefix, std::vector<LPCSTR> parts) {
    char out[vtl::core::kMaxRecordName + 1];
    int length = compose_record_name(out, prefix, parts.data(), static_cast<int>(parts.size()));
    EXPECT_EQ(length, static_cast<int>(std::string(out).size()));
    return out;
}

TEST(CoreRecordNames, PartsAreJoinedAndCutToWhatTheStoreKeepsWithItsPrefix) {
    EXPECT_EQ(record_name("APP", {"EDITOR"}), "EDITOR");
    EXPECT_EQ(record_name("PROF", {"EDITOR", "Save As", "Main"}), "EDITOR.Save As.Main");
    EXPECT_EQ(record_name("PROF", {"EDITOR", "Main"}), "EDITOR.Main");
    const std::string title(64, 't'), profile(60, 'p');
    std::string cut = record_name("PROF", {"EDITOR", title.c_str(), profile.c_str()});
    EXPECT_EQ(cut.size(), 127u - 5u) << "\"PROF.\" and the name fill the 127 characters";
    EXPECT_EQ(cut, ("EDITOR." + title + "." + profile).substr(0, 122));
    EXPECT_EQ(record_name(nullptr, {std::string(200, 'a').c_str()}).size(), 127u);
}

TEST(CoreTypedNames, TextIsSplitAsTheDialogReadsIt) {
    struct Case {
        const char* text;
        bool multiple;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"  My long letter.txt ", false, {"My long letter.txt"}},
        {"My long letter.txt", true, {"My", "long", "letter.txt"}},
        {"\"Letter to Ann\" \"Meeting notes\"", true, {"Letter to Ann", "Meeting notes"}},
        {"\"Letter to Ann\" plain.txt", true, {"Letter to Ann", "plain.txt"}},
        {"\"Letter to Ann\"", false, {"Letter to Ann"}},
        {"\" unmatched to the end ", true, {"unmatched to the end"}},
        {"c:/docs/a b.txt", false, {"c:\\docs\\a b.txt"}},
        {"\"\"  \"  \"", true, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(split_typed_names(c.text, c.multiple), c.names) << c.text;
}

TEST(CoreTypedNames, OnlyANameWithoutBackslashOrColonIsCutToItsFilePart) {
    EXPECT_TRUE(keeps_only_file_part("letter.txt"));
    EXPECT_FALSE(keeps_only_file_part("a:letter"));
    EXPECT_FALSE(keeps_only_file_part("docs\\letter"));
}

}  // namespace
