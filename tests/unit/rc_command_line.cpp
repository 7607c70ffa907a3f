// The vtlrc command line: the generated source, the depfile, and what a
// failed run leaves behind.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness/machine_fixture.h"
#include "rc_support.h"

namespace {

using vtl::test::RcWorkspace;

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the command line in-process against a temporary workspace and keeps its messages in err.
class RcCommandLine : public ::testing::Test {
protected:
    int run(std::vector<std::string> args) {
        // Cleared first, so that err holds the messages of the latest run alone.
        err.str("");
        return vtl::rc::run_vtlrc(args, err);
    }

    RcWorkspace ws;
    std::ostringstream err;
};

TEST_F(RcCommandLine, WritesTheSourceAndTheDepfile) {
    // The blank in the directory name is there for the depfile, where it has to be escaped.
    ws.write("inc dir/ids.h", "#define IDB_TOOL 576\n");
    // The lengths are explicit because the content has null bytes; the parts add up to 2 + 12 + 4
    // + 8 = 26 bytes.
    ws.write("art/tool.bmp", std::string("BM", 2) + std::string(12, '\0') + std::string("\x0C\0\0\0", 4) +
                                 std::string(8, '\0'));
    std::string script = ws.write("app.rc", "#include \"ids.h\"\nIDB_TOOL BITMAP art/tool.bmp\n");
    std::string out = ws.path("out/app_res.cpp");
    std::filesystem::create_directories(ws.path("out"));
    ASSERT_EQ(run({"-I", ws.path("inc dir"), "-DUNUSED=1", "-s", "AppResources", "-d", out + ".d", "-o", out,
                   script}),
              0)
        << err.str();
    EXPECT_EQ(err.str(), "");

    std::string source = read_text(out);
    EXPECT_NE(source.find("extern \"C\" __attribute__((visibility(\"default\"))) const unsigned char AppResources[] = {"),
              std::string::npos);
    EXPECT_NE(source.find("0x56, 0x52, 0x45, 0x53,"), std::string::npos);  // "VRES"
    // Compiles the same script directly to learn the blob's size, which the generated source must
    // state.
    auto blob = ws.compile("#include \"ids.h\"\nIDB_TOOL BITMAP art/tool.bmp\n",
                           vtl::rc::CompileOptions{{ws.path("inc dir")}, {}})
                    .blob;
    EXPECT_NE(source.find("extern \"C\" __attribute__((visibility(\"default\"))) const unsigned int AppResourcesSize = " +
                          std::to_string(blob.size()) + ";"),
              std::string::npos);

    // In a make rule a bare blank would split the path into two prerequisites. One replacement is
    // enough while "inc dir" holds the path's only blank.
    std::string escaped_inc = ws.path("inc dir");
    escaped_inc.replace(escaped_inc.find(' '), 1, "\\ ");
    EXPECT_EQ(read_text(out + ".d"), out + ": \\\n  " + script + " \\\n  " + escaped_inc + "/ids.h \\\n  " +
                                         ws.path("art/tool.bmp") + "\n");
}

TEST_F(RcCommandLine, ABadScriptFailsAndLeavesNoOutput) {
    std::string script = ws.write("bad.rc", "STRINGTABLE { 1 }\n");
    std::string out = ws.path("bad_res.cpp");
    // An output left from before must go when the run fails, or a build could take it for current.
    ws.write("bad_res.cpp", "stale output of an earlier run");
    EXPECT_EQ(run({"-o", out, "-d", out + ".d", script}), 1);
    EXPECT_EQ(err.str(), script + ":1: error: expected the string, found '}'\n");
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(out + ".d"));
}

TEST_F(RcCommandLine, UsageErrors) {
    std::string script = ws.write("ok.rc", "1 RCDATA { 1 }\n");
    // Exit code 2 stands for a wrong command line, here one without an output file; code 1 stands
    // for a run that failed.
    EXPECT_EQ(run({script}), 2);
    EXPECT_NE(err.str().find("usage: vtlrc"), std::string::npos);
    EXPECT_EQ(run({"-o", ws.path("x.cpp"), "-s", "9lives", script}), 2);
    EXPECT_EQ(err.str(), "vtlrc: error: symbol '9lives' is not a C identifier\n");
    EXPECT_EQ(run({"-o", ws.path("x.cpp"), "-q", script}), 2);
    // The arguments are well formed, so a script that cannot be read counts as a failed run and
    // gives 1, not 2.
    EXPECT_EQ(run({"-o", ws.path("x.cpp"), ws.path("missing.rc")}), 1);
    EXPECT_EQ(err.str(), "vtlrc: error: cannot read '" + ws.path("missing.rc") + "'\n");
}

}  // namespace
