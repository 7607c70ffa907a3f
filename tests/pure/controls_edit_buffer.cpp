// The text model of the edit control: the limit on what the user enters,
// case rules, replacement, undo, line ends, words and line layout.
#include <gtest/gtest.h>

#include "user/controls/edit_buffer.h"

namespace vtl::platform::controls {
namespace {

using Result = EditBuffer::Result;

// Drives an EditBuffer without a window: each test loads a text, sets a selection or caret, makes
// one change and compares the text, the result code or the undo state. The selection carries over
// from call to call, because replacing and erasing work on whatever was selected last. The layout
// test passes in its own measuring function, so no font is needed.
EditBuffer single(const std::string& text) {
    EditBuffer b;
    b.set_text(text);
    return b;
}

EditBuffer multi(const std::string& text) {
    EditBuffer b;
    // Must come before set_text, because a single-line buffer cuts its text at the first line end
    // and the rest would already be lost.
    b.set_multiline(true);
    b.set_text(text);
    return b;
}

TEST(EditBuffer, TheLimitTruncatesOrRefusesWhatTheUserEntersButNotSetText) {
    struct Case {
        const char* start;
        size_t sel_from, sel_to;
        const char* typed;
        Result result;
        const char* text;
    };
    // The selected text gives its room back first. In the fourth row, taking "bc" out of "abcde"
    // leaves three characters, so two of "XYZ" fit and the result is "aXYde". With no room at all
    // the answer is Refused instead of Truncated, and an empty replacement fits even in a full
    // buffer.
    const Case cases[] = {
        {"abc", 3, 3, "de", Result::Done, "abcde"},
        {"abc", 3, 3, "defg", Result::Truncated, "abcde"},
        {"abcde", 5, 5, "f", Result::Refused, "abcde"},
        {"abcde", 1, 3, "XYZ", Result::Truncated, "aXYde"},
        {"abcde", 0, 5, "", Result::Done, ""},
    };
    for (const Case& c : cases) {
        EditBuffer b = single(c.start);
        b.set_limit(5);
        b.select(c.sel_from, c.sel_to);
        // The second argument marks the text as user input, which is what holds it to the limit.
        EXPECT_EQ(b.replace_selection(c.typed, true), c.result) << c.start << " + " << c.typed;
        EXPECT_EQ(b.text(), c.text) << c.start << " + " << c.typed;
    }
    EditBuffer b = single("");
    b.set_limit(2);
    b.set_text("longer than two");
    EXPECT_EQ(b.text(), "longer than two");
    EXPECT_EQ(b.replace_selection("xyz", false), Result::Done) << "programs are not held to the limit";
    // Zero does not forbid input; it stands for the largest limit.
    b.set_limit(0);
    EXPECT_EQ(b.limit(), EditBuffer::kMaxLimit);
}

TEST(EditBuffer, LineEndsStayWholeAndOnlyMultiLineTextKeepsThem) {
    EditBuffer m = multi("ab\r\ncd");
    // CR is at offset 2 and LF at 3, so position 3 would split the pair and moves back to 2.
    m.select(3, 3);
    EXPECT_EQ(m.caret(), 2u) << "no position between CR and LF";
    m.select(4, 4);
    EXPECT_TRUE(m.erase(true));
    EXPECT_EQ(m.text(), "abcd") << "Backspace at a line start joins the lines";
    // The joined text has exactly four characters, so no room is left for the line end.
    m.set_limit(4);
    m.select(2, 2);
    EXPECT_EQ(m.replace_selection("\r\n", true), Result::Refused);
    EXPECT_EQ(single("one\r\ntwo").text(), "one") << "a single line ends at the first line end";
    EditBuffer s = single("ab");
    s.select(2, 2);
    // The cut at the first line end also holds for inserted text, so "c" goes in and "d" is
    // dropped.
    s.replace_selection("c\r\nd", false);
    EXPECT_EQ(s.text(), "abc");
}

TEST(EditBuffer, TypingIsOneUndoStepAndUndoingTwiceRedoes) {
    EditBuffer b = single("x");
    b.select(1, 1);
    // The third argument marks typing, which lets the three calls share one undo step.
    for (char c : std::string("abc")) b.replace_selection(std::string(1, c), true, true);
    EXPECT_EQ(b.text(), "xabc");
    EXPECT_TRUE(b.can_undo());
    EXPECT_TRUE(b.undo());
    EXPECT_EQ(b.text(), "x");
    EXPECT_TRUE(b.undo());
    EXPECT_EQ(b.text(), "xabc");
    // Closes the run, so that the undo below takes back "d" and nothing before it.
    b.end_typing_run();
    b.replace_selection("d", true, true);
    b.undo();
    EXPECT_EQ(b.text(), "xabc") << "a caret move starts a new step";
    // Loading a text drops the undo step and the modified mark left by the edits above.
    b.set_text("new");
    EXPECT_FALSE(b.can_undo());
    EXPECT_FALSE(b.modified());
}

TEST(EditBuffer, CaseRulesApplyToEverythingThatGoesIn) {
    EditBuffer b;
    b.set_case_rule(EditBuffer::CaseRule::Upper);
    b.set_text("straße \xE9");
    EXPECT_EQ(b.text(), "STRAßE \xC9");
    b.set_text("\x9A\x9C\x9E\xFF");  // the letters of code page 1252 outside its Latin-1 half
    EXPECT_EQ(b.text(), "\x8A\x8C\x8E\x9F");
    b.set_case_rule(EditBuffer::CaseRule::Lower);
    // The new rule is checked on text entered after it was set, not on what the buffer already
    // holds.
    b.select(0, b.text().size());
    b.replace_selection("ABC", true);
    EXPECT_EQ(b.text(), "abc");
}

TEST(EditBuffer, WordsAreFoundAcrossBlanks) {
    EditBuffer b = single("one  two three");
    // The words start at 0, 5 and 9. Moving right from 0 passes both blanks and stops at 5.
    EXPECT_EQ(b.word_right(0), 5u);
    EXPECT_EQ(b.word_left(9), 5u);
    EXPECT_EQ(b.word_left(5), 0u);
    size_t a = 0, z = 0;
    // The end is one past the last character, here 8 for a start of 5.
    b.word_at(6, a, z);
    EXPECT_EQ(b.text().substr(a, z - a), "two");
}

TEST(EditBuffer, LayoutBreaksAtLineEndsAndWrapsBetweenWords) {
    // Every character is 10 wide, so a width of 100 holds exactly ten of them.
    auto width = [](const char*, size_t n) { return static_cast<int>(n) * 10; };
    EditBuffer b = multi("alpha beta gamma\r\n\r\nverylongword");
    auto lines = b.layout(100, width);
    std::vector<std::string> shown;
    for (auto& l : lines) shown.push_back(b.text().substr(l.start, l.length));
    // "alpha beta" fills the width exactly, and the blank it breaks at belongs to neither line.
    // The twelve letters of the last word have no blank to break at, so they are cut after ten.
    EXPECT_EQ(shown, (std::vector<std::string>{"alpha beta", "gamma", "", "verylongwo", "rd"}));
    EXPECT_EQ(line_of(lines, 0), 0u);
    EXPECT_EQ(line_of(lines, 11), 1u);
    // The position after the last character belongs to the last line.
    EXPECT_EQ(line_of(lines, b.text().size()), lines.size() - 1);
    EXPECT_EQ(b.layout(0, width).size(), 3u) << "without wrapping only line ends break";
}

}  // namespace
}  // namespace vtl::platform::controls
