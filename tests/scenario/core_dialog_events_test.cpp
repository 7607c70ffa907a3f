// The events an attached dialog follows: the selection of its own task, a
// configuration changed in another, a file to open, line replaces, moves.
#include <algorithm>

#include "core/vtllib.h"
#include "scenario/core_dialog_fixture.h"
#include "support/events.h"

namespace vtl::test {
namespace {

class CoreDialogEvents : public CoreDialogTest {
protected:
    void start_with_files() {
        write_host_file("C:\\DOCS\\LETTER.TXT", "dear");
        write_host_file("C:\\DOCS\\PLAIN.TXT", "plain");
        start();
    }
    void prepare_in_docs(DialogRun& run, DWORD flags = OFN_HIDEREADONLY) {
        prepare(run, flags);
        run.ofn.lpstrInitialDir = "C:\\DOCS";
    }
    // Triggers an event in the launcher's task, as its tools do.
    void trigger_from_launcher(WORD id, LPARAM parameter) {
        auto trigger = module_export<decltype(&EVENT_TRIGGER)>("VTLLIBS", "EVENT_TRIGGER");
        launcher_->run([&] { trigger(id, parameter); });
        host::run_until_idle();
    }
    void trigger_in(TaskAgent& app, WORD id, LPARAM parameter) {
        auto trigger = module_export<decltype(&EVENT_TRIGGER)>("VTLLIBS", "EVENT_TRIGGER");
        app.run([&] { trigger(id, parameter); });
    }
};

TEST_F(CoreDialogEvents, AHighlightChangesOnlyTheSelectionOfItsOwnDialog) {
    start_with_files();
    TaskAgent other("C:\\APPS\\PAINT.EXE");
    DialogRun mine, theirs;
    prepare_in_docs(mine);
    prepare_in_docs(theirs);
    theirs.ofn.hwndOwner = other.window();
    HWND dialog = open(mine), otherDialog = open(theirs, false, &other);
    ASSERT_TRUE(dialog && otherDialog);
    DLGCONTEXT *c = dialog_context(context_of(dialog)), *o = dialog_context(context_of(otherDialog));
    ASSERT_TRUE(c && o);
    side_by_side(otherDialog, other, dialog, *app_);
    click_list_item(GetDlgItem(dialog, 1120), 0);
    EXPECT_STREQ(c->selection, "c:\\docs\\letter.txt");
    EXPECT_STREQ(o->selection, "");
    cancel(dialog);
    cancel(otherDialog);
    ASSERT_TRUE(mine.result.has_value() && theirs.result.has_value());
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreDialogEvents, AChangedConfigurationReloadsEveryAttachedDialog) {
    start_with_files();
    TaskAgent other("C:\\APPS\\PAINT.EXE");
    DialogRun mine, theirs;
    prepare_in_docs(mine);
    prepare_in_docs(theirs);
    theirs.ofn.hwndOwner = other.window();
    HWND dialogs[] = {open(mine), open(theirs, false, &other)};
    ASSERT_TRUE(dialogs[0] && dialogs[1]);
    side_by_side(dialogs[1], other, dialogs[0], *app_);
    HWND toolbars[2];
    for (int i = 0; i < 2; ++i) toolbars[i] = dialog_context(context_of(dialogs[i]))->toolbarWindow;
    trigger_from_launcher(VTL_EVENT_CONFIG, 0);
    auto files_proc = reinterpret_cast<LPARAM>(core<WNDPROC>("FNFILESPROC"));
    auto dirs_proc = reinterpret_cast<LPARAM>(core<WNDPROC>("FNDIRSPROC"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        DLGCONTEXT* c = dialog_context(context_of(dialogs[i]));
        ASSERT_TRUE(c);
        EXPECT_NE(c->toolbarWindow, toolbars[i]) << "the toolbar was built again";
        EXPECT_FALSE(IsWindow(toolbars[i]));
        EXPECT_TRUE(IsWindowVisible(c->toolbarWindow));
        EXPECT_EQ(GetWindowLong(GetDlgItem(dialogs[i], 1120), GWL_WNDPROC), files_proc);
        EXPECT_EQ(GetWindowLong(GetDlgItem(dialogs[i], 1121), GWL_WNDPROC), dirs_proc);
    }
    cancel(dialogs[0]);
    cancel(dialogs[1]);
    ASSERT_TRUE(mine.result.has_value() && theirs.result.has_value());
    EXPECT_EQ(uninit(), 1);
}

UINT CALLBACK disabling_hook(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) EnableWindow(GetDlgItem(dialog, 1152), FALSE);
    return 0;
}

TEST_F(CoreDialogEvents, AFileToOpenFillsTheFieldAndPressesOkOnlyInItsDialog) {
    start_with_files();
    TaskAgent other("C:\\APPS\\PAINT.EXE");
    DialogRun mine, theirs;
    prepare_in_docs(mine);
    prepare_in_docs(theirs);
    theirs.ofn.hwndOwner = other.window();
    HWND dialog = open(mine), otherDialog = open(theirs, false, &other);
    ASSERT_TRUE(dialog && otherDialog);
    side_by_side(otherDialog, other, dialog, *app_);
    OPENFILEEVENT request{reinterpret_cast<LPVOID>(context_of(otherDialog)), "C:\\DOCS\\PLAIN.TXT", 1};
    trigger_from_launcher(VTL_EVENT_OPENFILE, reinterpret_cast<LPARAM>(&request));
    EXPECT_FALSE(mine.result.has_value()) << "another dialog's file";
    ASSERT_TRUE(theirs.result.has_value());
    EXPECT_TRUE(*theirs.result);
    EXPECT_STREQ(theirs.file, "C:\\DOCS\\PLAIN.TXT");
    trigger_from_launcher(VTL_EVENT_OPENFILE, 0);
    EXPECT_FALSE(mine.result.has_value()) << "no request, nothing pressed";
    cancel(dialog);

    // Without a file-name field only OK is pressed: the file selected is
    // the one opened.
    DialogRun fieldless;
    prepare_in_docs(fieldless, OFN_HIDEREADONLY | OFN_ENABLEHOOK);
    fieldless.ofn.lpfnHook = disabling_hook;
    dialog = open(fieldless);
    ASSERT_TRUE(dialog);
    app_->run([&] { SetDlgItemText(dialog, 1152, "LETTER.TXT"); });
    OPENFILEEVENT pressOnly{reinterpret_cast<LPVOID>(context_of(dialog)), "C:\\DOCS\\PLAIN.TXT", 1};
    trigger_from_launcher(VTL_EVENT_OPENFILE, reinterpret_cast<LPARAM>(&pressOnly));
    ASSERT_TRUE(fieldless.result.has_value());
    EXPECT_STREQ(fieldless.file, "C:\\DOCS\\LETTER.TXT");
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreDialogEvents, LineReplacesGiveOneWarningWhenTheDialogClosesAndMovesAreSavedAfterTheBurst) {
    start_with_files();
    // The launcher's window, counting the warning requests it gets.
    int warnings = 0;
    HWND owner = 0;
    ASSERT_EQ(uninit(), 1);
    launcher_->run([&] {
        owner = create_test_window("Vantrel", [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == VTLM_REPLACEWARNING) ++warnings;
            return std::nullopt;
        });
    });
    auto vtl_init = core<decltype(&VTL_INIT)>("VTL_INIT");
    BOOL started = FALSE;
    launcher_->run([&] { started = vtl_init(owner, kDataDir, 1); });
    ASSERT_TRUE(started);

