// The script language of the desktop program, line by line as a tester
// writes it: each script with the exit code and the first message it
// gives. Mistakes are found before the machine boots.
#include "desktop_fixture.h"

namespace vtl::test {
namespace {

struct ScriptCase {
    const char* script;
    int code;
    const char* message;  // part of what is printed; "" for none to look for
    bool before_boot = false;  // the mistake is found before the machine boots
};

const ScriptCase kCases[] = {
    // Checked before the machine boots, with the file and line.
    {"wait 10\nfrobnicate 1 2\n", 1, "script.txt:2: unknown command \"frobnicate\"", true},
    {"wait ten\n", 1, "script.txt:1: wait: \"ten\" is not a number of milliseconds", true},
    {"click 10\n", 1, "script.txt:1: click needs X and Y", true},
    {"move 10 -4\n", 1, "script.txt:1: move: \"-4\" is not a coordinate", true},
    {"click 9999 9999\n", 1, "script.txt:1: the point 9999 9999 is off the screen (640 x 480)", true},
    {"click 1 2 3\n", 1, "click takes X and Y; \"3\" is one too many", true},
    {"key Hyper+Q\n", 1, "script.txt:1: key: unknown key \"Hyper+Q\"", true},
    {"screenshot\n", 1, "script.txt:1: screenshot needs a file", true},
    {"menu Program Manager\n", 1, "menu needs WINDOW TITLE | Item>Item", true},
    {"assert\n", 1, "script.txt:1: assert needs a text", true},
    {"type \xC4\x81\n", 1, "script.txt:1: type: '\xC4\x81' (U+0101) is no character of Windows 1252", true},
    {"type \xFF\n", 1, "script.txt:1: type: the text is not UTF-8 (byte 1)", true},
    // Starting programs.
    {"start NOSUCH.EXE\n", 1, "script.txt:1: cannot start NOSUCH.EXE: no such program"},
    {"start C:\\VTL\\VTLLIB.DLL\n", 1, "cannot start C:\\VTL\\VTLLIB.DLL: not a Windows program"},
    // What windows show: part of a text, with case, '&' marks as shown.
    {"assert Old File\n", 0, ""},  // an item of Program Manager's Main group
    {"assert old file\n", 1, "script.txt:1: no window shows \"old file\""},
    {"assert-not Old File\n", 1, "script.txt:1: a window shows \"Old File\""},
    {"start C:\\WINDOWS\\EDITOR.EXE\ntype x\nkey Alt+F4\nassert save the changes?\nassert Yes\nassert-not &Yes\n"
     "key N\nassert-not save the changes\nassert-not Editor - (Untitled)\n",
     0, ""},
    {"wait-for Nothing Like This 300\n", 1, "script.txt:1: no window shows \"Nothing Like This\" after 300 ms"},
    // Typed as Windows does, Alt and the code on the numeric keypad where
    // the keyboard has no key.
    {"start C:\\WINDOWS\\EDITOR.EXE\ntype d\xC3\xA9j\xC3\xA0 vu \xE2\x80\x9Cok\xE2\x80\x9D\n"
     "assert d\xC3\xA9j\xC3\xA0 vu \xE2\x80\x9Cok\xE2\x80\x9D\nkey Alt+F4\nkey N\n",
     0, ""},
};

void PrintTo(const ScriptCase& test, std::ostream* out) { *out << '"' << test.script << '"'; }

// Each script is a test of its own, so that the slow ones (those that boot
// the machine) run side by side and none waits for the others.
class Scripts : public DefaultMachine, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(Scripts, GiveTheirExitCodeAndFirstMessage) {
    const ScriptCase& test = GetParam();
    // A machine that boots is laid out first, with its first-start warning
    // answered, so that the script meets the desktop a person knows.
    if (!test.before_boot) {
        ASSERT_EQ(run(std::string(kAnswerAgeWarning) + "quit\n"), 0) << output_;
    }
    EXPECT_EQ(run(test.script), test.code) << output_;
    if (*test.message) {
        EXPECT_TRUE(printed(test.message)) << output_;
    }
    if (test.before_boot) {
        EXPECT_FALSE(printed("booted")) << output_;
    }
}

INSTANTIATE_TEST_SUITE_P(DefaultMachine, Scripts, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(DefaultMachine, AScreenshotsRelativePathIsTakenFromTheCurrentDirectory) {
    ASSERT_EQ(run(std::string(kAnswerAgeWarning) + "quit\n"), 0) << output_;
    EXPECT_EQ(run("screenshot shots/relative.png\n"), 0) << output_;
    EXPECT_TRUE(fs::exists(data_.path() / "shots" / "relative.png"));
}

}  // namespace
}  // namespace vtl::test
