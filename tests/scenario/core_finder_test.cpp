// The file finder as a person uses it from the editor's File Open dialog:
// patterns, directories, texts, the found list, the list file, Open, Run,
// the directory picker.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "harness/screen_probe.h"
#include "scenario/core_finder_fixture.h"

namespace vtl::test {
namespace {

class Finder : public FinderTest {
protected:
    void SetUp() override {
        FinderTest::SetUp();
        write("DOCS/A.TXT", "one\r\ntwo\r\nb\r\nalphabet\r\n");
        write("DOCS/B.DOC", "ALPHA here\r\n");
        write("DOCS/E.TXT", "nothing\r\n");
        write("DOCS/SUB/C.TXT", "  alpha\n");
        write("OTHER/D.TXT", "Alpha");
    }
};

TEST_F(Finder, FindReplaceFromTheDialogsPopupMenuOpensTheFinderForThatDialog) {
    start();
    // A right click on a blank part of the dialog opens its popup menu.
    RECT r;
    GetClientRect(open_, &r);
    POINT blank{r.right - 4, r.bottom - 30};
    for (int y = 3; y < r.bottom; y += 4) {
        POINT p{3, y};
        if (ChildWindowFromPoint(open_, p) != open_) continue;
        blank = p;
        break;
    }
    ClientToScreen(open_, &blank);
    click_at(blank, 1);
    bool chosen = false;
    for (const MenuItemInfo& i : open_popup_items())
        if (i.id == 407) chosen = choose_popup_id(i.id);
    ASSERT_TRUE(chosen) << "the menu has Find/Replace...";
    host::run_until_idle();
    finder_ = FindWindow(nullptr, "File Find");
    ASSERT_TRUE(finder_);
    EXPECT_EQ(GetWindow(finder_, GW_OWNER), open_) << "owned by the dialog it was asked from";
    close_finder();
}

TEST_F(Finder, TwoPatternsAndTwoDirectoriesAreSearchedForTwoTextsAndFilesWithLinesComeFirst) {
    start();
    ASSERT_TRUE(open_finder());
    EXPECT_TRUE(IsWindowVisible(finder_));
    EXPECT_EQ(window_text(item(IDOK)), "&Search!");
    EXPECT_EQ(window_text(item(IDCANCEL)), "Close");
    search("*.txt; *.doc", "C:\\DOCS; C:\\MISSING ;C:\\OTHER", "alpha\nb");
    auto box = current_message_box();
    ASSERT_TRUE(box) << "the missing directory is asked about";
    EXPECT_EQ(box->text, "Could not find 'C:\\MISSING' directory. Would you like to terminate the search?");
    EXPECT_EQ(box->style & MB_ICONQUESTION, static_cast<UINT>(MB_ICONQUESTION));
    ASSERT_TRUE(answer_message_box(IDNO));
    finish_search();

    auto items = found();
    int a = index_of("c:\\docs\\a.txt");
    ASSERT_GE(a, 0) << ::testing::PrintToString(items);
    EXPECT_EQ(items[a + 1], "(00003) b") << "a short text beside a longer one";
    EXPECT_EQ(items[a + 2], "(00004) alphabet") << "listed once";
    int b = index_of("c:\\docs\\b.doc");
    ASSERT_GE(b, 0) << "the second pattern, trimmed";
    EXPECT_EQ(items[b + 1], "(00001) ALPHA here");
    int c = index_of("c:\\docs\\sub\\c.txt");
    ASSERT_GE(c, 0);
    EXPECT_EQ(items[c + 1], "(00001) alpha");
    int d = index_of("c:\\other\\d.txt");
    ASSERT_GE(d, 0) << "the directory after the missing one";
    EXPECT_EQ(items[d + 1], "(00001) Alpha") << "a last line without line feed";
    EXPECT_EQ(index_of("c:\\docs\\e.txt"), static_cast<int>(items.size()) - 1) << "files without lines come last";
    EXPECT_EQ(window_text(item(174)), "5");
    for (int id : {141, 212, 185, 157, 188, 186}) EXPECT_TRUE(IsWindowEnabled(item(id))) << id;
    ASSERT_TRUE(host::save_screenshot(screenshot_path("finder_found_list.png")));
}

TEST_F(Finder, CaseSensitivityAndSubdirectoriesDecideWhatIsFound) {
    start();
    ASSERT_TRUE(open_finder());
    search("*.*", "C:\\DOCS;C:\\OTHER", "Alpha", true, true);
    auto items = found();
    EXPECT_GE(index_of("(00001) Alpha"), 0);
    EXPECT_EQ(index_of("(00001) ALPHA here"), -1);
    EXPECT_EQ(index_of("(00001) alpha"), -1);

    search("*.*", "C:\\DOCS;C:\\OTHER", "Alpha", true, false);
    EXPECT_GE(index_of("(00001) ALPHA here"), 0);
    EXPECT_GE(index_of("(00001) alpha"), 0);
    EXPECT_GE(index_of("(00004) alphabet"), 0);

    search("*.txt", "C:\\DOCS", "", false);
    items = found();
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string>{"c:\\docs\\a.txt", "c:\\docs\\e.txt"})) << "names only, no subdirectory";
    EXPECT_FALSE(IsWindowEnabled(item(188))) << "no lines, no Replace";
    EXPECT_FALSE(IsWindowEnabled(item(186)));
}

