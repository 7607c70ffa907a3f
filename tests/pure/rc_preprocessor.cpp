// vtlrc's preprocessor and expressions: macros, conditionals, includes,
// headers full of C++ declarations, comments, and the integer expressions
// of resource statements.
#include "platform/win.h"
#include "pure/rc_tables.h"

namespace {

using vtl::test::bytes;
using vtl::test::LoadedResources;
using vtl::test::RcWorkspace;

// Tests the preprocessor and the expression evaluator through what they leave in compiled
// resources. Expression tests put values into an RCDATA statement with rcdata and compare bytes,
// and conditional tests let string1 tell which branch survived. Cases that must fail compare the
// full error text, including the file and line it reports. Headers and included scripts are
// written to the shared workspace first, because the compile looks them up there.
class RcPreprocessor : public ::testing::Test {
protected:
    // The WORDs (or DWORDs) of "1 RCDATA { values }" after the prologue.
    std::vector<std::uint8_t> rcdata(const std::string& prologue, const std::string& values,
                                     vtl::rc::CompileOptions options = {}) {
        // The line break after the prologue is needed because a directive runs to the end of its
        // line and would otherwise take in the statement.
        LoadedResources r(ws.compile(prologue + "\n1 RCDATA { " + values + " }\n", options).blob);
        return r.data(RT_RCDATA, MAKEINTRESOURCE(1));
    }
    // The text of string 1.
    std::string string1(const std::string& script) {
        LoadedResources r(ws.compile(script).blob);
        auto block = r.data(RT_STRING, MAKEINTRESOURCE(1));
        // The block starts with the length of string 0, which these scripts never define, so byte
        // 1 is the length of string 1 and its text starts at 2. A shorter block gives an empty
        // string.
        if (block.size() < 2) return "";
        return std::string(block.begin() + 2, block.begin() + 2 + block[1]);
    }

    // Each test gets a new fixture and with it a workspace object of its own.
    RcWorkspace ws;
};

TEST_F(RcPreprocessor, ExpressionsFollowCPrecedenceAndNotClearsBits) {
    struct Case {
        const char* expression;
        std::vector<std::uint8_t> stored;
    };
    // Three rows differ from C: 010 is decimal ten, NOT clears bits from the rest of the
    // expression whichever side it stands on, and a value without L is cut to its low word, so
    // 0x12345678 stores 0x5678. One operand with L makes the whole result a double word.
    const Case cases[] = {
        {"1 + 2 * 3", bytes({7, 0})},
        {"(1 + 2) * 3", bytes({9, 0})},
        {"10 - 2 - 3", bytes({5, 0})},
        {"7 / 2", bytes({3, 0})},
        {"7 % 4", bytes({3, 0})},
        {"-1", bytes({0xFF, 0xFF})},
        {"~0 & 0xFF", bytes({0xFF, 0})},
        {"1 | 2 & 3", bytes({3, 0})},
        {"6 & 3 + 1", bytes({4, 0})},
        {"0x10 | 3", bytes({0x13, 0})},
        {"010", bytes({10, 0})},
        {"0xF0 | NOT 0x30", bytes({0xC0, 0})},
        {"NOT 1 | 6", bytes({6, 0})},
        {"0x12345678", bytes({0x78, 0x56})},
        {"0x12345678L", bytes({0x78, 0x56, 0x34, 0x12})},
        {"1L + 1", bytes({2, 0, 0, 0})},
        {"2u", bytes({2, 0})},
        {"TWICE + ONE", bytes({3, 0})},
        {"WIDE", bytes({0, 0, 0, 0x80})},
    };
    for (const auto& c : cases) {
        // TWICE uses ONE, so macros must expand inside macros, and the L of WIDE has to survive
        // the expansion.
        EXPECT_EQ(rcdata("#define ONE 1\n#define TWICE (ONE + ONE)\n#define WIDE 0x80000000L", c.expression),
                  c.stored)
            << c.expression;
    }
}

TEST_F(RcPreprocessor, ConditionalsChooseTheLinesThatCount) {
    struct Case {
        const char* condition;
        bool taken;
    };
    // An undefined name counts as 0 in #if, and RC_INVOKED counts as true although the script
    // doesn't define it. With A as 2, A << 2 is 8 and passes the test against 7.
    const Case cases[] = {
        {"#if 1", true},
        {"#if 0", false},
        {"#ifdef A", true},
        {"#ifndef A", false},
        {"#ifdef MISSING", false},
        {"#if defined(A) && !defined MISSING", true},
        {"#if A == 2 && (A << 2) > 7", true},
        {"#if MISSING", false},
        {"#if A > 1 ? 0 : 1", false},
        {"#if RC_INVOKED", true},
    };
    for (const auto& c : cases) {
        // Both branches define string 1, so a wrong choice shows up as the other word and not as a
        // missing resource.
        std::string script = std::string("#define A 2\n") + c.condition +
                             "\nSTRINGTABLE { 1 \"yes\" }\n#else\nSTRINGTABLE { 1 \"no\" }\n#endif\n";
        EXPECT_EQ(string1(script), c.taken ? "yes" : "no") << c.condition;
    }
    // #elif chains, nesting, and skipped text that would not even parse.
    EXPECT_EQ(string1(R"(
#define LEVEL 3
#if LEVEL == 1
STRINGTABLE { 1 "one" }
#elif LEVEL == 3
#  if 0
#    bogus directive
     this is not a resource statement
#  else
STRINGTABLE { 1 "three" }
#  endif
#elif LEVEL == 3
STRINGTABLE { 1 "again" }
#else
STRINGTABLE { 1 "other" }
#endif
)"),
              "three");
}

TEST_F(RcPreprocessor, DefinitionsFromTheCommandLineAndUndef) {
    vtl::rc::CompileOptions options;
    options.defines = {"SIZE=0x20", "FLAG"};
    // SIZE gives 0x20, and FLAG, defined without a value, lets the prologue define EXTRA as 1, so
    // the sum is 0x21.
    EXPECT_EQ(rcdata("#ifdef FLAG\n#define EXTRA 1\n#endif", "SIZE + EXTRA", options), bytes({0x21, 0}));
    EXPECT_EQ(string1("#define X 1\n#undef X\n#ifdef X\nSTRINGTABLE { 1 \"defined\" }\n#else\n"
                      "STRINGTABLE { 1 \"undefined\" }\n#endif\n"),
              "undefined");
}

TEST_F(RcPreprocessor, HeadersContributeOnlyTheirPreprocessorLines) {
    // The strings hold comment marks and the comment holds a #define, so the reader has to keep
    // strings and comments apart even in lines it otherwise ignores.
    ws.write("include/app.h", R"(// A header shared with the C++ code.
#pragma once
#include <cstdint>
#include "ids.h"

struct Settings {
    int width = 3;  // "not a string table"
    const char* text = "/* not a comment";
};
template <typename T> constexpr T twice(T v) { return v + v; }
#define IDS_TITLE (IDS_BASE + 1)
#define APP_MAGIC static_cast<int>(twice(21))
#define APP_LIMIT(n) ((n) * 2)
/* A comment with #define IDS_HIDDEN 9
   over two lines */
#define MULTI_LINE 1 + \
                   2
STRINGTABLE { 99 "this line is ignored in a header" }
)");
    ws.write("include/ids.h", "#define IDS_BASE 100\n");
    vtl::rc::CompileOptions options;
    // Both the quoted and the bracketed #include of app.h in the script must be found through this
    // directory.
    options.include_dirs = {ws.path("include")};
    auto result = ws.compile(R"(
#include "app.h"
#include <app.h>
#ifdef IDS_HIDDEN
#error the comment was read
#endif
STRINGTABLE { IDS_TITLE, "Vantrel" }
2 RCDATA { MULTI_LINE }
)",
                             options);
    LoadedResources r(result.blob);
    // IDS_TITLE expands to 100 + 1. String 101 belongs to the block for ids 96 to 111, where it
    // has index 5.
    auto block = r.data(RT_STRING, MAKEINTRESOURCE(vtl::resfmt::string_block_id(101)));
    ASSERT_GT(block.size(), 6u);
    // The five strings before it are empty and take one byte each, so byte 5 is the length of
    // "Vantrel".
    EXPECT_EQ(block[5], 7);
    EXPECT_EQ(block[3], 0);  // string 99 of the header's STRINGTABLE line
    // The backslash joins the two lines of the macro, so 1 + 2 is stored.
    EXPECT_EQ(r.data(RT_RCDATA, MAKEINTRESOURCE(2)), bytes({3, 0}));

