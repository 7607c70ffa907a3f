// What attach and the dialog's procedure do where things go wrong: a
// message for another attached dialog in the middle of one, a property
// table that is full, positions left of the application, record names
// longer than the store keeps, Windows NT, stored values that point at
// the wrong thing.
#include <algorithm>
#include <cstring>

#include "core/vtllib.h"
#include "platform/host_counts.h"
#include "scenario/core_dialog_fixture.h"
#include "support/dialogs.h"

namespace vtl::test {
namespace {

using CoreAttachFaults = CoreDialogTest;

HWND g_other_dialog = 0;
// At OK the application's hook sends a message to an attached dialog of
// another application, as a tool of its own might.
UINT CALLBACK hook_that_talks_to_another_dialog(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && wParam == IDOK && g_other_dialog) SendMessage(g_other_dialog, WM_NULL, 0, 0);
    return 0;
}

TEST_F(CoreAttachFaults, AMessageToAnotherAttachedDialogInTheMiddleLeavesEachItsOwnHandling) {
    start();
    TaskAgent other("C:\\APPS\\PAINT.EXE");
    DialogRun mine, theirs;
    prepare(mine, OFN_HIDEREADONLY | OFN_ENABLEHOOK);
    mine.ofn.lpfnHook = hook_that_talks_to_another_dialog;
    prepare(theirs);
    theirs.ofn.hwndOwner = other.window();
    HWND dialog = open(mine), otherDialog = open(theirs, false, &other);
    ASSERT_TRUE(dialog && otherDialog);
    side_by_side(otherDialog, other, dialog, *app_);
    g_other_dialog = otherDialog;
    type_into_name(dialog, "*.DOC");
    app_->run([&] { SendMessage(dialog, WM_COMMAND, IDOK, MAKELPARAM(GetDlgItem(dialog, IDOK), BN_CLICKED)); });
    g_other_dialog = 0;
    EXPECT_STREQ(dialog_context(context_of(dialog))->profile.lastPattern, "*.DOC");
    EXPECT_STREQ(dialog_context(context_of(otherDialog))->profile.lastPattern, "");
    EXPECT_EQ(core<decltype(&_GOCALLWNDPROC)>("_GOCALLWNDPROC")(dialog, WM_NULL, 0, 0), 0)
        << "no dialog is being processed";
    cancel(dialog);
    cancel(otherDialog);
    ASSERT_TRUE(mine.result.has_value() && theirs.result.has_value());
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreAttachFaults, ADialogThatCannotBeAttachedRunsUnchangedAndLeavesNothing) {
    start();
    auto prop_set = module_export<decltype(&PROP_SET)>("VTLLIBS", "PROP_SET");
    auto prop_remove_all = module_export<decltype(&PROP_REMOVEALL)>("VTLLIBS", "PROP_REMOVEALL");
    HWND filler = 0;
    app_->run([&] {
        filler = create_test_window("filler", nullptr);
        char name[16];
        for (int i = 0; i < 300; ++i) {
            wsprintf(name, "P%d", i);
            if (!prop_set(filler, name, 1)) break;
        }
    });
    DialogRun refused;
    prepare(refused);
    HWND dialog = open(refused);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(context_of(dialog), 0);
    EXPECT_EQ(refused.ofn.lpfnHook, nullptr) << "the structure is the application's";
    EXPECT_FALSE(refused.ofn.Flags & OFN_ENABLEHOOK);
    type_into_name(dialog, "C:\\VTL\\VTLLIB.DLL");
    ok(dialog);
    ASSERT_TRUE(refused.result.has_value());
    EXPECT_TRUE(*refused.result);
    app_->run([&] { prop_remove_all(filler); });

    // Nothing was left counted: the next dialog attaches and its close
    // writes the records.
    DialogRun attached;
    prepare(attached);
    dialog = open(attached);
    ASSERT_TRUE(dialog);
    EXPECT_NE(context_of(dialog), 0);
    cancel(dialog);
    auto names = record_names();
    EXPECT_NE(std::find(names.begin(), names.end(), "PROF.EDITOR.Open.Main"), names.end());
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreAttachFaults, ADialogLeftOfAndAboveTheApplicationComesBackThere) {
    start(configured_editor({{"PROF.EDITOR.Open.Main",
                              RecordBuilder().flag(150, 1).number(240, 0xFFEC).number(241, 0xFFF6).bytes()}}));
    app_->run([&] { SetWindowPos(app_->window(), 0, 200, 150, 400, 300, SWP_NOZORDER); });
    POINT origin{0, 0};
    app_->run([&] { ClientToScreen(app_->window(), &origin); });
    DialogRun run;
    prepare(run);
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, origin.x - 20);
    EXPECT_EQ(r.top, origin.y - 10);
    cancel(dialog);
    auto profile = read_record("PROF.EDITOR.Open.Main");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->find(240, 2)->word(), 0xFFECu);
    EXPECT_EQ(profile->find(241, 2)->word(), 0xFFF6u);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreAttachFaults, AProfileRecordNameLongerThanTheStoreKeepsIsFoundAgain) {
    const std::string profile(60, 'p'), title(64, 't');
    start(configured_editor({{"APP.EDITOR", RecordBuilder().text(204, profile).list(207, {profile}).bytes()}}));
    DialogRun first, second;
    prepare(first, OFN_HIDEREADONLY, title.c_str());
    HWND dialog = open(first);
    ASSERT_TRUE(dialog);
    type_into_name(dialog, "*.DOC");
    ok(dialog);
    cancel(dialog);
    std::string expected = ("PROF.EDITOR." + title + "." + profile).substr(0, 127);
    auto names = record_names();
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end());
    prepare(second, OFN_HIDEREADONLY, title.c_str());
    dialog = open(second);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1152)), "*.DOC") << "the record written is the record read";
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreAttachFaults, OnWindowsNtTheStructureIsNotTouchedAndTheFieldIsSetDirectly) {
    write_host_file("C:\\DOCS\\LETTER.TXT", "dear");
    start(configured_editor({{"PROF.EDITOR.Open.Main",
                              RecordBuilder().text(132, "*.TXT").text(128, "C:\\DOCS").bytes()}}),
          [](host::MachineConfig& c) { c.version = host::WindowsVersion::WinNT; });
    DialogRun run;
    prepare(run);
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    DLGCONTEXT* c = dialog_context(context_of(dialog));
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->noStructure);
    EXPECT_EQ(run.ofn.lpfnHook, nullptr);
    EXPECT_EQ(run.ofn.Flags, run.given.Flags);
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1152)), "*.TXT");
    cancel(dialog);
    expect_own_structure(run);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreAttachFaults, AClosedDialogsContextIsFreedAtTheNextAttach) {
    start();
    const host::ObjectCounts before = host::object_counts_of("VTLLIB.DLL");
    DialogRun first, second, third;
    prepare(first);
    HWND dialog = open(first);
    ASSERT_TRUE(dialog);
    void* old = reinterpret_cast<void*>(context_of(dialog));
    cancel(dialog);
    const host::ObjectCounts waiting = host::object_counts_of("VTLLIB.DLL");
    EXPECT_EQ(waiting.global_blocks, before.global_blocks + 1) << "kept while messages may still come";
    EXPECT_EQ(waiting.windows, before.windows) << "the toolbar went with its dialog";
    EXPECT_NE(GlobalHandle(old), 0);
    for (DialogRun* run : {&second, &third}) {
        prepare(*run);
        dialog = open(*run);
        ASSERT_TRUE(dialog);
        cancel(dialog);
        EXPECT_EQ(host::object_counts_of("VTLLIB.DLL"), waiting) << "the one before is freed at each attach";
    }
    EXPECT_EQ(uninit(), 1);
}

