// The popup menu of an attached dialog as its user meets it: opened by a
// right click, the system menu or the toolbar's arrows; by mouse and by
// keyboard; with owner-drawn items and without.
#include <algorithm>

#include "scenario/core_popup_menu_fixture.h"
#include "user/menu_internal.h"

namespace vtl::test {
namespace {

// One entry per kind of history line: plain paths, a separator mark, and a pattern that the menu
// expands. The pattern matches A.TXT and B.TXT of the files made in SetUp, so these five entries
// turn into six rows in the "Files" submenu.
const Texts kFiles = {"c:\\docs\\letter.txt", "{{SEP}}", "c:\\work\\memo.txt", "$(c:\\texts\\*.txt)",
                      "c:\\misc\\notes.txt"};
// Deliberately not in alphabetical order: the "Directories" submenu is expected to keep the order
// of the record.
const Texts kDirectories = {"c:\\work", "c:\\misc", "c:\\docs"};
// The common tail of a menu of its own.
const Texts kTail = {"Toolbar",       "-", "Find/Replace...", "Configure this dialog...", "Configs/Wizards", "-",
                     "Properties...", "-", "Help...",         "About VTL..."};

// Takes a by value, so the tail is appended to a copy and the shared constants stay as they are.
Texts joined(Texts a, const Texts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The parameter becomes key 4001 of the editor's profile: true runs a test with owner-drawn items,
// false with plain ones. The expected texts are the same for both.
class CorePopupMenu : public CorePopupMenuTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        CorePopupMenuTest::SetUp();
        write_host_file("C:\\DOCS\\LETTER.TXT", "dear");
        write_host_file("C:\\WORK\\MEMO.TXT", "memo");
        write_host_file("C:\\MISC\\NOTES.TXT", "notes");
        write_host_file("C:\\TEXTS\\A.TXT", "a");
        write_host_file("C:\\TEXTS\\B.TXT", "b");
        // Does not match *.txt, so its absence from the expected submenu shows that the pattern
        // filters the directory.
        write_host_file("C:\\TEXTS\\C.DOC", "c");
    }
    bool owner_drawn() const { return GetParam(); }
    // Giving a profile record keeps start_with from adding its own, so key 104 has to be turned
    // off here to get a flat list. "Archive" is named by key 123 of the profile, has its own
    // record and is registered as a further list; it then appears as a submenu at the head of both
    // histories.
    void start_editor() {
        start_with(kFiles, kDirectories,
                   {{kEditorProfile,
                     RecordBuilder().flag(4001, owner_drawn() ? 1 : 0).flag(104, 0).list(123, {"Archive"}).bytes()},
                    {"DB.Archive", RecordBuilder().list(1120, {"c:\\docs\\old.txt"}).list(1013, {"c:\\old"}).bytes()}},
                   {"Archive"});
    }
};

// Walks one dialog through two menus: first with the file list focused, then with the directory
// list focused. A directory is chosen from the second menu and a file from a third, which ends the
// dialog.
TEST_P(CorePopupMenu, ARightClickShowsTheHistoryTheFocusedListsCommandsAndTheTail) {
    start_editor();
    DialogRun run;
    HWND dialog = open_dialog(run);
    ASSERT_TRUE(dialog && context_);

    // The click gives the file list the focus, and this decides which commands the menu offers. It
    // has to come before the right click, because the menu is built for the list focused at that
    // moment.
    click_list_item(GetDlgItem(dialog, 1120), 0);
    right_click_dialog(dialog);
    ASSERT_TRUE(menu_is_open());
    EXPECT_EQ(popup_texts(), joined({"Directories", "Files", "-", "Delete file...", "Rename file...", "Move file...",
                                     "Copy file...", "-"},
                                    kTail));
    // The "Archive" submenu and a separator come first, then the list in its own order: {{SEP}}
    // gives the second "-", and the pattern gives the two rows A.TXT and B.TXT between memo.txt
    // and notes.txt.
    EXPECT_EQ(submenu_texts("Files"), (Texts{"Archive", "-", "c:\\docs\\letter.txt", "-", "c:\\work\\memo.txt",
                                             "c:\\texts\\A.TXT", "c:\\texts\\B.TXT", "c:\\misc\\notes.txt"}));
    EXPECT_EQ(submenu_texts("Directories"), (Texts{"Archive", "-", "c:\\work", "c:\\misc", "c:\\docs"}));
    // Separators are left out of this check; it covers the items that carry text or a submenu.
    for (const MenuItemInfo& item : open_popup_items()) {
        if (!item.separator) {
            EXPECT_EQ(item.owner_draw, owner_drawn()) << text_of(item);
        }
    }
    // Pending painting has to reach the screen before the screenshot and before the pixels are
    // read below.
    host::update_screen();
    host::save_screenshot(screenshot_path(owner_drawn() ? "core_popup_main_owner.png" : "core_popup_main.png"));
    // "Directories" (item 0) opens a submenu: its arrow stands at the
    // item's right end, owner-drawn or not.
    RECT first{};
    ASSERT_TRUE(host::popup_item_screen_rect(host::open_menu_popups().back().window, 0, first));
    // Counts pure black pixels in the last 14 columns of the item. The limit of 5 asks for a
    // visible mark without tying the test to the exact shape of the arrow.
    int dark = 0;
    for (int x = first.right - 14; x < first.right; ++x)
        for (int y = first.top; y < first.bottom; ++y)
            if (screen_at(x, y) == RGB(0, 0, 0)) ++dark;
    EXPECT_GE(dark, 5) << "the submenu arrow is drawn";
    press_key(VK_ESCAPE);
    EXPECT_FALSE(menu_is_open());

    // The directory list now has the focus, so the four file commands give way to three directory
    // commands while the histories and the tail stay.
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
    // C:\MISC holds this one file, so the list proves that the dialog really changed directory and
    // did not just show another path.
    EXPECT_EQ(list_items(GetDlgItem(dialog, 1120)), Texts{"notes.txt"});
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1088)), "c:\\misc");

    // A file of the pattern entry by the other way: the editor opens it.
    right_click_dialog(dialog);
    // Entry ids count the expanded list from 0x1000, separators included: letter.txt is 0, {{SEP}}
    // 1, memo.txt 2, A.TXT 3 and B.TXT 4. The "Archive" submenu and the separator after it are not
    // counted.
    if (owner_drawn()) ASSERT_TRUE(choose_popup_id(0x1000 + 4));
    else ASSERT_TRUE(choose_by_keyboard("Files>c:\\texts\\B.TXT"));
    // Choosing a file ends the dialog as OK would, so the call has returned with a result by now.
    ASSERT_TRUE(run.result.has_value());
    EXPECT_TRUE(*run.result);
    EXPECT_STREQ(run.file, "C:\\TEXTS\\B.TXT");
    EXPECT_EQ(uninit(), 1);
}

