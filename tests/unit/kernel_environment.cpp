// The environment, the Windows directories, the version and the error mode.
#include <cstdlib>
#include <string>
#include <vector>

#include "harness/machine_fixture.h"
#include "platform/host.h"
#include "platform/win.h"

namespace {

using vtl::host::WindowsVersion;

// Unlike a fixture that boots in SetUp, this one leaves booting to the tests, because most of them
// change the configuration first.
class KernelEnvironment : public vtl::test::MachineTest {};

TEST_F(KernelEnvironment, TheDosEnvironmentIsABlockOfStrings) {
    boot([](vtl::host::MachineConfig& c) { c.environment["TEMP"] = "C:\\TEMP"; });
    std::vector<std::string> entries;
    // The strings lie one after another, each with its own terminator, and an empty string ends
    // the block. The step of length plus one lands on the next entry.
    for (LPCSTR p = GetDOSEnvironment(); *p; p += lstrlen(p) + 1) entries.push_back(p);
    EXPECT_EQ(entries, (std::vector<std::string>{"PATH=C:\\WINDOWS;C:\\WINDOWS\\SYSTEM", "TEMP=C:\\TEMP"}));
}

TEST_F(KernelEnvironment, DirectoriesComeFromTheConfiguration) {
    boot([](vtl::host::MachineConfig& c) { c.system_directory = "C:\\WINDOWS\\SYS"; });
    char buf[32];
    // Success returns the length without the terminator, 10 for "C:\WINDOWS". When the buffer is
    // too small the result includes it, hence 11 below.
    EXPECT_EQ(GetWindowsDirectory(buf, sizeof buf), 10u);
    EXPECT_STREQ(buf, "C:\\WINDOWS");
    EXPECT_EQ(GetSystemDirectory(buf, sizeof buf), 14u);
    EXPECT_STREQ(buf, "C:\\WINDOWS\\SYS");
    // Too small: as much as fits, and the size that would be needed.
    EXPECT_EQ(GetWindowsDirectory(buf, 4), 11u);
    EXPECT_STREQ(buf, "C:\\");
    // Ten bytes hold the characters but not the terminator, so this still counts as too small.
    EXPECT_EQ(GetWindowsDirectory(buf, 10), 11u);
}

struct VersionCase {
    WindowsVersion version;
    DWORD expected;
    bool nt;
};

TEST_F(KernelEnvironment, VersionAndFlagsFollowTheConfiguredWindows) {
    const VersionCase table[] = {
        {WindowsVersion::Win31, 0x05000A03, false},
        {WindowsVersion::Win95, 0x07005F03, false},
        {WindowsVersion::WinNT, 0x05000A03, true},
    };
    for (auto& t : table) {
        boot([&](vtl::host::MachineConfig& c) { c.version = t.version; });
        EXPECT_EQ(GetVersion(), t.expected);
        DWORD flags = GetWinFlags();
        EXPECT_EQ(flags & ~DWORD(WF_WINNT), DWORD(WF_PMODE | WF_CPU486 | WF_ENHANCED | WF_80x87));
        EXPECT_EQ((flags & WF_WINNT) != 0, t.nt);
        // The next row boots with another version, so this machine has to end first.
        shut_down();
    }
}

TEST_F(KernelEnvironment, SetErrorModeReturnsThePreviousMode) {
    boot();
    // A fresh machine starts with mode 0.
    EXPECT_EQ(SetErrorMode(SEM_FAILCRITICALERRORS), 0u);
    EXPECT_EQ(SetErrorMode(SEM_NOOPENFILEERRORBOX), UINT(SEM_FAILCRITICALERRORS));
    EXPECT_EQ(SetErrorMode(0), UINT(SEM_NOOPENFILEERRORBOX));
}

TEST(KernelDebug, DebugStringsReachStandardErrorOnlyWhenAsked) {
    // The variable may be set in the environment the tests run in, so it is cleared first. Setting
    // it later in the same process must take effect on the next call.
    unsetenv("VTL_DEBUGSTRINGS");
    testing::internal::CaptureStderr();
    OutputDebugString("hidden\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    setenv("VTL_DEBUGSTRINGS", "1", 1);
    testing::internal::CaptureStderr();
    OutputDebugString("shown\n");
    // Adds nothing to the output, and the test carries on after it.
    DebugBreak();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "shown\n");
    unsetenv("VTL_DEBUGSTRINGS");
}

}  // namespace
