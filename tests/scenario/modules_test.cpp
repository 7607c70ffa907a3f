// Programs and libraries loaded from the emulated drive.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

#include "harness/machine_fixture.h"
#include "harness/test_windows.h"

namespace vtl::test {
namespace {

using Modules = MachineTest;

// Works for any handle GetModuleFileName accepts; the tests pass module handles as well as the
// GWW_HINSTANCE word of a window.
std::string module_file_name(HINSTANCE h) {
    char buf[260];
    GetModuleFileName(h, buf, sizeof buf);
    return buf;
}

// The argument after the program name becomes the title of its window, which is how the two
// instances are told apart. WinExec only reports the start, a value above 32 meaning success, so
// the machine has to run until idle before FindWindow can see the window.
TEST_F(Modules, WinExecRunsAProgramOnATaskOfItsOwnWithThePreviousInstanceRule) {
    install_module(c_drive(), "HELLO.EXE", "C:\\APPS");
    boot();
    UINT first = WinExec("C:\\APPS\\HELLO.EXE first", SW_SHOWNORMAL);
    ASSERT_GT(first, 32u);
    host::run_until_idle();
    HWND w1 = FindWindow("HelloClass", "first");
    ASSERT_TRUE(w1);
    HTASK t1 = GetWindowTask(w1);
    EXPECT_NE(t1, host::host_task());
    // Sent from the host's side, yet the reply has to be the program's own task handle.
    EXPECT_EQ(static_cast<HTASK>(SendMessage(w1, WM_USER, 0, 0)), t1);
    EXPECT_EQ(module_file_name(GetWindowWord(w1, GWW_HINSTANCE)), "C:\\APPS\\HELLO.EXE");
    // HELLO.EXE keeps its previous instance in window word 0: 0 for the first, and the first one's
    // instance handle for the second.
    EXPECT_EQ(GetWindowWord(w1, 0), 0) << "the first instance has no previous instance";

    ASSERT_GT(WinExec("C:\\APPS\\HELLO.EXE second", SW_SHOWNORMAL), 32u);
    host::run_until_idle();
    HWND w2 = FindWindow("HelloClass", "second");
    ASSERT_TRUE(w2);
    EXPECT_NE(GetWindowTask(w2), t1);
    EXPECT_EQ(GetWindowWord(w2, 0), GetWindowWord(w1, GWW_HINSTANCE));
    EXPECT_EQ(GetModuleUsage(GetWindowWord(w1, GWW_HINSTANCE)), 2);

    // Closing one instance ends only its own task, with the program's exit code 7; the second
    // window has to survive.
    SendMessage(w1, WM_CLOSE, 0, 0);
    host::run_until_idle();
    EXPECT_FALSE(host::task_alive(t1));
    EXPECT_EQ(host::task_exit_code(t1), 7);
    EXPECT_TRUE(IsWindow(w2));
}

// "hello" has neither directory nor extension, so it has to be completed to C:\WINDOWS\HELLO.EXE.
// Result 2 means file not found, and an empty command line gives the same.
TEST_F(Modules, WinExecSearchesThePathAndReportsMissingPrograms) {
    install_module(c_drive(), "HELLO.EXE", "C:\\WINDOWS");
    boot();
    EXPECT_GT(WinExec("hello found", SW_SHOW), 32u);
    host::run_until_idle();
    EXPECT_TRUE(FindWindow("HelloClass", "found"));
    EXPECT_EQ(WinExec("C:\\NOWHERE\\NONE.EXE", SW_SHOW), 2u);
    EXPECT_EQ(WinExec("", SW_SHOW), 2u);
}

TEST_F(Modules, WinExecReportsHostDescriptorsRunningOutAsOutOfMemoryNotAsAMissingProgram) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers' runtime opens a pipe of its own to check memory, and
    // without descriptors it reports every object it checks as invalid.
    GTEST_SKIP() << "the sanitizer runtime needs host descriptors of its own";
#endif
    install_module(c_drive(), "HELLO.EXE", "C:\\APPS");
    boot();
    // The process's descriptors used up, as a machine running long with
    // many files open might.
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &was), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, which lets the process raise
    // the soft one again afterwards.
    rlimit low = was;
    low.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> held;
    for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) held.push_back(fd);
    UINT result = WinExec("C:\\APPS\\HELLO.EXE starved", SW_SHOW);
    // Descriptors and limit are given back before the result is checked, because the rest of the
    // process needs them too. Result 0 is out of memory, where 2 would blame the file.
    for (int fd : held) close(fd);
    setrlimit(RLIMIT_NOFILE, &was);
    EXPECT_EQ(result, 0u);
    EXPECT_GT(WinExec("C:\\APPS\\HELLO.EXE fed", SW_SHOW), 32u) << "with descriptors free it starts";
}

// Two loads in different case give one handle with a use count of 2. The count falls to 1 and then
// the module is gone, so each load needs its own FreeLibrary.
TEST_F(Modules, LibrariesAreSharedUseCountedAndFoundByExportNameInAnyCase) {
    install_module(c_drive(), "HOOKLIB.DLL", "C:\\WINDOWS\\SYSTEM");
    boot();
    HINSTANCE h = LoadLibrary("HOOKLIB.DLL");
    ASSERT_GT(h, 32);
    EXPECT_EQ(LoadLibrary("hooklib.dll"), h);
    EXPECT_EQ(GetModuleUsage(h), 2);
    EXPECT_EQ(GetModuleHandle("HOOKLIB"), h);
    EXPECT_EQ(module_file_name(h), "C:\\WINDOWS\\SYSTEM\\HOOKLIB.DLL");
    auto lib_main_calls = reinterpret_cast<int (*)()>(GetProcAddress(h, "HookLib_LibMainCalls"));
    ASSERT_TRUE(lib_main_calls);
    // The library counts its own LibMain calls; the second load must only raise the use count and
    // not initialise it again.
    EXPECT_EQ(lib_main_calls(), 1);
    EXPECT_EQ(GetProcAddress(h, "NoSuchExport"), nullptr);
    FreeLibrary(h);
    EXPECT_EQ(GetModuleUsage(h), 1);
    FreeLibrary(h);
    EXPECT_EQ(GetModuleHandle("HOOKLIB"), 0);
    EXPECT_EQ(LoadLibrary("MISSING.DLL"), 2);
}

TEST_F(Modules, PlatformModulesReportTheirWindowsFileNames) {
    boot();
    EXPECT_EQ(module_file_name(GetModuleHandle("USER")), "C:\\WINDOWS\\SYSTEM\\USER.EXE");
    EXPECT_EQ(module_file_name(GetModuleHandle("KRNL386.EXE")), "C:\\WINDOWS\\SYSTEM\\KRNL386.EXE");
}

}  // namespace
}  // namespace vtl::test
