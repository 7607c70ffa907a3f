// The parts of the popup menu and toolbar that set a dialog up: profiles
// switched from the menu, the first-time wizard's blinking button, and the
// floating toolbar sized, closed by its box and shown again.
#include "scenario/core_popup_menu_fixture.h"

namespace vtl::test {
namespace {

constexpr WORD kWizardButton = 413;

template <typename F>
F ctl(const char* name) {
    // The cast is unchecked, so F has to match the export's real signature and calling convention.
    return module_export<F>("VTLCTRL", name);
}

// An application's hook that hides the file list, as a dialog the
// wizard must help with would.
UINT CALLBACK hide_file_list(HWND dialog, UINT message, WPARAM, LPARAM) {
    // Done while the dialog is being initialised, so the list is already hidden when the dialog
    // first appears.
    if (message == WM_INITDIALOG) ShowWindow(GetDlgItem(dialog, 1120), SW_HIDE);
    return message == WM_INITDIALOG ? 1 : 0;
}

class CorePopupSetup : public CorePopupMenuTest {
protected:
    // The number of the picture the button shows at the moment; blinking is seen as a change of
    // this number.
    int image(WORD id) { return ctl<int(WINAPI*)(HWND, WORD)>("TOOLBAR_GETBITMAP")(context_->toolbar, id); }
    // Whether the toolbar shows the button, found along its row.
    bool shows(WORD id) {
        auto at = ctl<WORD(WINAPI*)(HWND, const POINT*)>("TOOLBAR_CMNDFROMPT");
        RECT client;
        GetClientRect(context_->toolbar, &client);
        // Asks for the command under each pixel at half the toolbar's height. One line is walked,
        // so the toolbar must have its buttons in a single row.
        for (POINT p{0, client.bottom / 2}; p.x < client.right; ++p.x)
            if (at(context_->toolbar, &p) == id) return true;
        return false;
    }
    // Counterpart of open_dialog for a dialog with a hidden field. OFN_ENABLEHOOK is needed for
    // the hook to be called at all, and context_ is set here because open_dialog is not used.
    HWND open_hiding(DialogRun& run) {
        prepare(run, OFN_HIDEREADONLY | OFN_ENABLEHOOK);
        run.ofn.lpfnHook = hide_file_list;
        HWND dialog = open(run);
        if (dialog) context_ = dialog_context(context_of(dialog));
        return dialog;
    }
};

TEST_F(CorePopupSetup, TheProfilesSubmenuChecksTheCurrentOneAndChoosingAnotherReloadsTheDialogWithIt) {
    write_host_file("C:\\DOCS\\LETTER.TXT", "dear");
    // Key 207 of the application's record lists the profiles and key 204 names the current one.
    // The second profile points to its own list through key 203, and that list holds another file
    // than the editor's, so the history shows which profile is in force.
    start_with({"c:\\docs\\main.txt"}, {"c:\\docs"},
               {{"APP.EDITOR", RecordBuilder().text(204, "Main").list(207, {"Main", "Letters"}).bytes()},
                {kEditorProfile, RecordBuilder().flag(4001, 0).flag(104, 0).bytes()},
                {"PROF.EDITOR.Open.Letters", RecordBuilder().text(203, "Letters").flag(4001, 0).flag(104, 0).bytes()},
                {"DB.Letters", RecordBuilder().list(1120, {"c:\\docs\\letter.txt"}).list(1013, {}).bytes()}},
               {"Letters"});
    DialogRun run;
    HWND dialog = open_dialog(run);
    ASSERT_TRUE(dialog && context_);
    right_click_dialog(dialog);
    // Each choice opens a further submenu, so open_popup_items then reads the entries of the
    // innermost one.
    ASSERT_TRUE(choose_popup_item("Configs/Wizards"));
    ASSERT_TRUE(choose_popup_item("Profiles"));
    auto profiles = open_popup_items();
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0].text, "Main");
    EXPECT_TRUE(profiles[0].checked);
    EXPECT_EQ(profiles[1].text, "Letters");
    EXPECT_FALSE(profiles[1].checked);
    ASSERT_TRUE(choose_popup_item("Letters"));
    EXPECT_STREQ(context_->app.profile, "Letters");
    EXPECT_STREQ(context_->profile.listName, "Letters") << "the dialog has the profile's settings";
    click_button(416);
    // letter.txt comes from the record of the second list. Had the old profile's list stayed
    // loaded, main.txt would be here.
    EXPECT_EQ(popup_texts(), Texts{"c:\\docs\\letter.txt"});
    press_key(VK_ESCAPE);
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
    // The record is read after a reboot, so the choice must have outlived the session.
    reboot();
    auto app = read_record("APP.EDITOR");
    ASSERT_TRUE(app);
    const StoredSetting* current = app->find(204, 4);
    ASSERT_TRUE(current);
    EXPECT_EQ(std::string(current->data.begin() + 2, current->data.end()), "Letters");
}