// Key 104: the dialog's files grouped by extension, in the order the
// extensions first appear; a file chosen from its type's submenu opens.
TEST_P(CorePopupMenu, FilesAreCascadedByTypeWithKey104) {
    write_host_file("C:\\WORK\\PLAN.DOC", "plan");
    // The two .txt files stand on either side of the .doc and of a separator, so grouping has to
    // gather entries that are not neighbours.
    start_with({"c:\\docs\\letter.txt", "c:\\work\\plan.doc", "{{SEP}}", "c:\\work\\memo.txt"}, kDirectories,
               {{kEditorProfile, RecordBuilder().flag(4001, owner_drawn() ? 1 : 0).flag(104, 1).bytes()}});
    DialogRun run;
    HWND dialog = open_dialog(run);
    ASSERT_TRUE(dialog && context_);
    right_click_dialog(dialog);
    ASSERT_TRUE(menu_is_open());
    // "*.txt" leads because letter.txt is the first entry. This profile names no further list, so
    // no "Archive" stands before the types.
    EXPECT_EQ(submenu_texts("Files"), (Texts{"*.txt", "*.doc"}));
    // submenu_texts reads one level; the types hold menus of their own, so "Files" is looked up
    // here and followed by hand.
    for (const MenuItemInfo& files : open_popup_items()) {
        if (text_of(files) != "Files") continue;
        auto types = menu_items(files.submenu);
        ASSERT_EQ(types.size(), 2u);
        // The separator that stood before memo.txt in the list is not carried into this group.
        EXPECT_EQ(texts_of(menu_items(types[0].submenu)), (Texts{"c:\\docs\\letter.txt", "c:\\work\\memo.txt"}));
        auto docs = menu_items(types[1].submenu);
        ASSERT_FALSE(docs.empty());
        EXPECT_EQ(text_of(docs[0]), "c:\\work\\plan.doc");
        for (const MenuItemInfo& entry : menu_items(types[0].submenu)) {
            EXPECT_EQ(entry.owner_draw, owner_drawn());
        }
    }
    host::update_screen();
    host::save_screenshot(screenshot_path(owner_drawn() ? "core_popup_cascade_owner.png" : "core_popup_cascade.png"));
    // The id follows the place in the list and not the place in the cascade: letter.txt 0,
    // plan.doc 1, {{SEP}} 2, memo.txt 3. In its submenu memo.txt is the second entry.
    ASSERT_TRUE(choose_popup_id(0x1000 + 3));
    ASSERT_TRUE(run.result.has_value());
    EXPECT_STREQ(run.file, "C:\\WORK\\MEMO.TXT");
    EXPECT_EQ(uninit(), 1);
}