    DialogRun run;
    prepare_in_docs(run);
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    DLGCONTEXT* c = dialog_context(context_of(dialog));
    ASSERT_TRUE(c);
    for (int i = 0; i < 2; ++i) {
        trigger_from_launcher(VTL_EVENT_REPLACED, 0);
        host::advance_clock(20);
        host::run_until_idle();
    }
    EXPECT_EQ(c->replaceDone, 1);

    SHORT x = c->profile.dialogX;
    for (int step = 1; step <= 3; ++step)
        app_->run([&] { SetWindowPos(dialog, 0, 100 + step * 10, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER); });
    EXPECT_EQ(c->profile.dialogX, x) << "saved once the burst is over";
    host::advance_clock(20);
    host::run_until_idle();
    EXPECT_NE(c->profile.dialogX, x);

    // The last replace comes just before the dialog closes.
    trigger_from_launcher(VTL_EVENT_REPLACED, 0);
    cancel(dialog);
    host::run_until_idle();
    EXPECT_EQ(warnings, 1);

    // A dialog whose only replace is still waiting when it closes warns too.
    DialogRun late;
    prepare_in_docs(late);
    dialog = open(late);
    ASSERT_TRUE(dialog);
    trigger_from_launcher(VTL_EVENT_REPLACED, 0);
    EXPECT_EQ(dialog_context(context_of(dialog))->replaceDone, 0) << "not delivered yet";
    cancel(dialog);
    host::run_until_idle();
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