TEST_F(CorePopupSetup, TheWizardButtonBlinksUntilShiftClickAcceptsTheDefaultsForGood) {
    start_with({}, {});
    DialogRun run;
    HWND dialog = open_hiding(run);
    ASSERT_TRUE(dialog && context_);
    ASSERT_TRUE(shows(kWizardButton));
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // One blink step per 256 ticks: the picture changes at each step, and the first step
        // brings picture 12.
        host::advance_clock(256);
        seen.push_back(image(kWizardButton));
    }
    EXPECT_EQ(seen, (std::vector<int>{12, 15, 12, 15}));
    {
        // The inner block limits the life of the held key to this one click, so the steps after it
        // run without Shift.
        KeysHeld shift({VK_SHIFT});
        click_button(kWizardButton);
    }
    EXPECT_FALSE(shows(kWizardButton));
    cancel(dialog);
    auto profile = read_record(kEditorProfile);
    ASSERT_TRUE(profile);
    // The dialog was cancelled, yet the acceptance is stored: key 4045 belongs to the profile and
    // does not depend on how the dialog ends.
    ASSERT_TRUE(profile->find(4045, 0));
    EXPECT_EQ(profile->find(4045, 0)->word(), 1u);

    // The same hook hides the list again, so the need for the wizard is unchanged and the stored
    // key alone keeps the button away.
    dialog = open_hiding(run);
    ASSERT_TRUE(dialog && context_);
    EXPECT_FALSE(shows(kWizardButton));
    int before = image(kWizardButton);
    host::advance_clock(1024);
    EXPECT_EQ(image(kWizardButton), before) << "no blinking";
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CorePopupSetup, NoBlinkingWithAllFieldsVisibleOrWithTheGlobalWizardOff) {
    // Each pass takes away one of the two conditions for blinking: first no field is hidden while
    // key 4030 is on, then a field is hidden while the key is off.
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "a field hidden, the global off" : "a standard dialog");
        // A "System Config" given here replaces the one start_with would make, so the application
        // and list entries have to be repeated beside key 4030.
        start_with({}, {},
                   {{"System Config", RecordBuilder()
                                          .list(124, {"EDITOR\tLetter Writer"})
                                          .list(203, {"Letter Writer"})
                                          .flag(4030, hidden ? 0 : 1)
                                          .bytes()}});
        DialogRun run;
        HWND dialog = hidden ? open_hiding(run) : open_dialog(run);
        ASSERT_TRUE(dialog && context_);
        int before = image(kWizardButton);
        host::advance_clock(1024);
        EXPECT_EQ(image(kWizardButton), before);
        cancel(dialog);
        EXPECT_EQ(uninit(), 1);
        // Ends the whole session, the application before the launcher, so that the next pass can
        // call start_with afresh with another configuration.
        app_.reset();
        launcher_.reset();
        shut_down();
    }
}

