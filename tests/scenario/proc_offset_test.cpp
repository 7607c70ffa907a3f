// GetProcOffset: the 16-bit value that stands for a procedure's place in
// its module, the same in every run, and 0 for what is no module's.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "harness/machine_fixture.h"
#include "harness/user_actions.h"

extern char** environ;

namespace vtl::test {
namespace {

using ProcOffsets = MachineTest;

constexpr const char* kOutputVariable = "VTL_PROC_OFFSET_OUT";

BOOL CALLBACK test_dialog_proc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Runs this test binary again with one test, and the variable set to a file
// where that run leaves what it found; the file's text, or "" on failure.
std::string run_again(const std::string& test_name, const std::filesystem::path& output) {
    std::string filter = "--gtest_filter=" + test_name;
    std::string assignment = std::string(kOutputVariable) + "=" + output.string();
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(assignment.data());
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* args[] = {self, filter.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, args, env.data()) != 0) return "";
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
    std::ifstream in(output);
    std::string text;
    std::getline(in, text);
    return text;
}

TEST_F(ProcOffsets, AProgramsDialogProcedureHasTheSameOffsetInEveryRunAndForeignOnesHaveNone) {
    install_module(c_drive(), "DLGAPP.EXE", "C:\\APPS");
    boot();
    ASSERT_GT(WinExec("C:\\APPS\\DLGAPP.EXE", SW_SHOWNORMAL), 32u);
    host::run_until_idle();
    HWND app = FindWindow("DlgAppClass", nullptr);
    ASSERT_TRUE(app);
    ASSERT_TRUE(choose_menu_item(app, "File>Copy..."));
    HWND dialog = GetActiveWindow();
    ASSERT_NE(dialog, app);
    auto dialog_proc = reinterpret_cast<FARPROC>(GetWindowLong(dialog, DWL_DLGPROC));
    WORD offset = GetProcOffset(dialog_proc);
    EXPECT_NE(offset, 0);
    EXPECT_NE(offset, 0xFFFF);
    WORD window_offset = GetProcOffset(reinterpret_cast<FARPROC>(GetWindowLong(app, GWL_WNDPROC)));
    EXPECT_NE(window_offset, 0);
    EXPECT_NE(window_offset, offset) << "another procedure of the same module";
    press_key(VK_ESCAPE);

    if (const char* out = std::getenv(kOutputVariable)) {
        std::ofstream(out) << offset << "\n";
        return;
    }
    // Procedures of no module loaded from a drive: the platform's own, the
    // host's, and none.
    EXPECT_EQ(GetProcOffset(reinterpret_cast<FARPROC>(&DefWindowProc)), 0);
    EXPECT_EQ(GetProcOffset(reinterpret_cast<FARPROC>(GetWindowLong(GetDesktopWindow(), GWL_WNDPROC))), 0);
    EXPECT_EQ(GetProcOffset(reinterpret_cast<FARPROC>(&test_dialog_proc)), 0);
    EXPECT_EQ(GetProcOffset(nullptr), 0);
    // Another process, with its own boot and the module at another address.
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string again = run_again(std::string(info->test_suite_name()) + "." + info->name(), c_drive() / "offset.txt");
    EXPECT_EQ(again, std::to_string(offset));
}

}  // namespace
}  // namespace vtl::test