INSTANTIATE_TEST_SUITE_P(OwnerDrawn, CorePopupMenu, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OwnerDrawn" : "Plain"; });

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

// These tests set key 4001 themselves and run once each, so they have a fixture without the
// parameter.
class CorePopupMenuLook : public CorePopupMenuTest {};

// Owner-drawn entries in two columns: the columns as wide as the widest
// path and name of the menu, key 129 added to every height, the
// highlighted entry in the highlight colours on the screen.
TEST_F(CorePopupMenuLook, OwnerDrawnEntriesShareTheirMenusColumnsAndGetTheExtraSpacing) {
    constexpr int kSpacing = 6;
    // The widest path and the widest name belong to different entries, so columns measured from a
    // single entry would fail one of the two width checks.
    const Texts files = {"c:\\docs\\letter.txt", "c:\\work\\projects\\b.txt"};
    start_with(files, {},
               {{kEditorProfile, RecordBuilder().flag(4001, 1).flag(104, 0).flag(143, 1).number(129, kSpacing).bytes()}});
    DialogRun run;
    HWND dialog = open_dialog(run);
    ASSERT_TRUE(dialog && context_);
    // Button 416 opens the file history as a menu of its own, so the two files are its top-level
    // items.
    click_button(416);
    ASSERT_TRUE(menu_is_open());
    auto items = open_popup_items();
    ASSERT_EQ(items.size(), 2u);
    // The item data points to the core's record because key 4001 is on. The record leads to the
    // data shared by the whole menu, where the column widths are kept.
    auto* record = reinterpret_cast<const core::MenuItemRecord*>(items[0].data);
    ASSERT_TRUE(record && record->menu);

    HDC dc = GetDC(0);
    // Measures text in a given font and puts the previous font back, so the screen DC is released
    // as it was obtained.
    auto width = [&](HGDIOBJ font, const char* text) {
        HGDIOBJ old = SelectObject(dc, font);
        SIZE s{};
        GetTextExtentPoint(dc, text, lstrlen(text), &s);
        SelectObject(dc, old);
        return s;
    };
    HGDIOBJ variable = GetStockObject(ANSI_VAR_FONT);
    // Names are measured in the dialog's font, or in the system font when the dialog has none;
    // paths use the variable stock font.
    HGDIOBJ font = context_->dialogFont ? context_->dialogFont : GetStockObject(SYSTEM_FONT);
    EXPECT_EQ(record->menu->pathWidth, width(variable, "c:\\work\\projects\\").cx);
    EXPECT_EQ(record->menu->nameWidth, width(font, "letter.txt").cx);
    // The taller of the two parts sets the height before the spacing is added: a path 13 high
    // beside a name 16 high would give 16 + 6 = 22.
    int height = std::max(width(variable, "c:\\docs\\").cy, width(font, "letter.txt").cy) + kSpacing;
    ReleaseDC(0, dc);

    // The menu opens with nothing highlighted, so one Down marks the first entry and leaves the
    // second in the normal colours for comparison.
    press_key(VK_DOWN);
    host::update_screen();
    auto popups = platform::open_menu_popups();
    ASSERT_FALSE(popups.empty());
    RECT first{}, second{};
    ASSERT_TRUE(platform::popup_item_screen_rect(popups.back().window, 0, first));
    ASSERT_TRUE(platform::popup_item_screen_rect(popups.back().window, 1, second));
    EXPECT_EQ(first.bottom - first.top, height);
    EXPECT_EQ(screen_at(first.right - 3, (first.top + first.bottom) / 2), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(screen_at(second.right - 3, (second.top + second.bottom) / 2), GetSysColor(COLOR_MENU));
    host::save_screenshot(screenshot_path("core_popup_two_columns.png"));
    press_key(VK_ESCAPE);
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CorePopupMenuLook, FilesOpenedInThreeDirectoriesAreOfferedByTheNextDialog) {
    for (const char* f : {"C:\\DOCS\\LETTER.TXT", "C:\\WORK\\MEMO.TXT", "C:\\MISC\\NOTES.TXT"}) write_host_file(f, "x");
    start_with({}, {}, {{kEditorProfile, RecordBuilder().flag(4001, 0).flag(104, 0).bytes()}});
    // The history starts out empty, so whatever the fourth dialog offers must come from these
    // three runs.
    for (const char* f : {"C:\\DOCS\\LETTER.TXT", "C:\\WORK\\MEMO.TXT", "C:\\MISC\\NOTES.TXT"}) {
        DialogRun run;
        HWND dialog = open_dialog(run);
        ASSERT_TRUE(dialog);
        type_into_name(dialog, f);
        ok(dialog);
        ASSERT_TRUE(run.result.has_value()) << f;
    }
    DialogRun run;
    HWND dialog = open_dialog(run);
    ASSERT_TRUE(dialog);
    // The system menu's "Popup menu..." shows the same menu.
    ASSERT_TRUE(choose_system_menu_item(dialog, "Popup menu..."));
    ASSERT_TRUE(menu_is_open());
    EXPECT_EQ(popup_texts().front(), "Directories");
    press_key(VK_ESCAPE);
    right_click_dialog(dialog);
    // Newest first: notes.txt was opened last and leads. The paths were typed in capitals and are
    // shown in lower case.
    EXPECT_EQ(submenu_texts("Files"), (Texts{"c:\\misc\\notes.txt", "c:\\work\\memo.txt", "c:\\docs\\letter.txt"}));
    EXPECT_EQ(submenu_texts("Directories"), (Texts{"c:\\misc", "c:\\work", "c:\\docs"}));
    ASSERT_TRUE(choose_popup_item("Files>c:\\work\\memo.txt"));
    ASSERT_TRUE(run.result.has_value());
    EXPECT_STREQ(run.file, "C:\\WORK\\MEMO.TXT");
    EXPECT_EQ(uninit(), 1);
}

// A history taller than the screen continues in further columns.
TEST_F(CorePopupMenuLook, AMenuTallerThanTheScreenContinuesInAnotherColumn) {
    Texts directories;
    // None of these directories is created; the menu lists them all the same, as the count below
    // requires.
    for (int i = 0; i < 120; ++i) directories.push_back("c:\\dir" + std::to_string(i));
    start_with({}, directories, {{kEditorProfile, RecordBuilder().flag(4001, 0).flag(104, 0).bytes()}});
    DialogRun run;
    HWND dialog = open_dialog(run);
    ASSERT_TRUE(dialog && context_);
    // Held down on the arrow: the menu covers the whole screen's height,
    // so a release would choose the entry under the pointer.
    RECT arrow{};
    module_export<BOOL(WINAPI*)(HWND, WORD, LPRECT)>("VTLCTRL", "TOOLBAR_RECTFROMID")(context_->toolbar, 417, &arrow);
    POINT at{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2};
    ClientToScreen(context_->toolbar, &at);
    mouse_down(at);
    auto items = open_popup_items();
    ASSERT_EQ(items.size(), directories.size());
    // An item with a column break is the first of its column, so the row count restarts before it
    // is counted. Five items with a break at the fourth give columns = 2 and most = 3.
    int columns = 1, rows = 0, most = 0;
    for (const MenuItemInfo& item : items) {
        if (item.column_break) {
            ++columns;
            rows = 0;
        }
        most = std::max(most, ++rows);
    }
    EXPECT_GE(columns, 2);
    EXPECT_LE(most * GetSystemMetrics(SM_CYMENU), GetSystemMetrics(SM_CYSCREEN));
    host::update_screen();
    host::save_screenshot(screenshot_path("core_popup_columns.png"));
    // The menu is closed before the button is released, so the release finds no entry to choose.
    press_key(VK_ESCAPE);
    mouse_up(at);
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
