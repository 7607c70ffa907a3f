// The line replace's rewrite of a file's bytes: untouched lines byte for
// byte, edited and emptied lines, indentation, line ends, the comment
// blocks, and the refusals of numbers out of sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/line_rewrite.h"

namespace {

using vtl::core::FoundLine;
using vtl::core::RewriteOptions;

RewriteOptions commenting(bool singleLine, std::string date, std::vector<std::string> comments = {}) {
    RewriteOptions o;
    o.comment = true;
    o.singleLine = singleLine;
    o.startMark = "/*";
    o.endMark = "*/";
    o.date = std::move(date);
    o.commentLines = std::move(comments);
    o.now = 915148800;
    return o;
}

TEST(CoreLineRewrite, EditedLinesReplaceTheOldOnesAndEverythingElseStaysByteForByte) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<FoundLine> edits;
        RewriteOptions options;
        std::string expected;
    };
    const Case cases[] = {
        {"CR LF file", "one\r\ntwo\r\nthree\r\n", {{2, "TWO"}}, {}, "one\r\nTWO\r\nthree\r\n"},
        {"LF file", "one\ntwo\nthree\n", {{1, "ONE"}, {3, "THREE"}}, {}, "ONE\ntwo\nTHREE\n"},
        {"mixed ends keep their own", "a\nb\r\nc\n", {{2, "B"}}, {}, "a\nB\r\nc\n"},
        {"no final line end", "one\ntwo", {{2, "TWO"}}, {}, "one\nTWO"},
        {"untouched text written back as it was", "  x = 1;   \r\n\ty\r\n", {{1, "x = 1;"}, {2, "y"}}, {},
         "  x = 1;   \r\n\ty\r\n"},
        {"trailing blanks alone are no change", "keep   \n", {{1, "keep"}}, commenting(false, "d"), "keep   \n"},
        {"an edit keeps the indentation", "\t  old;\nz\n", {{1, "new;"}}, {}, "\t  new;\nz\n"},
        {"an edit with its own indentation sets it", "\t  old;\n", {{1, " new;"}}, {}, " new;\n"},
        {"an emptied line is removed", "a\nb\nc\n", {{2, ""}}, {}, "a\nc\n"},
        {"an emptied last line without end", "a\nb", {{2, ""}}, {}, "a\n"},
        {"a NUL in the old line", std::string("ab\0cd\n", 6), {{1, "ab"}}, {}, std::string("ab\0cd\n", 6)},
        {"multi-line comment block with date and text", "  old line;\r\nnext\r\n", {{1, "new line;"}},
         commenting(false, "1/1/99", {"why"}),
         "/*{VTL_BEGIN:915148800}\r\n\t1/1/99\r\n\twhy\r\n\told line;\r\n{VTL_END}*/\r\n  new line;\r\nnext\r\n"},
        {"multi-line comment block without date", "old\n", {{1, "new"}}, commenting(false, ""),
         "/*{VTL_BEGIN:915148800}\n\told\n{VTL_END}*/\nnew\n"},
        {"single-line comment block with date", "old\n", {{1, "new"}}, commenting(true, "d", {"c"}),
         "/*{VTL_BEGIN:915148800}\n/*\td\n/*\tc\n/*\told\n/*{VTL_END}\nnew\n"},
        {"single-line comment block without date writes the end line only", "old\n", {{1, "new"}},
         commenting(true, ""), "/*\told\n/*{VTL_END}\nnew\n"},
        {"an emptied line leaves its comment block", "a\nold\n", {{2, ""}}, commenting(false, ""),
         "a\n/*{VTL_BEGIN:915148800}\n\told\n{VTL_END}*/\n"},
        {"the comment block of a last line without end", "old", {{1, "new"}}, commenting(true, ""),
         "/*\told\r\n/*{VTL_END}\r\nnew"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out;
        ASSERT_TRUE(vtl::core::rewrite_lines(c.file, c.edits, c.options, out));
        EXPECT_EQ(out, c.expected);
    }
}

TEST(CoreLineRewrite, NumbersOutOfSequenceAreRefused) {
    struct Case {
        const char* what;
        std::vector<FoundLine> edits;
    };
    const Case cases[] = {
        {"falling", {{3, "c"}, {2, "b"}}},
        {"repeated", {{2, "b"}, {2, "B"}}},
        {"past the end", {{4, "d"}}},
        {"zero", {{0, "x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out;
        EXPECT_FALSE(vtl::core::rewrite_lines("a\nb\nc\n", c.edits, {}, out));
    }
}

}  // namespace
