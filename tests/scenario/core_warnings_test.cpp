// The warnings of start-up: a run that did not end orderly, a change of
// Windows version between starts, the age of the version, and the warning
// of a long name that could not be given. Their check boxes edit the
// global settings for later starts. A damaged database is told after the
// crash check.
#include <filesystem>

#include "scenario/core_fixture.h"
#include "support/events.h"

namespace vtl::test {
namespace {

using CoreWarnings = CoreTest;

// Noon of the day, machine time.
long long noon(int days_after_1999_10_31) { return 941371200LL + 86400LL * days_after_1999_10_31; }

TEST_F(CoreWarnings, ARunWithoutShutdownIsReportedAtTheNextStartWhileCrashDetectIsOn) {
    boot_core();
    ASSERT_EQ(init(), 1);
    reboot();  // the core is never told

    post_init();
    ASSERT_EQ(warning_id(), 6012);
    EXPECT_EQ(check_state(GetDlgItem(warning(), 8015)), 1) << "filled from the settings";
    click(GetDlgItem(warning(), 8015));
    press(IDCANCEL);
    ASSERT_EQ(init_result(), 1);
    EXPECT_EQ(read_record("System Config")->find(8015, 0)->word(), 0u) << "the box was written back";

    reboot();  // again without shutdown, but no longer checked for
    EXPECT_EQ(init(), 1);
    EXPECT_EQ(uninit(), 1);
    reboot();
    EXPECT_EQ(init(), 1) << "nothing after an orderly shutdown either";
}

TEST_F(CoreWarnings, AChangeOfWindowsVersionIsToldOnceAndNeverAtTheFirstStart) {
    auto windows = [](host::WindowsVersion v) { return [v](host::MachineConfig& c) { c.version = v; }; };
    boot_core(windows(host::WindowsVersion::Win95));
    EXPECT_EQ(init(), 1) << "first start: no version stored yet";
    EXPECT_EQ(uninit(), 1);

    reboot(windows(host::WindowsVersion::Win31));
    EXPECT_EQ(init(), 1) << "back on 3.1 without \"Don't create DESCRIPT.ION files\"";
    EXPECT_EQ(uninit(), 1);

    reboot(windows(host::WindowsVersion::Win95));
    post_init();
    ASSERT_EQ(warning_id(), 6011) << "3.1, then 95";
    EXPECT_EQ(check_state(GetDlgItem(warning(), 8016)), 1);
    press(IDNO);
    ASSERT_EQ(init_result(), 1);
    EXPECT_EQ(uninit(), 1);
    reboot(windows(host::WindowsVersion::Win95));
    EXPECT_EQ(init(), 1) << "told once";
    EXPECT_EQ(uninit(), 1);

    // Back to 3.1 with "Don't create DESCRIPT.ION files" set on 95.
    DWORD win95 = read_record("System Config")->find(9002, 3)->dword();
    write_records({{"System Config", RecordBuilder().flag(9001, 1).dword(9002, win95).bytes()}});
    reboot(windows(host::WindowsVersion::Win31));
    post_init();
    ASSERT_EQ(warning_id(), 6010);
    click(GetDlgItem(warning(), 8016));  // no longer show it
    press(IDCANCEL);
    ASSERT_EQ(init_result(), 1);
    EXPECT_EQ(read_record("System Config")->find(8016, 0)->word(), 0u);
    EXPECT_EQ(read_record("System Config")->find(9002, 3)->dword(), GetVersion());
    EXPECT_EQ(uninit(), 1);

    reboot(windows(host::WindowsVersion::Win95));
    EXPECT_EQ(init(), 1) << "the version check is off now";
}

TEST_F(CoreWarnings, TheAgeWarningFollowsTheDateAndItsCheckBox) {
    struct Case {
        long long time;
        bool shown;
    };
    const Case cases[] = {{noon(0), false}, {noon(1), true}, {noon(365 * 20), true}};
    boot_core();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        reboot([&](host::MachineConfig& m) { m.start_time = c.time; });
        post_init();
        EXPECT_EQ(warning_id(), c.shown ? 6009 : 0);
        if (c.shown) press(IDNO);
        EXPECT_EQ(init_result(), 1);
        EXPECT_EQ(uninit(), 1);
    }
    // "Don't show this again".
    post_init();
    ASSERT_EQ(warning_id(), 6009);
    click(GetDlgItem(warning(), 8014));
    press(IDNO);
    EXPECT_EQ(uninit(), 1);
    reboot([&](host::MachineConfig& m) { m.start_time = noon(400); });
    EXPECT_EQ(init(), 1);
}

TEST_F(CoreWarnings, ALongNameThatCouldNotBeGivenIsToldUntilSwitchedOff) {
    boot_core();
    ASSERT_EQ(init(), 1);
    auto trigger = module_export<decltype(&EVENT_TRIGGER)>("VTLLIBS", "EVENT_TRIGGER");
    ASSERT_TRUE(trigger);
    TaskAgent app("C:\\APPS\\EDITOR.EXE");
    app.run([&] { trigger(17, 0); });
    host::advance_clock(100);
    ASSERT_EQ(warning_id(), 6007) << "shown in the launcher's task, whichever task triggers";
    EXPECT_EQ(GetWindowTask(warning()), launcher_->task());
    EXPECT_FALSE(beeps().empty());
    click(GetDlgItem(warning(), 8011));
    press(IDCANCEL);
    EXPECT_EQ(read_record("System Config")->find(8011, 0)->word(), 0u);

    app.run([&] { trigger(17, 0); });
    host::advance_clock(100);
    EXPECT_EQ(warning_id(), 0);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

// A damaged database is told once, after the crash check: repaired, with
// the folder of the copies kept; the next start is quiet.
TEST_F(CoreWarnings, ADamagedDatabaseIsToldOnceAfterTheCrashCheck) {
    boot_core();
    ASSERT_EQ(init(), 1);
    reboot();  // without shutdown: the crash check shows too
    {
        std::string index = host("C:\\VTLDATA\\VTLDB.IDX");
        std::filesystem::resize_file(index, 100);
    }
    post_init();
    ASSERT_EQ(warning_id(), 6012) << "the crash check comes first";
    EXPECT_FALSE(current_message_box());
    press(IDCANCEL);
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->caption, "Vantrel");
    EXPECT_EQ(box->text, "Vantrel's database C:\\VTLDATA\\VTLDB.DB was damaged. Vantrel repaired it and kept a copy "
                         "of the damaged files in C:\\VTLDATA\\DAMAGED\\1.");
    answer_message_box("OK");
    ASSERT_EQ(init_result(), 1);
    EXPECT_TRUE(std::filesystem::exists(host("C:\\VTLDATA\\DAMAGED\\1\\VTLDB.IDX")));
    EXPECT_EQ(std::filesystem::file_size(host("C:\\VTLDATA\\DAMAGED\\1\\VTLDB.IDX")), 100u);
    EXPECT_EQ(uninit(), 1);

    reboot();
    EXPECT_EQ(init(), 1);
    EXPECT_TRUE(message_box_history().empty()) << "nothing to tell after the repair";
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
