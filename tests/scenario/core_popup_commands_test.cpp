// The toolbar's buttons and arrows and the commands of the popup menu:
// the histories dropped from the arrows, Last File and Last Directory,
// moving the dialog to a remembered directory, the tips that name what a
// button would open, and the requests the launcher receives.
#include <cstring>

#include "scenario/core_popup_menu_fixture.h"

namespace vtl::test {
namespace {

constexpr WORD kFileArrow = 416, kDirectoryArrow = 417, kFoundArrow = 437, kLastFile = 434, kLastDirectory = 435;

class CorePopupCommands : public CorePopupMenuTest {
protected:
    void SetUp() override {
        CorePopupMenuTest::SetUp();
        write_host_file("C:\\DOCS\\LETTER.TXT", "dear");
        write_host_file("C:\\DOCS\\PLAN.DOC", "plan");
        write_host_file("C:\\WORK\\MEMO.TXT", "memo");
        write_host_file("C:\\WORK\\BUDGET.DOC", "budget");
    }
    RECT button_rect(WORD id) {
        RECT r{};
        module_export<BOOL(WINAPI*)(HWND, WORD, LPRECT)>("VTLCTRL", "TOOLBAR_RECTFROMID")(context_->toolbar, id, &r);
        return r;
    }
    // The arrow's pixels as the screen shows them now.
    std::vector<COLORREF> pixels_of(WORD id) {
        host::update_screen();
        RECT r = button_rect(id);
        std::vector<COLORREF> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                POINT p{x, y};
                ClientToScreen(context_->toolbar, &p);
                out.push_back(screen_at(p.x, p.y));
            }
        return out;
    }
    void rest_on(WORD id) {
        RECT r = button_rect(id);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(context_->toolbar, &p);
        move_mouse(POINT{0, 0});
        move_mouse(p);
        host::advance_clock(500);
    }
    static std::string tip() {
        HWND w = FindWindow("VTL_HelpPopupClass", nullptr);
        return w ? window_text(w) : "<no tip>";
    }
};

TEST_F(CorePopupCommands, AnEmptyHistoryDropsAGrayedNoFilesAndEveryArrowIsRaisedAfterwards) {
    start_with({}, {}, {{kEditorProfile, RecordBuilder().list(187, {"c:\\docs\\letter.txt", "c:\\work\\memo.txt",
                                                                     "c:\\work\\budget.doc"}).bytes()}});
    DialogRun run;
    HWND dialog = open_dialog(run);
    ASSERT_TRUE(dialog && context_);
    std::vector<COLORREF> raised = pixels_of(kFileArrow);
    click_button(kFileArrow);
    ASSERT_TRUE(menu_is_open());
    auto items = open_popup_items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(text_of(items[0]), "No files");
    EXPECT_TRUE(items[0].grayed);
    EXPECT_EQ(items[0].id, 0u);
    press_key(VK_ESCAPE);
    EXPECT_FALSE(menu_is_open());
    EXPECT_EQ(pixels_of(kFileArrow), raised) << "the arrow is raised again";
    EXPECT_EQ(GetCapture(), 0) << "the toolbar tracks no more";

    click_button(kDirectoryArrow);
    EXPECT_EQ(popup_texts(), Texts{"No directories"});
    press_key(VK_ESCAPE);

    // The found files drop down from their arrow too, and it comes up.
    raised = pixels_of(kFoundArrow);
    click_button(kFoundArrow);
    EXPECT_EQ(popup_texts(), (Texts{"c:\\docs\\letter.txt", "c:\\work\\memo.txt", "c:\\work\\budget.doc"}));
    press_key(VK_ESCAPE);
    EXPECT_EQ(pixels_of(kFoundArrow), raised);
    EXPECT_EQ(GetCapture(), 0);
    rest_on(kFoundArrow);
    EXPECT_EQ(tip(), "Files from last search (3)");

    cancel(dialog);
    ASSERT_TRUE(run.result.has_value()) << "the next click reaches the dialog";
    EXPECT_FALSE(*run.result);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CorePopupCommands, LastFileOpensTheFirstFileItsTipNamesAndAHistoryFileFromTheArrowDoesTheSame) {
    write_host_file("C:\\DOCS\\DESCRIPT.ION", "LETTER.TXT Letter to Ann\r\n");
    start_with({"c:\\docs\\letter.txt", "c:\\work\\memo.txt"}, {"c:\\work", "c:\\docs"});
    DialogRun run;
    HWND dialog = open_dialog(run);
    ASSERT_TRUE(dialog && context_);
    rest_on(kLastFile);
    EXPECT_EQ(tip(), "Last File (c:\\docs\\Letter to Ann)") << "the long name";
    rest_on(kLastDirectory);
    EXPECT_EQ(tip(), "Last Directory (c:\\work)");
    click_button(kLastFile);
    ASSERT_TRUE(run.result.has_value());
    EXPECT_TRUE(*run.result);
    EXPECT_STREQ(run.file, "C:\\DOCS\\LETTER.TXT");

    dialog = open_dialog(run);
    ASSERT_TRUE(dialog);
    click_button(kFileArrow);
    EXPECT_EQ(popup_texts(), (Texts{"c:\\docs\\letter.txt", "c:\\work\\memo.txt"}));
    ASSERT_TRUE(choose_entry("c:\\work\\memo.txt"));
    ASSERT_TRUE(run.result.has_value());
    EXPECT_STREQ(run.file, "C:\\WORK\\MEMO.TXT");
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CorePopupCommands, AHistoryDirectoryKeepsThePatternTypedAndAMissingOneIsOfferedForCreation) {
    start_with({}, {"c:\\docs", "c:\\work", "c:\\gone", "c:\\work\\memo.txt"});
    DialogRun run;
    HWND dialog = open_dialog(run, "C:\\DOCS");
    ASSERT_TRUE(dialog && context_);
    HWND name = GetDlgItem(dialog, 1152), files = GetDlgItem(dialog, 1120);
    type_into_name(dialog, "*.DOC\n");
    EXPECT_EQ(list_items(files), Texts{"plan.doc"});
    type_into_name(dialog, "*.TXT");

    click_button(kDirectoryArrow);
    ASSERT_TRUE(choose_entry("c:\\work"));
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1088)), "c:\\work");
    EXPECT_EQ(list_items(files), Texts{"budget.doc"}) << "the pattern of the last OK";
    EXPECT_EQ(window_text(name), "*.TXT") << "the field shows what it held";

    // Last Directory goes back to the first one.
    click_button(kLastDirectory);
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1088)), "c:\\docs");

    // A directory that is gone: No leaves everything as it was.
    size_t boxes = message_box_history().size();
    click_button(kDirectoryArrow);
    ASSERT_TRUE(choose_entry("c:\\gone"));
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "The following directory was not found...\n\nc:\\gone\n\nWould you like to create it?");
    EXPECT_EQ(box->style & 0x0F, static_cast<UINT>(MB_YESNOCANCEL));
    answer_message_box("No");
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1088)), "c:\\docs");
    EXPECT_EQ(window_text(name), "*.TXT");
    EXPECT_EQ(message_box_history().size(), boxes + 1);

    // An entry that names a file now never closes the dialog.
    click_button(kDirectoryArrow);
    ASSERT_TRUE(choose_entry("c:\\work\\memo.txt"));
    EXPECT_FALSE(run.result.has_value());
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1088)), "c:\\docs");
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

