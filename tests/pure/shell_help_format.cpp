// The help source, its compiled form and the lookups of the help window.
#include <gtest/gtest.h>

#include "shell/help_format.h"

namespace vtl::platform::help {
namespace {

// Packs the format's edge cases into three topics: a comment, an escaped hash, blank lines before,
// after and between directives, keywords with stray blanks and an empty last one, the largest
// 32-bit context number, and a last topic without text.
const char* kSource =
    "; comment\r\n"
    "#title Sample Help\r\n"
    "#contents 2\r\n"
    "#topic 1 First topic\r\n"
    "\r\n"
    "Line one.\r\n"
    "## starts with a hash\r\n"
    "\r\n"
    "\r\n"
    "#topic 2 Contents\r\n"
    "#keywords Crash;  recovery ; \r\n"
    "Everything.\r\n"
    "#topic 4294967295 Last\r\n";

// Parses a source that is expected to be good; the first diagnostic, if there is one, becomes the
// failure text.
HelpFile parsed(const char* source) {
    HelpFile f;
    std::vector<Diagnostic> errors;
    EXPECT_TRUE(parse_source(source, f, errors)) << (errors.empty() ? "" : errors[0].message);
    return f;
}

TEST(ShellHelpFormat, ReadsTopicsTitlesKeywordsAndText) {
    HelpFile f = parsed(kSource);
    EXPECT_EQ(f.title, "Sample Help");
    ASSERT_EQ(f.topics.size(), 3u);
    EXPECT_EQ(f.topics[0].title, "First topic");
    // Blank lines around the text are dropped, and a leading ## becomes a single # instead of
    // starting a directive.
    EXPECT_EQ(f.topics[0].text, "Line one.\r\n# starts with a hash\r\n");
    EXPECT_EQ(f.topics[1].keywords, (std::vector<std::string>{"Crash", "recovery"}));
    EXPECT_EQ(f.topics[2].id, 4294967295u);
    EXPECT_EQ(f.topics[2].text, "");
    EXPECT_EQ(f.contents_topic()->id, 2u);
    EXPECT_EQ(parsed("#topic 7 Only\nx\n").contents_topic()->id, 7u) << "the first topic is the default contents";
}

TEST(ShellHelpFormat, FindsTopicsByKeywordThenTitle) {
    HelpFile f = parsed(kSource);
    EXPECT_EQ(f.find_keyword("CRASH", false)->id, 2u);
    // With true as second argument the start of a keyword is enough, so "reco" finds "recovery";
    // with false the whole keyword has to match.
    EXPECT_EQ(f.find_keyword("reco", true)->id, 2u);
    EXPECT_EQ(f.find_keyword("reco", false), nullptr);
    // No keyword reads "first topic", so the search goes on to the titles, again ignoring case.
    EXPECT_EQ(f.find_keyword("first topic", false)->id, 1u);
    EXPECT_EQ(f.find(3), nullptr);
}

TEST(ShellHelpFormat, ReportsSourceErrorsWithTheirLines) {
    struct Case {
        const char* source;
        int line;
        const char* message_part;
    } cases[] = {
        {"#topic 1 A\n#topic 1 B\n", 2, "used by another topic"},
        {"#topic x A\n", 1, "context number"},
        {"#topic 4294967296 A\n", 1, "context number"},
        {"text first\n#topic 1 A\n", 1, "before the first #topic"},
        {"#keywords a\n#topic 1 A\n", 1, "before the first #topic"},
        {"#topic 1 A\n#bogus\n", 2, "unknown directive"},
        {"#contents 9\n#topic 1 A\n", 1, "no topic has"},
        {"; nothing\n", 0, "no topic"},
    };
    for (const auto& c : cases) {
        HelpFile f;
        std::vector<Diagnostic> errors;
        EXPECT_FALSE(parse_source(c.source, f, errors)) << c.source;
        ASSERT_FALSE(errors.empty()) << c.source;
        EXPECT_EQ(errors[0].line, c.line) << c.source;
        EXPECT_NE(errors[0].message.find(c.message_part), std::string::npos) << errors[0].message;
    }
}

TEST(ShellHelpFormat, CompiledFilesReadBackAndDamagedOnesAreRefused) {
    HelpFile f = parsed(kSource);
    std::vector<std::uint8_t> bytes = encode(f);
    HelpFile back;
    ASSERT_TRUE(decode(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.title, f.title);
    EXPECT_EQ(back.contents, f.contents);
    ASSERT_EQ(back.topics.size(), f.topics.size());
    for (size_t i = 0; i < f.topics.size(); ++i) {
        EXPECT_EQ(back.topics[i].id, f.topics[i].id);
        EXPECT_EQ(back.topics[i].title, f.topics[i].title);
        EXPECT_EQ(back.topics[i].keywords, f.topics[i].keywords);
        EXPECT_EQ(back.topics[i].text, f.topics[i].text);
    }
    // Tries each shorter length from 0 up, so a cut at whatever byte has to be noticed, inside a
    // number or string as well as between topics.
    for (size_t cut = 0; cut < bytes.size(); ++cut) EXPECT_FALSE(decode(bytes.data(), cut, back)) << cut;
    bytes.push_back(0);
    EXPECT_FALSE(decode(bytes.data(), bytes.size(), back)) << "bytes after the last topic";
    const std::uint8_t text[] = "#topic 1 A\r\n";
    EXPECT_FALSE(decode(text, sizeof text, back)) << "a source is not a compiled file";
}

}  // namespace
}  // namespace vtl::platform::help
