// The popup menu of an attached dialog as its user meets it: opened by a
// right click, the system menu or the toolbar's arrows; by mouse and by
// keyboard; with owner-drawn items and without.
#include "scenario/core_popup_menu_fixture.h"

namespace vtl::test {
namespace {

const Texts kFiles = {"c:\\docs\\letter.txt", "{{SEP}}", "c:\\work\\memo.txt", "$(c:\\texts\\*.txt)",
                      "c:\\misc\\notes.txt"};
const Texts kDirectories = {"c:\\work", "c:\\misc", "c:\\docs"};
// The common tail of a menu of its own.
const Texts kTail = {"Toolbar",       "-", "Find/Replace...", "Configure this dialog...", "Configs/Wizards", "-",
                     "Properties...", "-", "Help...",         "About VTL..."};

Texts joined(Texts a, const Texts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class CorePopupMenu : public CorePopupMenuTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        CorePopupMenuTest::SetUp();
        write_host_file("C:\\DOCS\\LETTER.TXT", "dear");
        write_host_file("C:\\WORK\\MEMO.TXT", "memo");
        write_host_file("C:\\MISC\\NOTES.TXT", "notes");
        write_host_file("C:\\TEXTS\\A.TXT", "a");
        write_host_file("C:\\TEXTS\\B.TXT", "b");
        write_host_file("C:\\TEXTS\\C.DOC", "c");
    }
    bool owner_drawn() const { return GetParam(); }
    void start_editor() {
        start_with(kFiles, kDirectories,
                   {{kEditorProfile, RecordBuilder().flag(4001, owner_drawn() ? 1 : 0).list(123, {"Archive"}).bytes()},
                    {"DB.Archive", RecordBuilder().list(1120, {"c:\\docs\\old.txt"}).list(1013, {"c:\\old"}).bytes()}},
                   {"Archive"});
    }
};

TEST_P(CorePopupMenu, ARightClickShowsTheHistoryTheFocusedListsCommandsAndTheTail) {
    start_editor();
    DialogRun run;
    HWND dialog = open_dialog(run);
    ASSERT_TRUE(dialog && context_);

    click_list_item(GetDlgItem(dialog, 1120), 0);
    right_click_dialog(dialog);
    ASSERT_TRUE(menu_is_open());
    EXPECT_EQ(popup_texts(), joined({"Directories", "Files", "-", "Delete file...", "Rename file...", "Move file...",
                                     "Copy file...", "-"},
                                    kTail));
    EXPECT_EQ(submenu_texts("Files"), (Texts{"Archive", "-", "c:\\docs\\letter.txt", "-", "c:\\work\\memo.txt",
                                             "c:\\texts\\A.TXT", "c:\\texts\\B.TXT", "c:\\misc\\notes.txt"}));
    EXPECT_EQ(submenu_texts("Directories"), (Texts{"Archive", "-", "c:\\work", "c:\\misc", "c:\\docs"}));
    for (const MenuItemInfo& item : open_popup_items())
        if (!item.separator) EXPECT_EQ(item.owner_draw, owner_drawn()) << text_of(item);
    host::update_screen();
    host::save_screenshot(screenshot_path(owner_drawn() ? "core_popup_main_owner.png" : "core_popup_main.png"));
    press_key(VK_ESCAPE);
    EXPECT_FALSE(menu_is_open());

    click_list_item(GetDlgItem(dialog, 1121), 0);
    right_click_dialog(dialog);
    ASSERT_TRUE(menu_is_open());
    EXPECT_EQ(popup_texts(),
              joined({"Directories", "Files", "-", "Delete directory...", "Rename directory...", "Create directory...",
                      "-"},
                     kTail));
    // A directory by mouse or keyboard: the dialog goes there.
    if (owner_drawn()) ASSERT_TRUE(choose_by_keyboard("Directories>c:\\misc"));
    else ASSERT_TRUE(choose_popup_item("Directories>c:\\misc"));
    EXPECT_FALSE(menu_is_open());
    EXPECT_EQ(list_items(GetDlgItem(dialog, 1120)), Texts{"notes.txt"});
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1088)), "c:\\misc");

    // A file of the pattern entry by the other way: the editor opens it.
    right_click_dialog(dialog);
    if (owner_drawn()) ASSERT_TRUE(choose_popup_id(0x1000 + 4));
    else ASSERT_TRUE(choose_by_keyboard("Files>c:\\texts\\B.TXT"));
    ASSERT_TRUE(run.result.has_value());
    EXPECT_TRUE(*run.result);
    EXPECT_STREQ(run.file, "C:\\TEXTS\\B.TXT");
    EXPECT_EQ(uninit(), 1);
}

INSTANTIATE_TEST_SUITE_P(OwnerDrawn, CorePopupMenu, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OwnerDrawn" : "Plain"; });

}  // namespace
}  // namespace vtl::test
