// FindExecutable over WIN.INI, WinExec's command lines, and the shell's
// modules as programs find them.
#include <fstream>

#include "harness/machine_fixture.h"
#include "harness/shell_actions.h"
#include "harness/test_windows.h"
#include "platform/ddeml.h"
#include "platform/shell.h"
#include "platform/ver.h"

namespace vtl::test {
namespace {

// SetUp puts the programs and documents on the drive before the machine boots and writes the
// associations once it runs. Each extension stands for one way a lookup can go, and the tests rely
// on that mix.
class ShellExec : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        install_module(c_drive(), "SHTOOL.EXE", "C:\\APPS");
        install_module(c_drive(), "HELLO.EXE", "C:\\WINDOWS");
        std::filesystem::create_directories(host_path("DOCS"));
        // Only names and extensions matter here, not the contents. X.GONE has to exist, so that
        // its failure comes from the missing program and not from the document.
        for (const char* f : {"DOCS/README.TXT", "DOCS/NOTES.DOC", "DOCS/DATA.XYZ", "DOCS/NOEXT", "DOCS/X.GONE"})
            std::ofstream(host_path(f)) << "text";
        boot();
        set_association("txt", "shtool.exe");  // not on the PATH: found through [programs]
        set_association("doc", "hello.exe");   // in the Windows directory
        set_association("gone", "missing.exe");
        WriteProfileString("programs", "shtool.exe", "C:\\APPS\\SHTOOL.EXE");
    }
};

TEST_F(ShellExec, FindExecutableAnswersAsWindowsDoes) {
    struct Case {
        const char* file;
        const char* directory;
        UINT result;  // 33 stands for any success
        const char* program;
    } cases[] = {
        {"C:\\DOCS\\README.TXT", ".", 33, "C:\\APPS\\SHTOOL.EXE"},
        {"README.TXT", "C:\\DOCS", 33, "C:\\APPS\\SHTOOL.EXE"},
        {"c:\\docs\\notes.doc", nullptr, 33, "C:\\WINDOWS\\HELLO.EXE"},
        {"C:\\APPS\\SHTOOL.EXE", ".", 33, "C:\\APPS\\SHTOOL.EXE"},
        {"C:\\DOCS\\DATA.XYZ", ".", SE_ERR_NOASSOC, ""},
        {"C:\\DOCS\\NOEXT", ".", SE_ERR_NOASSOC, ""},
        {"C:\\DOCS\\X.GONE", ".", 2, ""},
        {"C:\\DOCS\\MISSING.TXT", ".", 2, ""},
        {"C:\\NODIR\\A.TXT", ".", 3, ""},
    };
    for (const auto& c : cases) {
        // The buffer starts with junk so that the comparison below also shows that a failed call
        // empties it.
        char result[260] = "junk";
        UINT r = FindExecutable(c.file, c.directory, result);
        // Results above 32 mean success and their exact value is left open; those up to 32 are
        // error codes and have to match, such as 2 for a file not found and 3 for a path not
        // found.
        if (c.result > 32) {
            EXPECT_GT(r, 32u) << c.file;
        } else {
            EXPECT_EQ(r, c.result) << c.file;
        }
        EXPECT_STREQ(result, c.program) << c.file;
    }
}

TEST_F(ShellExec, WinExecRunsADocumentsProgramAndKeepsQuotedNamesTogether) {
    char program[260];
    ASSERT_GT(FindExecutable("C:\\DOCS\\README.TXT", ".", program), 32u);
    std::string doc_line = std::string(program) + " C:\\DOCS\\README.TXT";
    // The title is what follows the program's name on the line: its quotes stay, the spaces before
    // it go, and a semicolon is plain text. The last line also leaves out the .EXE and starts with
    // spaces.
    struct Case {
        std::string line;
        const char* title;
    } cases[] = {
        {doc_line, "C:\\DOCS\\README.TXT"},
        {"\"C:\\APPS\\SHTOOL.EXE\" \"C:\\MY DOCS\\A B.TXT\"", "\"C:\\MY DOCS\\A B.TXT\""},
        {"  C:\\APPS\\SHTOOL   ; del C:\\*.*", "; del C:\\*.*"},
    };
    for (const auto& c : cases) {
        EXPECT_GT(WinExec(c.line.c_str(), SW_SHOW), 32u) << c.line;
        host::run_until_idle();
        EXPECT_TRUE(FindWindow("ShToolClass", c.title)) << c.line;
    }
    // WinExec does not consult the associations: the document is opened as a program itself and
    // gives 11, the code for an invalid executable.
    EXPECT_EQ(WinExec("C:\\DOCS\\README.TXT", SW_SHOW), 11u) << "a document is not a program";
    // Inside the quotes the semicolon belongs to the file name, so no such file is found.
    EXPECT_EQ(WinExec("\"C:\\APPS\\SHTOOL.EXE;X\"", SW_SHOW), 2u);
    // The log holds each line as it was passed, leading spaces included, in the order of the
    // calls, and the two that failed are in it as well.
    std::vector<std::string> expected;
    for (const auto& c : cases) expected.push_back(c.line);
    expected.push_back("C:\\DOCS\\README.TXT");
    expected.push_back("\"C:\\APPS\\SHTOOL.EXE;X\"");
    EXPECT_EQ(exec_commands(), expected);
}

TEST_F(ShellExec, ShellModulesCarryTheirFileNamesAndExports) {
    struct Case {
        const char* module;
        const char* path;
        const char* export_name;
        FARPROC address;
    } cases[] = {
        {"SHELL", "C:\\WINDOWS\\SYSTEM\\SHELL.DLL", "DragQueryFile", reinterpret_cast<FARPROC>(&DragQueryFile)},
        {"DDEML", "C:\\WINDOWS\\SYSTEM\\DDEML.DLL", "DdeClientTransaction",
         reinterpret_cast<FARPROC>(&DdeClientTransaction)},
        {"VER", "C:\\WINDOWS\\SYSTEM\\VER.DLL", "verinstallfile", reinterpret_cast<FARPROC>(&VerInstallFile)},
        {"USER", "C:\\WINDOWS\\SYSTEM\\USER.EXE", "WinHelp", reinterpret_cast<FARPROC>(&WinHelp)},
        {"WINHELP", "C:\\WINDOWS\\WINHELP.EXE", "WinMain", reinterpret_cast<FARPROC>(&host::help_program_main)},
    };
    // The modules are found by name with no load before. The lower-case verinstallfile shows that
    // export names match without regard to case, and LoadLibrary with the full path has to give
    // the handle already in use, not a second copy.
    for (const auto& c : cases) {
        HMODULE h = GetModuleHandle(c.module);
        ASSERT_TRUE(h) << c.module;
        char path[260];
        GetModuleFileName(h, path, sizeof path);
        EXPECT_STREQ(path, c.path);
        EXPECT_EQ(GetProcAddress(h, c.export_name), c.address) << c.export_name;
        EXPECT_EQ(LoadLibrary(c.path), h);
    }
}

}  // namespace
}  // namespace vtl::test
