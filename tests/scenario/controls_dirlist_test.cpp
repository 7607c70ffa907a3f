// Directory lists: DlgDirList goes to the directory of a path and lists
// the pattern's files, the subdirectories and the drives; DlgDirSelect
// reads the choice back.
#include <filesystem>
#include <fstream>

#include "scenario/dialogs_fixture.h"

namespace vtl::test {
namespace {

using DirectoryLists = DialogTest;

constexpr WORD kList = 10, kPath = 11, kCombo = 12;

TEST_F(DirectoryLists, DlgDirListChangesToThePathsDirectoryAndListsItsParts) {
    // The tree has to exist before WM_INITDIALOG lists it. B.DOC is there to be left out by the
    // *.TXT pattern.
    std::filesystem::create_directories(host_path("DATA/SUB"));
    for (const char* f : {"DATA/A.TXT", "DATA/B.DOC", "DATA/C.TXT"}) std::ofstream(host_path(f)) << "x";
    boot();
    DialogBuilder d("Files", 200, 120);
    d.list(kList, LBS_SORT | WS_TABSTOP, 5, 5, 100, 80).label("", kPath, 5, 90, 150).combo(kCombo, CBS_DROPDOWNLIST | WS_VSCROLL, 110, 5);
    std::string spec_after;
    int listed = 0, combo_listed = 0;
    int result = 0;
    std::string selected_dir, selected_file;
    // The flags start as the opposite of what is expected, so a handler that did not run fails the
    // checks.
    BOOL dir_flag = FALSE, file_flag = TRUE;
    start_dialog_task(d, [&](HWND h, UINT msg, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (msg == WM_INITDIALOG) {
            // A writable array, because DlgDirList cuts the path down in place: the directory goes
            // to the label and "*.TXT" stays behind.
            char path_pattern[80] = "C:\\DATA\\*.TXT";
            listed = DlgDirList(h, path_pattern, kList, kPath, DDL_DIRECTORY | DDL_DRIVES);
            spec_after = path_pattern;
            char drives[16] = "*.*";
            // The 0 means that no label is to be updated, and DDL_EXCLUSIVE keeps ordinary files
            // out, so the drives stand alone.
            combo_listed = DlgDirListComboBox(h, drives, kCombo, 0, DDL_DRIVES | DDL_EXCLUSIVE);
        }
        if (msg == WM_USER) {
            char out[64];
            // 0xFFFF is -1, a search from the first item; case is ignored.
            SendDlgItemMessage(h, kList, LB_SELECTSTRING, 0xFFFF, reinterpret_cast<LPARAM>("[sub]"));
            // For a directory the answer is true and the brackets give way to a trailing
            // backslash, ready to be joined with a pattern: "[sub]" becomes "sub\". A file name
            // comes back as it is, with a false answer.
            dir_flag = DlgDirSelect(h, out, kList);
            selected_dir = out;
            SendDlgItemMessage(h, kList, LB_SELECTSTRING, 0xFFFF, reinterpret_cast<LPARAM>("c.txt"));
            file_flag = DlgDirSelect(h, out, kList);
            selected_file = out;
        }
        (void)wParam;
        return {};
    }, &result);
    host::run_until_idle();
    HWND dialog = active_dialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(listed);
    EXPECT_TRUE(combo_listed);
    EXPECT_EQ(spec_after, "*.TXT") << "the path is left with the pattern alone";
    EXPECT_EQ(window_text(GetDlgItem(dialog, kPath)), "c:\\data");
    // The bracketed entries sort ahead of the letters, and "-" sorts before ".", which puts the
    // drive first.
    EXPECT_EQ(list_items(GetDlgItem(dialog, kList)),
              (std::vector<std::string>{"[-c-]", "[..]", "[sub]", "a.txt", "c.txt"}));
    EXPECT_EQ(combo_items(GetDlgItem(dialog, kCombo)), (std::vector<std::string>{"[-c-]"}));
    // The message is posted, so the choices are made when the next run dispatches it, after the
    // lists have been checked.
    PostMessage(dialog, WM_USER, 0, 0);
    host::run_until_idle();
    EXPECT_TRUE(dir_flag);
    EXPECT_EQ(selected_dir, "sub\\");
    EXPECT_FALSE(file_flag);
    EXPECT_EQ(selected_file, "c.txt");
}

}  // namespace
}  // namespace vtl::test
