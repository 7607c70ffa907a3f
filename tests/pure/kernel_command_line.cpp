// How WinExec takes a command line apart, and how programs split their
// arguments.
#include <gtest/gtest.h>

#include "kernel/command_line.h"

namespace vtl::platform {
namespace {

// Checks the two steps of taking a command line apart: first the program is split from its tail,
// then the tail is split into arguments. The first step leaves quotes and trailing blanks in the
// tail as they are, since the second one needs the quotes.
struct SplitCase {
    const char* line;
    bool ok;
    const char* program;
    const char* tail;
};

TEST(ShellCommandLine, SplitsTheProgramFromItsArgumentsWithQuotesHonoured) {
    // A closing quote ends the program name even without a blank after it, so B starts the tail.
    // An empty quoted name fails, yet the tail is still filled in.
    const SplitCase cases[] = {
        {"NOTEPAD.EXE", true, "NOTEPAD.EXE", ""},
        {"  notepad  readme.txt  ", true, "notepad", "readme.txt  "},
        {"\tHELLO\targs", true, "HELLO", "args"},
        {"\"C:\\MY APPS\\HELLO.EXE\" first second", true, "C:\\MY APPS\\HELLO.EXE", "first second"},
        {"HELLO.EXE \"C:\\MY DOCS\\A B.TXT\"", true, "HELLO.EXE", "\"C:\\MY DOCS\\A B.TXT\""},
        {"\"C:\\UNCLOSED NAME", true, "C:\\UNCLOSED NAME", ""},
        {"\"C:\\A\"B rest", true, "C:\\A", "B rest"},
        {"", false, "", ""},
        {"   ", false, "", ""},
        {"\"\" args", false, "", "args"},
    };
    for (const auto& c : cases) {
        CommandLine out;
        EXPECT_EQ(split_command_line(c.line, out), c.ok) << c.line;
        EXPECT_EQ(out.program, c.program) << c.line;
        EXPECT_EQ(out.tail, c.tail) << c.line;
    }
}

TEST(ShellCommandLine, ArgumentsKeepQuotedBlanksTogether) {
    // Quotes may open inside an argument: d"e f"g becomes "de fg". An empty pair counts as an
    // argument of its own.
    EXPECT_EQ(split_arguments("  a  \"b c\" d\"e f\"g \"\" "), (std::vector<std::string>{"a", "b c", "de fg", ""}));
    EXPECT_EQ(split_arguments("\"unclosed rest"), (std::vector<std::string>{"unclosed rest"}));
    EXPECT_TRUE(split_arguments(" \t ").empty());
}

}  // namespace
}  // namespace vtl::platform
