// The file dialog from creation to destruction as a program that attaches
// to it sees it through a system-wide WH_CALLWNDPROC hook (the test
// library CDLGHOOK.DLL): which windows pass WM_NCCREATE and with what,
// a style changed there, the structure changed at WM_INITDIALOG and put
// back, the hook it puts in, and when "commdlg_FileNameOK" comes.
#include <algorithm>

#include "modules/cdlghook/cdlghook.h"
#include "scenario/commdlg_fixture.h"

namespace vtl::test {
namespace {

constexpr char kHookFilter[] = "Logs (*.log)\0*.log\0Lists (*.lst)\0*.lst\0";

class DialogSequence : public FileDialogTest {
protected:
    void boot_with_library(int refusals = 0) {
        make_documents();
        for (const char* f : {"HOOKDIR/A.LOG", "HOOKDIR/B.LOG", "HOOKDIR/B.TXT", "HOOKDIR/C.LST"}) write_file(f);
        install_module(c_drive(), "CDLGHOOK.DLL", "C:\\WINDOWS\\SYSTEM");
        boot_machine();
        HINSTANCE lib = LoadLibrary("CDLGHOOK.DLL");
        ASSERT_GT(lib, 32);
        auto install = reinterpret_cast<CdlgHookInstall>(GetProcAddress(lib, "CDLGHOOK_INSTALL"));
        count_ = reinterpret_cast<CdlgHookEventCount>(GetProcAddress(lib, "CDLGHOOK_EVENTCOUNT"));
        event_at_ = reinterpret_cast<CdlgHookEventAt>(GetProcAddress(lib, "CDLGHOOK_EVENT"));
        ASSERT_TRUE(install && count_ && event_at_);
        CdlgHookSetup setup{"C:\\HOOKDIR", "b*.*", kHookFilter, 2, refusals};
        ASSERT_TRUE(install(&setup));
    }

    std::vector<CdlgHookEvent> events() const {
        std::vector<CdlgHookEvent> out(static_cast<size_t>(count_()));
        for (size_t i = 0; i < out.size(); ++i) event_at_(static_cast<int>(i), &out[i]);
        return out;
    }
    std::vector<CdlgHookEvent> events(int source, UINT msg) const {
        std::vector<CdlgHookEvent> out;
        for (const auto& e : events())
            if (e.source == source && e.msg == msg) out.push_back(e);
        return out;
    }
    size_t file_ok_count() const { return events(kSeenByHookProc, RegisterWindowMessage(FILEOKSTRING)).size(); }

    CdlgHookEventCount count_ = nullptr;
    CdlgHookEventAt event_at_ = nullptr;
};

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && lstrcmpi(s.c_str() + s.size() - tail.size(), tail.c_str()) == 0;
}

TEST_F(DialogSequence, CreationPassesTheHookAndTheDialogOpensWithWhatWasPutInAtInitDialog) {
    boot_with_library();
    start(FileDialogKind::Open);
    HWND d = dialog();
    ASSERT_TRUE(d);

    // The dialog's WM_NCCREATE comes first, from a window of COMMDLG.
    auto created = events(kSeenByCallWndProc, WM_NCCREATE);
    auto first = std::find_if(created.begin(), created.end(), [&](const CdlgHookEvent& e) { return e.hwnd == d; });
    ASSERT_NE(first, created.end());
    EXPECT_TRUE(ends_with(first->module_file, "COMMDLG.DLL")) << first->module_file;
    EXPECT_STREQ(first->class_name, "#32770");

    // Then its children in template order, each with its id and the dialog
    // as parent in CREATESTRUCT.
    std::vector<WORD> children;
    for (auto it = first + 1; it != created.end(); ++it)
        if (it->parent == d) children.push_back(it->id);
    EXPECT_EQ(children, (std::vector<WORD>{IDC_CD_NAME_LABEL, IDC_CD_FILE_NAME, IDC_CD_FILE_LIST,
                                           IDC_CD_DIRECTORY_LABEL, IDC_CD_DIRECTORY_TEXT, IDC_CD_DIRECTORY_LIST,
                                           IDC_CD_TYPE_LABEL, IDC_CD_FILE_TYPE, IDC_CD_DRIVE_LABEL, IDC_CD_DRIVE, IDOK,
                                           IDCANCEL, IDC_CD_HELP, IDC_CD_READONLY}));
    for (const auto& e : created)
        if (e.parent == d && (e.id == IDC_CD_FILE_LIST || e.id == IDC_CD_DIRECTORY_LIST)) {
            EXPECT_STREQ(e.class_name, "listbox");
            EXPECT_EQ(e.hwnd, GetDlgItem(d, e.id));
        }

    // The style the hook gave the file list while it was created holds.
    HWND file_list = control(IDC_CD_FILE_LIST);
    EXPECT_TRUE(GetWindowLong(file_list, GWL_STYLE) & LBS_EXTENDEDSEL);
    EXPECT_NE(SendMessage(file_list, LB_GETSELCOUNT, 0, 0), LB_ERR) << "the list takes several selections";

    // WM_INITDIALOG carried the program's own structure, to the hook and
    // then to the subclass made there; the dialog became visible after it.
    auto init = events(kSeenByCallWndProc, WM_INITDIALOG);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].lParam, reinterpret_cast<LPARAM>(&call_.ofn));
    ASSERT_EQ(events(kSeenBySubclass, WM_INITDIALOG).size(), 1u);
    auto shown = events(kSeenByCallWndProc, WM_SHOWWINDOW);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].wParam, TRUE);
    // COMMDLG's hook call of WM_INITDIALOG reached the hook put in.
    ASSERT_EQ(events(kSeenByHookProc, WM_INITDIALOG).size(), 1u);
    EXPECT_EQ(events(kSeenByHookProc, WM_INITDIALOG)[0].lParam, reinterpret_cast<LPARAM>(&call_.ofn));

    // What was put in at that moment is what the dialog opened with.
    EXPECT_EQ(directory_text(), "c:\\hookdir");
    EXPECT_EQ(combo_items(control(IDC_CD_FILE_TYPE)), (std::vector<std::string>{"Logs (*.log)", "Lists (*.lst)"}));
    EXPECT_EQ(combo_selection(control(IDC_CD_FILE_TYPE)), 1);
    EXPECT_EQ(files(), (std::vector<std::string>{"b.log", "b.txt"})) << "lpstrFile's pattern is the file filter";
    EXPECT_EQ(name_text(), "b*.*");

    // The program's directory and file were put back; the hook stays in.
    EXPECT_EQ(call_.ofn.lpstrFile, call_.file);
    EXPECT_STREQ(call_.ofn.lpstrInitialDir, "C:\\DOCS");
    EXPECT_TRUE(call_.ofn.Flags & OFN_ENABLEHOOK);
    EXPECT_TRUE(call_.ofn.lpfnHook);
}