TEST_F(Finder, NothingFoundShowsThePlaceholderAndDisablesOpenAndCopyTo) {
    start();
    ASSERT_TRUE(open_finder());
    search("*.xyz", "C:\\DOCS");
    EXPECT_EQ(found(), (std::vector<std::string>{"<No files found>"}));
    EXPECT_EQ(window_text(item(174)), "0");
    EXPECT_FALSE(IsWindowEnabled(item(141)));
    EXPECT_FALSE(IsWindowEnabled(item(185)));
}

TEST_F(Finder, TheFieldChecksComeBeforeAnySearch) {
    start();
    ASSERT_TRUE(open_finder());
    struct Case {
        const char* files;
        const char* dirs;
        const char* message;
    };
    const Case cases[] = {
        {"", "C:\\DOCS", "Enter a full or partial file name to search for, then click OK."},
        {"*.txt", "", "Enter at least one directory or drive to search through."},
        {"docs\\*.txt", "C:\\DOCS", "Only file names are allowed in the 'File(s) to find:' field."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        search(c.files, c.dirs);
        auto box = current_message_box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, c.message);
        EXPECT_EQ(box->style & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
        answer_message_box(IDOK);
    }
}

TEST_F(Finder, CancelInTheProgressDialogKeepsWhatWasFound) {
    start();
    ASSERT_TRUE(open_finder());
    search("*.txt", "C:\\DOCS;C:\\MISSING;C:\\OTHER", "alpha");
    ASSERT_TRUE(current_message_box());
    HWND progress = FindWindow(nullptr, "Searching...");
    ASSERT_TRUE(progress) << "the progress dialog is up during the search";
    host::post(progress, WM_COMMAND, IDCANCEL, 0);
    answer_message_box(IDNO);
    finish_search();
    EXPECT_FALSE(IsWindow(progress));
    EXPECT_GE(index_of("c:\\docs\\a.txt"), 0);
    EXPECT_EQ(index_of("c:\\other\\d.txt"), -1) << "cancelled before the last directory";
    EXPECT_TRUE(IsWindowEnabled(finder_));
}

TEST_F(Finder, TheListFileKeepsTheListAndSelectionBetweenUses) {
    start();
    ASSERT_TRUE(open_finder());
    search("*.txt", "C:\\DOCS", "alpha");
    int c = index_of("(00001) alpha");
    ASSERT_GE(c, 0);
    click_list_item(item(139), c);
    auto before = found();
    close_finder();

    std::string file = read(kListFile);
    EXPECT_EQ(file.substr(0, 14), ";\r\n; WARNING:\r");
    EXPECT_NE(file.find("File: c:\\docs\\A.TXT\t("), std::string::npos) << file;
    EXPECT_NE(file.find("\r\n4......:alphabet\r\n\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("File: c:\\docs\\sub\\C.TXT\t("), std::string::npos) << file;
    EXPECT_NE(file.find("\r\nFile: c:\\docs\\e.txt\t("), std::string::npos) << "a file without lines keeps its case";

    ASSERT_TRUE(open_finder());
    EXPECT_EQ(found(), before);
    EXPECT_EQ(SendMessage(item(139), LB_GETCURSEL, 0, 0), c);
    EXPECT_EQ(window_text(item(137)), "*.txt");
    EXPECT_EQ(window_text(item(213)), "C:\\DOCS");
    EXPECT_EQ(GetFocus(), item(139));
}

TEST_F(Finder, OpenOpensTheFoundFileInTheDialog) {
    start();
    ASSERT_TRUE(open_finder());
    search("*.txt", "C:\\DOCS", "alphabet");
    int a = index_of("c:\\docs\\a.txt");
    ASSERT_GE(a, 0);
    double_click_list_item(item(139), a + 1);  // the line: its file is meant
    EXPECT_FALSE(IsWindow(finder_));
    EXPECT_FALSE(IsWindow(open_));
    EXPECT_EQ(window_text(editor_), "Editor - A.TXT");
}

TEST_F(Finder, RunStartsTheProgramOfTheFoundFileOrSaysThereIsNone) {
    start();
    write("DOCS/NOTE.ABC", "alpha\r\n");
    TaskAgent probe("C:\\VTL\\PROBE.EXE");
    probe.run([] { WriteProfileString("Extensions", "txt", "C:\\WINDOWS\\EDITOR.EXE ^.txt"); });
    ASSERT_TRUE(open_finder());
    search("*.txt;*.abc", "C:\\DOCS", "alpha");
    int a = index_of("c:\\docs\\a.txt");
    ASSERT_GE(a, 0);
    click_list_item(item(139), a + 1);
    click(item(212));
    HWND started = 0;
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (window_text(w) == "Editor - A.TXT") started = w;
    ASSERT_TRUE(started) << "Run started the program of .TXT with the file";
    host::post(started, WM_CLOSE, 0, 0);
    host::run_until_idle();

    click_list_item(item(139), index_of("c:\\docs\\note.abc"));
    click(item(212));
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text.substr(0, 44), "No application is associated with this file.");
    answer_message_box(IDOK);
}

TEST_F(Finder, ASecondFinderIsRefusedWhileOneIsOpen) {
    start();
    ASSERT_TRUE(open_finder());
    HWND first = finder_;
    open_finder();
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text.substr(0, 58), "This function is currently active for another application.");
    answer_message_box(IDOK);
    EXPECT_TRUE(IsWindow(first));
}

TEST_F(Finder, ThePickerFillsTheDirsField) {
    start();
    ASSERT_TRUE(open_finder());
    set_text(213, "C:\\DOCS\\SUB");
    click(item(136));
    HWND picker = FindWindow(nullptr, "Pick Directories");
    ASSERT_TRUE(picker);
    HWND selected = GetDlgItem(picker, 1013);
    EXPECT_EQ(list_items(selected), (std::vector<std::string>{"C:\\DOCS\\SUB"}));
    click(GetDlgItem(picker, 4009));
    EXPECT_EQ(list_items(selected).size(), 1u) << "the selected directory is there already";
    HWND tree = GetDlgItem(picker, 1121);
    ASSERT_EQ(list_items(tree), (std::vector<std::string>{"c:\\", "docs", "sub"}));
    double_click_list_item(tree, 1);  // into C:\DOCS
    click(GetDlgItem(picker, 4009));
    auto chosen = list_items(selected);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[1], "c:\\docs");
    EXPECT_EQ(SendMessage(selected, LB_GETCURSEL, 0, 0), 1) << "added and selected";
    click_list_item(selected, 0);
    click(GetDlgItem(picker, 4010));
    EXPECT_EQ(list_items(selected), (std::vector<std::string>{"c:\\docs"}));
    click(GetDlgItem(picker, IDOK));
    EXPECT_FALSE(IsWindow(picker));
    EXPECT_EQ(lstrcmpi(window_text(item(213)).c_str(), "C:\\DOCS"), 0) << window_text(item(213));

    click(item(136));
    picker = FindWindow(nullptr, "Pick Directories");
    ASSERT_TRUE(picker);
    click(GetDlgItem(picker, 4011));
    EXPECT_TRUE(list_items(GetDlgItem(picker, 1013)).empty());
    click(GetDlgItem(picker, IDCANCEL));
    EXPECT_EQ(lstrcmpi(window_text(item(213)).c_str(), "C:\\DOCS"), 0) << "Cancel leaves the field";
}

TEST_F(Finder, AWalkNeverEntersALoopOrOpensAFifo) {
    std::filesystem::create_directory_symlink("..", host_path("DOCS/SUB/BACK"));
    ASSERT_EQ(mkfifo(host_path("DOCS/PIPE.TXT").c_str(), 0644), 0);
    start();
    ASSERT_TRUE(open_finder());
    search("*.txt", "C:\\DOCS", "alpha");
    EXPECT_FALSE(FindWindow(nullptr, "Searching...")) << "the search ended";
    for (const std::string& entry : found()) {
        EXPECT_EQ(entry.find("back"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("pipe"), std::string::npos) << entry;
    }
    EXPECT_GE(index_of("c:\\docs\\sub\\c.txt"), 0);
}

TEST_F(Finder, AListFileThatCannotBeWrittenStaysAsItWasAndEditLinesKeepsTheFinderOpen) {
    write(kListFile, "; an old list\r\nFile: c:\\docs\\old.txt\t(1 2 3)\r\n");
    for (int n = 0; n < 256; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "VTL/$$TMP%03d", n);
        write(name, "");
    }
    start();
    ASSERT_TRUE(open_finder());
    EXPECT_EQ(found(), (std::vector<std::string>{"c:\\docs\\old.txt"}));
    search("*.txt", "C:\\DOCS", "alpha");
    click(item(186));
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Could not create file to save found information.");
    answer_message_box(IDOK);
    EXPECT_TRUE(IsWindow(finder_)) << "the finder stays open with its list";
    EXPECT_GE(index_of("c:\\docs\\a.txt"), 0);
    EXPECT_TRUE(IsWindow(open_));

    click(item(IDCANCEL));
    box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Could not create file to save found information.");
    answer_message_box(IDOK);
    EXPECT_FALSE(IsWindow(finder_));
    EXPECT_EQ(read(kListFile), "; an old list\r\nFile: c:\\docs\\old.txt\t(1 2 3)\r\n");
}

TEST_F(Finder, OpenAndEditLinesSayThereIsNoFieldWhenTheDialogHasGone) {
    start();
    auto prop_get = module_export<decltype(&PROP_GET)>("VTLLIBS", "PROP_GET");
    LPARAM context = prop_get(open_, "VTLAppProp");
    click(GetDlgItem(open_, IDCANCEL));
    ASSERT_FALSE(IsWindow(open_));
    auto* request = static_cast<FILEFINDREQUEST*>(module_export<decltype(&FILEFIND_CREATE)>("VTLLIB", "FILEFIND_CREATE")());
    request->owner = editor_;
    request->context = reinterpret_cast<LPVOID>(context);
    request->flags = REQUEST_FREE;
    host::post(launcher_, VTLM_FILEFIND, 0, reinterpret_cast<LPARAM>(request));
    host::run_until_idle();
    finder_ = FindWindow(nullptr, "File Find");
    ASSERT_TRUE(finder_);
    search("*.txt", "C:\\DOCS", "alpha");
    for (int id : {141, 186}) {
        SCOPED_TRACE(id);
        click(item(id));
        auto box = current_message_box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, "Cannot open the specified file. No file name field exists in the Open/Save As dialog.");
        answer_message_box(IDOK);
        EXPECT_TRUE(IsWindow(finder_));
    }
    close_finder();
}

TEST_F(Finder, ClearEmptiesTheListAndCopyToIsNotAvailableYet) {
    start();
    ASSERT_TRUE(open_finder());
    search("*.txt", "C:\\DOCS", "alpha");
    click(item(185));
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "This function is not available yet.");
    answer_message_box(IDOK);

    click(item(157));
    EXPECT_EQ(found(), (std::vector<std::string>{"<No files found>"}));
    for (int id : {141, 212, 185, 188, 186}) EXPECT_FALSE(IsWindowEnabled(item(id))) << id;
    EXPECT_EQ(GetFocus(), GetWindow(item(137), GW_CHILD)) << "the Files field has the focus";
    close_finder();
    EXPECT_EQ(read(kListFile).find("File:"), std::string::npos) << "the emptied list is written";
}

}  // namespace
}  // namespace vtl::test
