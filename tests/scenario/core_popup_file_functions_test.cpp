// The file functions as a person reaches them from the popup menu of the
// editor's File Open: deleting the selected files (stopping at a read-only
// one), Delete with nothing selected, deleting, making and renaming
// directories from the directory list.
#include <algorithm>
#include <filesystem>

#include "platform/dosrt.h"
#include "scenario/core_popup_menu_fixture.h"

namespace vtl::test {
namespace {

class CorePopupFileFunctions : public CorePopupMenuTest {
protected:
    static int index_of(HWND list, const std::string& text) {
        Texts items = list_items(list);
        auto at = std::find(items.begin(), items.end(), text);
        return at == items.end() ? -1 : static_cast<int>(at - items.begin());
    }
    // Selects items of the dialog's list as a click would, and tells the
    // dialog, which then knows the selection.
    static void select(HWND dialog, int list_id, const std::vector<int>& items, bool multiple) {
        HWND list = GetDlgItem(dialog, list_id);
        SetFocus(list);
        if (multiple) SendMessage(list, LB_SETSEL, FALSE, -1);
        for (int i : items) {
            if (multiple) SendMessage(list, LB_SETSEL, TRUE, i);
            else SendMessage(list, LB_SETCURSEL, i, 0);
        }
        SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(list_id), MAKELPARAM(list, LBN_SELCHANGE));
        // The selection reaches the dialog's record as a deferred event.
        host::advance_clock(20);
        host::run_until_idle();
    }
    // The question of the "Delete Items" dialog: the names it lists; Yes
    // is pressed.
    static Texts confirm_delete() {
        host::run_until_idle();
        HWND ask = FindWindow(nullptr, "Delete Items");
        if (!ask) return {"<no Delete Items dialog>"};
        Texts names;
        for (HWND c = GetWindow(ask, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            char cls[32] = "";
            GetClassName(c, cls, sizeof cls);
            if (lstrcmpi(cls, "ComboBox") != 0) continue;
            int n = static_cast<int>(SendMessage(c, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                char text[300] = "";
                SendMessage(c, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                names.push_back(text);
            }
        }
        click(GetDlgItem(ask, IDYES));
        return names;
    }
    bool exists(const char* dos_path) const { return std::filesystem::exists(host(dos_path)); }
    void docs(std::initializer_list<const char*> names) {
        for (const char* n : names) write_host_file(std::string("C:\\DOCS\\") + n, "x");
    }
};

TEST_F(CorePopupFileFunctions, DeletingThreeSelectedFilesNamesThemAndStopsAtTheReadOnlyOne) {
    docs({"FIRST.TXT", "SECOND.TXT", "THIRD.TXT"});
    write_host_file("C:\\DOCS\\DESCRIPT.ION", "FIRST.TXT First letter.txt\r\nSECOND.TXT Second letter.txt\r\n"
                                              "THIRD.TXT Third letter.txt\r\n");
    start_with({}, {});
    ASSERT_EQ(_dos_setfileattr("C:\\DOCS\\SECOND.TXT", _A_RDONLY), 0u);
    DialogRun run;
    prepare(run, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY);
    run.ofn.lpstrInitialDir = "C:\\DOCS";
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    HWND files = GetDlgItem(dialog, 1120);
    std::vector<int> chosen;
    for (const char* name : {"first.txt", "second.txt", "third.txt"}) {
        int i = index_of(files, name);
        ASSERT_GE(i, 0) << name << " in " << ::testing::PrintToString(list_items(files));
        chosen.push_back(i);
    }
    select(dialog, 1120, chosen, true);
    right_click_dialog(dialog);
    ASSERT_TRUE(choose_entry("Delete file...")) << ::testing::PrintToString(popup_texts());
    EXPECT_EQ(confirm_delete(), (Texts{"First letter.txt", "Second letter.txt", "Third letter.txt"}));
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_NE(box->text.find("cannot be deleted, as it is marked as Read Only"), std::string::npos) << box->text;
    EXPECT_NE(box->text.find("Second letter.txt"), std::string::npos) << box->text;
    answer_message_box("OK");
    EXPECT_FALSE(exists("C:\\DOCS\\FIRST.TXT"));
    EXPECT_TRUE(exists("C:\\DOCS\\SECOND.TXT"));
    EXPECT_TRUE(exists("C:\\DOCS\\THIRD.TXT"));
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CorePopupFileFunctions, DeleteWithNothingSelectedSaysSoAndDeletesNothing) {
    docs({"FIRST.TXT"});
    start_with({}, {});
    DialogRun run;
    prepare(run, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY);
    run.ofn.lpstrInitialDir = "C:\\DOCS";
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    select(dialog, 1120, {}, true);
    right_click_dialog(dialog);
    ASSERT_TRUE(choose_entry("Delete file...")) << ::testing::PrintToString(popup_texts());
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Select a file from the file list, then select Delete to delete that file.");
    answer_message_box("OK");
    EXPECT_TRUE(exists("C:\\DOCS\\FIRST.TXT"));
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CorePopupFileFunctions, AnEmptyDirectoryIsDeletedAndOneWithFilesIsKeptWithTheReasons) {
    std::filesystem::create_directories(host("C:\\DOCS\\EMPTY"));
    write_host_file("C:\\DOCS\\FULL\\KEEP.TXT", "x");
    start_with({}, {});
    DialogRun run;
    HWND dialog = open_dialog(run, "C:\\DOCS");
    ASSERT_TRUE(dialog);
    HWND dirs = GetDlgItem(dialog, 1121);
    for (const char* name : {"empty", "full"}) {
        SCOPED_TRACE(name);
        int item = index_of(dirs, name);
        ASSERT_GE(item, 0) << ::testing::PrintToString(list_items(dirs));
        select(dialog, 1121, {item}, false);
        right_click_dialog(dialog);
        ASSERT_TRUE(choose_entry("Delete directory...")) << ::testing::PrintToString(popup_texts());
        EXPECT_EQ(confirm_delete().size(), 1u);
        if (std::string(name) == "full") {
            auto box = current_message_box();
            ASSERT_TRUE(box);
            EXPECT_NE(box->text.find("Could not remove the directory"), std::string::npos) << box->text;
            EXPECT_NE(box->text.find("The directory contains files"), std::string::npos) << box->text;
            answer_message_box("OK");
        }
        host::run_until_idle();
    }
    EXPECT_FALSE(exists("C:\\DOCS\\EMPTY"));
    EXPECT_TRUE(exists("C:\\DOCS\\FULL\\KEEP.TXT"));
    // The dialog stays in the parent of what was deleted.
    EXPECT_EQ(index_of(dirs, "empty"), -1) << ::testing::PrintToString(list_items(dirs));
    EXPECT_GE(index_of(dirs, "full"), 0);
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CorePopupFileFunctions, MakeDirectoryMakesTheWholePathAndTheDialogChangesToIt) {
    std::filesystem::create_directories(host("C:\\DOCS"));
    start_with({}, {});
    DialogRun run;
    HWND dialog = open_dialog(run, "C:\\DOCS");
    ASSERT_TRUE(dialog);
    select(dialog, 1121, {index_of(GetDlgItem(dialog, 1121), "docs")}, false);
    right_click_dialog(dialog);
    ASSERT_TRUE(choose_entry("Create directory...")) << ::testing::PrintToString(popup_texts());
    host::run_until_idle();
    HWND make = FindWindow(nullptr, "Make Directory");
    ASSERT_TRUE(make);
    HWND name = GetDlgItem(make, 102);
    char shown[300] = "";
    GetWindowText(name, shown, sizeof shown);
    EXPECT_STRCASEEQ(shown, "c:\\docs\\") << "filled from the directory list's selection";
    SetFocus(name);
    SendMessage(name, EM_SETSEL, 0, MAKELPARAM(0, -1));
    type_text("C:\\DOCS\\PROJECTS\\2024\\DRAFTS");
    if (SendMessage(GetDlgItem(make, 103), BM_GETCHECK, 0, 0) == 0) click(GetDlgItem(make, 103));
    click(GetDlgItem(make, IDOK));
    host::advance_clock(20);
    host::run_until_idle();
    EXPECT_TRUE(std::filesystem::is_directory(host("C:\\DOCS\\PROJECTS\\2024\\DRAFTS")));
    char current[300] = "";
    GetDlgItemText(dialog, 1088, current, sizeof current);
    EXPECT_STREQ(current, "c:\\docs\\projects\\2024\\drafts") << "the dialog went to the new directory";
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CorePopupFileFunctions, ADirectoryRenamedFromItsParentTakesTheDialogAlong) {
    write_host_file("C:\\DOCS\\OLDNAME\\KEEP.TXT", "x");
    start_with({}, {});
    DialogRun run;
    HWND dialog = open_dialog(run, "C:\\DOCS");
    ASSERT_TRUE(dialog);
    HWND dirs = GetDlgItem(dialog, 1121);
    select(dialog, 1121, {index_of(dirs, "oldname")}, false);
    right_click_dialog(dialog);
    ASSERT_TRUE(choose_entry("Rename directory...")) << ::testing::PrintToString(popup_texts());
    host::run_until_idle();
    HWND transfer = FindWindow(nullptr, "Rename Directory");
    ASSERT_TRUE(transfer);
    HWND name = GetDlgItem(transfer, 1230);
    SetFocus(name);
    SendMessage(name, EM_SETSEL, 0, MAKELPARAM(0, -1));
    type_text("NEWNAME");
    click(GetDlgItem(transfer, IDOK));
    host::advance_clock(20);
    host::run_until_idle();
    EXPECT_TRUE(std::filesystem::exists(host("C:\\DOCS\\NEWNAME\\KEEP.TXT")));
    EXPECT_FALSE(std::filesystem::exists(host("C:\\DOCS\\OLDNAME")));
    char current[300] = "";
    GetDlgItemText(dialog, 1088, current, sizeof current);
    EXPECT_STRCASEEQ(current, "c:\\docs\\newname") << "renamed from its parent, the dialog goes into it";
    EXPECT_TRUE(std::filesystem::exists(host("C:\\DOCS\\NEWNAME\\KEEP.TXT")));
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CorePopupFileFunctions, ADirectoryRenamedFromInsideKeepsTheDialogThereAndCannotMoveToAnotherParent) {
    write_host_file("C:\\DOCS\\OLDNAME\\KEEP.TXT", "x");
    std::filesystem::create_directories(host("C:\\OTHER"));
    start_with({}, {});
    DialogRun run;
    HWND dialog = open_dialog(run, "C:\\DOCS\\OLDNAME");
    ASSERT_TRUE(dialog);
    HWND dirs = GetDlgItem(dialog, 1121);
    auto rename_to = [&](const char* target) {
        select(dialog, 1121, {index_of(dirs, "oldname") >= 0 ? index_of(dirs, "oldname") : index_of(dirs, "newname")},
               false);
        right_click_dialog(dialog);
        if (!choose_entry("Rename directory...")) return false;
        host::run_until_idle();
        HWND transfer = FindWindow(nullptr, "Rename Directory");
        if (!transfer) return false;
        HWND name = GetDlgItem(transfer, 1230);
        SetFocus(name);
        SendMessage(name, EM_SETSEL, 0, MAKELPARAM(0, -1));
        type_text(target);
        click(GetDlgItem(transfer, IDOK));
        host::advance_clock(20);
        host::run_until_idle();
        return true;
    };
    ASSERT_TRUE(rename_to("C:\\OTHER\\MOVED"));
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Cannot move direcories");
    answer_message_box("OK");
    EXPECT_TRUE(std::filesystem::exists(host("C:\\DOCS\\OLDNAME\\KEEP.TXT")));
    ASSERT_TRUE(rename_to("NEWNAME"));
    EXPECT_FALSE(current_message_box()) << "no error";
    EXPECT_TRUE(std::filesystem::exists(host("C:\\DOCS\\NEWNAME\\KEEP.TXT")));
    char current[300] = "";
    GetDlgItemText(dialog, 1088, current, sizeof current);
    EXPECT_STRCASEEQ(current, "c:\\docs\\newname") << "the dialog stays in the directory under its new name";
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CorePopupFileFunctions, TheRootIsNeitherDeletedNorRenamed) {
    write_host_file("C:\\DOCS\\KEEP.TXT", "x");
    start_with({}, {});
    DialogRun run;
    HWND dialog = open_dialog(run, "C:\\DOCS");
    ASSERT_TRUE(dialog);
    Texts asked;
    for (const char* command : {"Delete directory...", "Rename directory..."}) {
        SCOPED_TRACE(command);
        select(dialog, 1121, {0}, false);
        right_click_dialog(dialog);
        ASSERT_TRUE(choose_entry(command)) << ::testing::PrintToString(popup_texts());
        auto box = current_message_box();
        ASSERT_TRUE(box);
        asked.push_back(box->text);
        answer_message_box("OK");
    }
    EXPECT_EQ(asked, (Texts{"Cannot delete the root directory.", "Cannot rename the root directory."}));
    EXPECT_TRUE(exists("C:\\DOCS\\KEEP.TXT"));
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