// Stored profiles whose values are out of range or point at the wrong
// thing: the dialog opens, is attached and opens a file.
TEST_F(CoreAttachFaults, StoredProfilesWithWrongValuesStillGiveAWorkingDialog) {
    struct Case {
        const char* why;
        RecordBuilder profile;
    };
    const Case cases[] = {
        {"a caret beyond the list", RecordBuilder().number(144, 500).number(145, 400).number(116, 90)},
        {"a caret in a list left empty", RecordBuilder().number(144, 3).text(132, "*.NONE")},
        {"a filter index beyond the filter", RecordBuilder().number(121, 40)},
        {"a field id of a missing control", RecordBuilder().number(4047, 9999).number(4048, 9998)},
        {"a field id of the OK button", RecordBuilder().number(4047, IDOK).number(4050, IDOK)},
        {"a position off the screen", RecordBuilder().flag(150, 1).number(240, 30000).number(241, 30000)},
        {"a floating toolbar of size 0", RecordBuilder().flag(151, 1).number(118, 0).number(119, 0)},
    };
    write_host_file("C:\\DOCS\\LETTER.TXT", "dear");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        start(configured_editor({{"PROF.EDITOR.Open.Main", c.profile.bytes()}}));
        DialogRun run;
        prepare(run);
        run.ofn.lpstrInitialDir = "C:\\DOCS";
        HWND dialog = open(run);
        ASSERT_TRUE(dialog);
        EXPECT_NE(context_of(dialog), 0);
        RECT r;
        GetWindowRect(dialog, &r);
        EXPECT_LT(r.left, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_LT(r.top, GetSystemMetrics(SM_CYSCREEN));
        type_into_name(dialog, "C:\\DOCS\\LETTER.TXT");
        ok(dialog);
        ASSERT_TRUE(run.result.has_value());
        EXPECT_TRUE(*run.result);
        EXPECT_STREQ(run.file, "C:\\DOCS\\LETTER.TXT");
        EXPECT_EQ(uninit(), 1);
        app_.reset();
        launcher_.reset();
        shut_down();
    }
}

}  // namespace
}  // namespace vtl::test