    // The macros that are not integer expressions fail only where used.
    EXPECT_EQ(ws.error_of("#include \"app.h\"\n1 RCDATA { APP_MAGIC }\n", options),
              ws.path("test.rc") + ":2: error: 'static_cast' is not defined (in the expansion of macro 'APP_MAGIC')");
    EXPECT_EQ(ws.error_of("#include \"app.h\"\n1 RCDATA { APP_LIMIT(2) }\n", options),
              ws.path("test.rc") +
                  ":2: error: macro 'APP_LIMIT' takes arguments, which resource scripts do not support");
}

TEST_F(RcPreprocessor, ThePlatformHeadersServeScripts) {
    LoadedResources r(ws.compile(R"(
#include "platform/win.h"
#include "platform/win/dialog.h"
#include "platform/win/controls.h"
#include "platform/win/menus.h"
1 RCDATA { WS_OVERLAPPEDWINDOW, DS_MODALFRAME | DS_SETFONT, LBS_STANDARD, EM_GETSEL, LB_ADDSTRING, IDCANCEL, MF_HELP }
)").blob);
    // The sizes matter as much as the values: constants with an L suffix take four bytes, such as
    // 0x00CF0000 for the first, and the others take two, so a changed suffix in a header would
    // shift everything after it.
    EXPECT_EQ(r.data(RT_RCDATA, MAKEINTRESOURCE(1)),
              bytes({0x00, 0x00, 0xCF, 0x00,   // WS_OVERLAPPEDWINDOW
                     0xC0, 0x00, 0x00, 0x00,   // DS_ values carry L
                     0x03, 0x00, 0xA0, 0x00,   // LBS_STANDARD
                     0x00, 0x04, 0x01, 0x04,   // EM_GETSEL, LB_ADDSTRING
                     0x02, 0x00, 0x00, 0x40}));  // IDCANCEL, MF_HELP
}

TEST_F(RcPreprocessor, IncludedScriptsAndPragmaOnce) {
    ws.write("part.rc", "#pragma once\nSTRINGTABLE { 1 \"from part\" }\n");
    EXPECT_EQ(string1("#include \"part.rc\"\n#include \"part.rc\"\n"), "from part");
}

TEST_F(RcPreprocessor, CommentsKeepLineNumbers) {
    EXPECT_EQ(ws.error_of("// one\n/* two\n   three */ STRINGTABLE { 1 \"x\" } /* four */\n"
                          "STRINGTABLE { 1 \"again\" }\n"),
              ws.path("test.rc") + ":4: error: string 1 is already defined at " + ws.path("test.rc") + ":3");
}

}  // namespace
