// The text viewer's note over small files: which lines it shows and how.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "viewers/looktext/text_note.h"
#include "viewers/note/note_window.h"

namespace {

using vtl::viewers::kNoteTextLimit;

// The note of a file's contents, read in chunks of at most chunk bytes.
std::string note_of(const std::string& contents, int chunk = 4096) {
    // The read position lives outside the lambda and moves on with each call. Once all contents
    // are handed out the callback returns 0.
    size_t at = 0;
    // Filled with 0x7f so that the check for the closing '\0' passes only if the builder wrote it;
    // a zeroed buffer would hide a missing one.
    std::string text(kNoteTextLimit + 1, '\x7f');
    int used = vtl::viewers::build_text_note(
        [&](char* buffer, int size) {
            int n = static_cast<int>(std::min<size_t>({static_cast<size_t>(size), static_cast<size_t>(chunk),
                                                       contents.size() - at}));
            std::memcpy(buffer, contents.data() + at, static_cast<size_t>(n));
            at += static_cast<size_t>(n);
            return n;
        },
        text.data());
    EXPECT_EQ(text[static_cast<size_t>(used)], '\0');
    return text.substr(0, static_cast<size_t>(used));
}

std::string numbered_lines(int count) {
    std::string s;
    for (int i = 1; i <= count; ++i) s += "line " + std::to_string(i) + "\n";
    return s;
}

TEST(TextNote, ShowsTheFirstLinesWithSomethingToShow) {
    std::string fifteen;
    // The line end goes before each line but the first, since a note has none after its last line.
    for (int i = 1; i <= 15; ++i) fifteen += (i > 1 ? "\n" : "") + ("line " + std::to_string(i));
    struct Case {
        const char* what;
        std::string contents;
        std::string note;
    };
    // The NUL case passes its length of 9, as a plain literal would end at the first NUL. NULs
    // turn into blanks, so the line holding two of them counts as blank and is dropped.
    const Case cases[] = {
        {"blank lines at the start", "\n\r\n   \t\nFirst line\nSecond\n", "First line\nSecond"},
        {"trailing blanks and CR", "one  \t\r\ntwo \n", "one\ntwo"},
        {"blank lines between", "one\n\n\ntwo\n", "one\ntwo"},
        {"leading blanks stay", "  indented\n", "  indented"},
        {"no final line end", "one\ntwo", "one\ntwo"},
        {"NUL bytes", std::string("a\0b\n\0\0\nc\n", 9), "a b\nc"},
        {"forty lines", numbered_lines(40), fifteen},
        {"empty file", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(note_of(c.contents), c.note) << c.what;
    EXPECT_EQ(note_of(numbered_lines(40), 3), fifteen) << "read in small chunks";
}

TEST(TextNote, LongLinesArriveInPiecesThatEachCountAsALine) {
    // 1023 characters fill one piece, so this line of 2500 comes out as 1023 + 1023 + 454.
    std::string a(1023, 'a'), b(1023, 'b'), c(454, 'c');
    EXPECT_EQ(note_of(a + b + c + "\nnext\n"), a + "\n" + b + "\n" + c + "\nnext");
    EXPECT_EQ(note_of(a + "\nnext\n"), a + "\nnext") << "the line end after a full piece is an empty line";

    // The most a note can hold: fifteen full pieces, under the limit.
    std::string full = note_of(std::string(20 * 1023, 'x'));
    // Of the 20 pieces 15 are kept, with 14 line ends between them: 15359 characters.
    EXPECT_EQ(full.size(), 15u * 1023u + 14u);
    EXPECT_LT(full.size(), static_cast<size_t>(kNoteTextLimit));
    EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), 14);
}

}  // namespace
