// Bad resource scripts: the first error is reported as "file:line: error:
// text", and the command line then fails without writing output.
#include <fstream>
#include <sstream>

#include "harness/machine_fixture.h"
#include "rc_support.h"

namespace {

using vtl::test::RcWorkspace;

// Every test gets a workspace of its own, so files written by one cannot satisfy an include in
// another.
class RcErrors : public ::testing::Test {
protected:
    RcWorkspace ws;
};

TEST_F(RcErrors, MessagesNameTheFileTheLineAndTheFault) {
    // One bad script with the line and text of its error. A "{}" in the message stands for the
    // script's path, which is not known until the workspace exists.
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n", 4, "string 1 is already defined at {}:3"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  SLIDER \"x\", 1, 0, 0, 1, 1\nEND\n", 3, "unknown control statement 'SLIDER'"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", IDC_MISSING, 0, 0, 1, 1\nEND\n", 3,
         "'IDC_MISSING' is not defined"},
        {"1 DIALOG 0, 0, 10\n", 1, "expected ',' before the height, found the end of the file"},
        {"1 DIALOG 0, 0, 10, 10\nSTYLE 0\nTITLE \"x\"\nBEGIN\nEND\n", 3,
         "expected BEGIN or a dialog statement (STYLE, CAPTION, FONT, CLASS, MENU), found 'TITLE'"},
        {"1 MENU\nBEGIN\n  POPUP \"x\"\n  BEGIN\n  END\nEND\n", 3, "popup has no items"},
        {"1 MENU\nBEGIN\n  MENUITEM \"x\", 1 BOLD\nEND\n", 3,
         "expected MENUITEM, POPUP or END, found 'BOLD'"},
        {"1 MENU\nBEGIN\n  MENUITEM \"x\", 1,, GRAYED\nEND\n", 3,
         "expected a menu item option (GRAYED, INACTIVE, CHECKED, MENUBARBREAK, MENUBREAK, HELP), found ','"},
        {"STRINGTABLE\nBEGIN\n  1 \"unterminated\nEND\n", 3, "missing closing quote"},
        {"\n/* open comment\n", 2, "unterminated /* comment"},
        {"#include \"nothere.h\"\n", 1, "cannot find include file 'nothere.h'"},
        {"1 BITMAP \"missing.bmp\"\n", 1, "cannot find file 'missing.bmp'"},
        {"1 RCDATA { 1 / 0 }\n", 1, "division by zero"},
        {"#if 1\n", 1, "#if without #endif"},
        {"#endif\n", 1, "#endif without #if"},
        {"#if 1\n#else\n#elif 1\n#endif\n", 3, "#elif after #else"},
        {"#error stop here\n", 1, "#error stop here"},
        {"#frobnicate\n", 1, "unknown preprocessor directive '#frobnicate'"},
        {"1 MENUEX { }\n", 1, "MENUEX resources are not supported in Windows 3.1 resource scripts"},
        {"1 ACCELERATORS\n{\n}\n", 1, "accelerator table has no entries"},
        {"1 ACCELERATORS { \"ab\", 1 }\n", 1, "an accelerator event is one character, or '^' and a letter"},
        {"1 ACCELERATORS { \"^1\", 1 }\n", 1, "'^' must be followed by a letter"},
        {"1 ACCELERATORS { \"^C\", 1, VIRTKEY }\n", 1, "a control character ('^') cannot be a VIRTKEY event"},
        {"1 ACCELERATORS { \"a\", 1, SHIFT }\n", 1, "SHIFT and CONTROL apply to VIRTKEY accelerators only"},
        {"1 ACCELERATORS { 65, 1, VIRTKEY, ASCII }\n", 1, "an accelerator is either VIRTKEY or ASCII"},
        {"1 ACCELERATORS { 65, 1, BOLD }\n", 1,
         "expected an accelerator option (VIRTKEY, ASCII, NOINVERT, ALT, SHIFT, CONTROL), found 'BOLD'"},
        {"1 ACCELERATORS { 65 1 }\n", 1, "expected ',' before the command id, found '1'"},
        {"DIALOG 0, 0, 1, 1\n", 1, "DIALOG needs a resource name before it"},
        {"LANGUAGE 9, 1\n", 1, "LANGUAGE statements are not supported in Windows 3.1 resource scripts"},
        {"0 RCDATA { 1 }\n", 1, "resource id 0 is out of range (1 to 65535)"},
        {"1 RCDATA { 1 }\n\n1 RCDATA { 2 }\n", 3, "RCDATA 1 is already defined at {}:1"},
        {"STRINGTABLE { 1 \"\xE4\xB8\xAD\" }\n", 1, "character U+4E2D has no code in the ANSI character set"},
        {"STRINGTABLE { 70000 \"x\" }\n", 1, "string id 70000 is out of range (0 to 65535)"},
        {"#define BIG 0x99999999999999999999\n1 RCDATA { BIG }\n", 2,
         "bad number '0x99999999999999999999' (in the expansion of macro 'BIG')"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"x\", 1, 0, 0, 1, 1, 0, 0\nEND\n", 3,
         "extended styles are not supported in Windows 3.1 dialogs"},
        {"1 RCDATA { 1 2 \n", 1, "expected a number, a string or END, found the end of the file"},
        {"#define S 1 & NOT 2\n1 RCDATA { S }\n", 2,
         "NOT may only start a term of a '|' expression (in the expansion of macro 'S')"},
    };
    for (const auto& c : cases) {
        // Must be the name that RcWorkspace::compile gives the script, since the path is part of
        // the expected text.
        std::string file = ws.path("test.rc");
        std::string message = c.message;
        // Replaces the first placeholder; a message without one is used unchanged.
        if (auto at = message.find("{}"); at != std::string::npos) message.replace(at, 2, file);
        // The whole text is compared, so a change of wording in the compiler needs the same change
        // in the table. The script is printed on failure to show which case it was.
        EXPECT_EQ(ws.error_of(c.script), file + ":" + std::to_string(c.line) + ": error: " + message) << c.script;
    }
}

TEST_F(RcErrors, ErrorsInIncludedFilesNameThatFile) {
    std::string part = ws.write("parts/dialogs.rc", "\n\n1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT 5\nEND\n");
    EXPECT_EQ(ws.error_of("#include \"parts/dialogs.rc\"\n"),
              part + ":5: error: expected the control's text, found '5'");
    std::string header = ws.write("bad.h", "int x;\n#if\n");
    EXPECT_EQ(ws.error_of("#include \"bad.h\"\n"), header + ":2: error: #if needs an expression");
}

TEST_F(RcErrors, BadFilesAreRejected) {
    ws.write("text.bmp", "this is not a bitmap at all");
    // The length 6 is needed because the text starts with a null; without it the string would be
    // empty. With the padding the file has 22 bytes.
    ws.write("icon.cur", std::string("\0\0\x02\0\x01\0", 6) + std::string(16, '\0'));
    // The position is that of the statement in the script, and the message carries the full path
    // of the file it refused.
    EXPECT_EQ(ws.error_of("1 BITMAP text.bmp\n"), ws.path("test.rc") + ":1: error: '" + ws.path("text.bmp") +
                                                      "' is not a BMP file");
    EXPECT_EQ(ws.error_of("1 ICON icon.cur\n"), ws.path("test.rc") + ":1: error: '" + ws.path("icon.cur") +
                                                    "' is not an icon (.ICO) file");
}

}  // namespace