TEST_F(CorePopupSetup, TheFloatingToolbarSnapsToRowsClosesByItsBoxAndComesBackFromTheMenu) {
    start_with({}, {}, {{kEditorProfile, RecordBuilder().flag(151, 1).flag(4001, 0).bytes()}});
    DialogRun run;
    HWND dialog = open_dialog(run);
    ASSERT_TRUE(dialog && context_);
    HWND window = context_->toolbarWindow;
    ASSERT_TRUE(window && IsWindowVisible(window));
    RECT outer;
    GetWindowRect(window, &outer);
    // The right edge dragged to the left: the toolbar wraps into rows and
    // the window fits them exactly.
    POINT edge{outer.right - 1, (outer.top + outer.bottom) / 2};
    // The right edge is exclusive, so the border is gripped one pixel inside it. A window from 100
    // to 400 is gripped at 399 and dragged to 249.
    drag(edge, POINT{edge.x - (outer.right - outer.left) / 2, edge.y});
    RECT inside, sized;
    GetClientRect(window, &inside);
    GetWindowRect(window, &sized);
    EXPECT_LT(sized.right - sized.left, outer.right - outer.left);
    RECT layout{};
    // Computes the layout for the client width the window ended up with. Equal heights mean that
    // no part of a row is cut off or left over.
    ctl<int(WINAPI*)(HWND, LPRECT, int)>("TOOLBAR_CALCRECT")(context_->toolbar, &layout, inside.right);
    EXPECT_EQ(inside.bottom, layout.bottom - layout.top) << "whole rows";
    EXPECT_GT(inside.bottom, 0);

    // The bottom edge pulled down further than any layout reaches: the
    // narrowest layout tried (widths from 500 down by 15).
    POINT bottom{(sized.left + sized.right) / 2, sized.bottom - 1};
    drag(bottom, POINT{bottom.x, GetSystemMetrics(SM_CYSCREEN) - 2});
    RECT narrow{}, tall;
    // Counting down from 500 by 15, the last positive width is 500 - 33 * 15 = 5; one step further
    // would be negative.
    ctl<int(WINAPI*)(HWND, LPRECT, int)>("TOOLBAR_CALCRECT")(context_->toolbar, &narrow, 500 - 33 * 15);
    GetClientRect(window, &tall);
    EXPECT_EQ(tall.right, narrow.right - narrow.left);
    EXPECT_EQ(tall.bottom, narrow.bottom - narrow.top);
    // Back to the rows of the first drag.
    GetWindowRect(window, &sized);
    POINT side{sized.right - 1, (sized.top + sized.bottom) / 2};
    // The frame is the same for both sizes, so the difference of the client widths is also the
    // distance the outer edge has to move.
    drag(side, POINT{side.x + inside.right - tall.right, side.y});
    // Read again after the last drag: the stored width and position are compared with these values
    // further down.
    GetWindowRect(window, &sized);

    // The box: a press opens the main menu below it, a second press at
    // once closes the toolbar.
    RECT box{};
    ctl<void(WINAPI*)(HWND, LPRECT)>("MINIWIN_GETMENURECT")(window, &box);
    POINT middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    mouse_down(middle);
    ASSERT_TRUE(menu_is_open());
    EXPECT_EQ(popup_texts().front(), "Directories");
    mouse_up(middle);
    press_key(VK_ESCAPE);
    // No time is advanced between the two presses, so this one still counts as following the first
    // at once.
    mouse_down(middle);
    mouse_up(middle);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(context_->profile.showToolbar, 0);
    EXPECT_TRUE(!context_->toolbarWindow || !IsWindowVisible(context_->toolbarWindow));
    RECT d;
    GetWindowRect(dialog, &d);
    EXPECT_EQ(context_->profile.toolbarWidth, sized.right - sized.left);
    // The position is kept relative to the dialog's left edge: a toolbar at 150 beside a dialog at
    // 100 is stored as 50.
    EXPECT_EQ(context_->profile.toolbarX, sized.left - d.left);
    // The dialog keeps its menu, whose "Toolbar" shows the toolbar again
    // and hides it.
    right_click_dialog(dialog);
    ASSERT_TRUE(choose_popup_id(409));
    // Read from the context again, because the window closed by the box is gone and the command
    // had to make a new one.
    ASSERT_TRUE(context_->toolbarWindow);
    EXPECT_TRUE(IsWindowVisible(context_->toolbarWindow));
    right_click_dialog(dialog);
    ASSERT_TRUE(choose_popup_id(409));
    EXPECT_FALSE(IsWindowVisible(context_->toolbarWindow));
    cancel(dialog);
    auto profile = read_record(kEditorProfile);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->find(113, 0)->word(), 0u);
    ASSERT_TRUE(profile->find(118, 2) && profile->find(114, 2));
    EXPECT_EQ(profile->find(118, 2)->word(), static_cast<unsigned>(sized.right - sized.left));
    // The word is unsigned, while a toolbar left of its dialog has a negative offset: -20 is
    // stored as 65516, and the cast turns it back.
    EXPECT_EQ(static_cast<SHORT>(profile->find(114, 2)->word()), sized.left - d.left);

    // The next dialog has no toolbar; "Toolbar" brings it back.
    dialog = open_dialog(run);
    ASSERT_TRUE(dialog && context_);
    EXPECT_TRUE(!context_->toolbarWindow || !IsWindowVisible(context_->toolbarWindow));
    right_click_dialog(dialog);
    auto items = open_popup_items();
    // Looked up by id, so the check does not depend on where the item stands in the menu.
    auto toolbar = std::find_if(items.begin(), items.end(), [](const MenuItemInfo& i) { return i.id == 409; });
    ASSERT_NE(toolbar, items.end());
    EXPECT_FALSE(toolbar->checked);
    ASSERT_TRUE(choose_popup_id(409));
    ASSERT_TRUE(context_->toolbarWindow);
    EXPECT_TRUE(IsWindowVisible(context_->toolbarWindow));
    right_click_dialog(dialog);
    // The earlier list shows the menu as it was before the toolbar came back, and assigning a new
    // one invalidates the iterator, so the search is repeated.
    items = open_popup_items();
    toolbar = std::find_if(items.begin(), items.end(), [](const MenuItemInfo& i) { return i.id == 409; });
    ASSERT_NE(toolbar, items.end());
    EXPECT_TRUE(toolbar->checked);
    press_key(VK_ESCAPE);
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