// A right click in a list asks for that list's menu: its history, its
// commands and the tail.
TEST_F(CorePopupCommands, ARightClickInAListShowsItsHistoryAndItsCommands) {
    start_with({"c:\\docs\\letter.txt"}, {"c:\\work"});
    DialogRun run;
    HWND dialog = open_dialog(run);
    ASSERT_TRUE(dialog && context_);
    const Texts tail = {"Toolbar",       "-", "Find/Replace...", "Configure this dialog...", "Configs/Wizards", "-",
                        "Properties...", "-", "Help...",         "About VTL..."};
    auto with_tail = [&](Texts head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    right_click(GetDlgItem(dialog, 1120));
    ASSERT_TRUE(menu_is_open());
    EXPECT_EQ(popup_texts(), with_tail({"c:\\docs\\letter.txt", "-", "Delete file...", "Rename file...",
                                        "Move file...", "Copy file...", "-"}));
    press_key(VK_ESCAPE);
    right_click(GetDlgItem(dialog, 1121));
    ASSERT_TRUE(menu_is_open());
    EXPECT_EQ(popup_texts(), with_tail({"c:\\work", "-", "Delete directory...", "Rename directory...",
                                        "Create directory...", "-"}));
    press_key(VK_ESCAPE);
    // Escape in the toolbar window cancels the dialog.
    app_->run([&] { SendMessage(context_->toolbarWindow, WM_KEYDOWN, VK_ESCAPE, 0); });
    host::run_until_idle();
    ASSERT_TRUE(run.result.has_value());
    EXPECT_FALSE(*run.result);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