TEST_F(DialogSequence, ANonZeroAnswerToFileNameOkKeepsTheDialogAndOnlyFilesAreAskedAbout) {
    boot_with_library(1);
    start(FileDialogKind::Open);
    enter_name("*.lst");
    enter_name("..");
    enter_name("hookdir");
    enter_name("c:\\hookdir\\*.log");
    EXPECT_EQ(files(), (std::vector<std::string>{"a.log", "b.log"}));
    EXPECT_EQ(file_ok_count(), 0u) << "a pattern or a directory is not a file name";

    enter_name("a.log");
    ASSERT_TRUE(dialog()) << "the hook refused the name";
    ASSERT_EQ(file_ok_count(), 1u);
    auto ok = events(kSeenByHookProc, RegisterWindowMessage(FILEOKSTRING))[0];
    EXPECT_EQ(ok.lParam, reinterpret_cast<LPARAM>(&call_.ofn));
    EXPECT_STREQ(ok.file, "C:\\HOOKDIR\\A.LOG") << "lpstrFile is filled before the hook is asked";
    EXPECT_FALSE(call_.returned);

    press_keys("Enter");
    EXPECT_EQ(file_ok_count(), 2u);
    ASSERT_TRUE(call_.returned);
    EXPECT_TRUE(call_.result);
    EXPECT_STREQ(call_.file, "C:\\HOOKDIR\\A.LOG");
    // Destroying the dialog detached the library: the program's own
    // pointers and flags are back.
    EXPECT_EQ(call_.ofn.lpstrFilter, kTextFilter);
    EXPECT_FALSE(call_.ofn.Flags & OFN_ENABLEHOOK);
    EXPECT_FALSE(call_.ofn.lpfnHook);
    EXPECT_EQ(events(kSeenBySubclass, WM_DESTROY).size(), 1u);
    EXPECT_EQ(events(kSeenByHookProc, WM_DESTROY).size(), 1u);
}

TEST_F(DialogSequence, ListsSubclassedAtTheFirstShowSeeEveryRefill) {
    boot_with_library();
    start(FileDialogKind::Open);
    ASSERT_TRUE(events(kSeenByListSubclass, LB_ADDSTRING).empty()) << "filled before they were shown";
    // Entering the current directory again refills both lists.
    double_click_list_item(control(IDC_CD_DIRECTORY_LIST), 1);
    std::vector<std::string> refill;
    for (const auto& e : events()) {
        if (e.source != kSeenByListSubclass) continue;
        std::string what = e.id == IDC_CD_FILE_LIST ? "files:" : "dirs:";
        refill.push_back(what + (e.msg == LB_RESETCONTENT ? std::string("reset") : std::string(e.file)));
    }
    EXPECT_EQ(refill, (std::vector<std::string>{"dirs:reset", "dirs:c:\\", "dirs:hookdir", "files:reset", "files:b.log",
                                                "files:b.txt"}));
}

TEST_F(DialogSequence, AMessageOfTheDialogDisablesItWhileItShowsAndTheHookHearsOfSelections) {
    boot_with_library();
    start(FileDialogKind::Open, [](OPENFILENAME& ofn) { ofn.Flags |= OFN_FILEMUSTEXIST; });
    HWND d = dialog();
    enter_name("nosuch.log");
    ASSERT_TRUE(current_message_box());
    answer_message_box("OK");
    std::vector<WPARAM> enables;
    for (const auto& e : events(kSeenBySubclass, WM_ENABLE))
        if (e.hwnd == d) enables.push_back(e.wParam);
    EXPECT_EQ(enables, (std::vector<WPARAM>{FALSE, TRUE}));

    click_list_item(control(IDC_CD_FILE_LIST), 1);
    auto changed = events(kSeenByHookProc, RegisterWindowMessage(LBSELCHSTRING));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].wParam, IDC_CD_FILE_LIST);
    EXPECT_EQ(LOWORD(changed[0].lParam), 1);
    EXPECT_EQ(name_text(), "b.txt");
}

}  // namespace
}  // namespace vtl::test
