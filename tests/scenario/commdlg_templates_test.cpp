// File dialogs from a program's own templates: OFN_ENABLETEMPLATE (the
// windows carry the program's instance) with controls hidden or left out,
// and OFN_ENABLETEMPLATEHANDLE (a template in memory, COMMDLG's instance).
#include "modules/cdlgtmpl/cdlgtmpl.h"
#include "scenario/commdlg_fixture.h"
#include "scenario/dialogs_fixture.h"

namespace vtl::test {
namespace {

// Opens the file dialogs from templates the caller supplies and checks the instance their window
// carries, which controls they can do without, and the path they return. A test puts the module on
// the drive, boots, and passes start() a lambda that fills in the OPENFILENAME. It then works the
// open dialog through its controls and reads the outcome from call_ once the call has returned.
class OwnTemplates : public FileDialogTest {
protected:
    void boot_with_templates() {
        make_documents();
        install_module(c_drive(), "CDLGTMPL.DLL", "C:\\WINDOWS\\SYSTEM");
        boot_machine();
    }
};

// The instance word of the window leads to the module's path. If the lookup fails, name stays
// empty and the comparison in the test fails.
std::string module_file_of(HWND hwnd) {
    char name[128] = "";
    GetModuleFileName(GetWindowWord(hwnd, GWW_HINSTANCE), name, sizeof name);
    return name;
}

// Returning 1 for OK keeps the dialog from processing the button itself, so the current directory
// is accepted without a file being chosen. Other messages return 0 and take their normal course.
UINT CALLBACK end_on_ok(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_COMMAND || wParam != IDOK) return 0;
    EndDialog(dialog, 1);
    return 1;
}

TEST_F(OwnTemplates, ABrowserWithHiddenFileControlsCarriesTheProgramsInstanceAndReturnsItsDirectory) {
    boot_with_templates();
    start(FileDialogKind::Open, [](OPENFILENAME& ofn) {
        ofn.hInstance = LoadLibrary("CDLGTMPL.DLL");
        ofn.lpTemplateName = MAKEINTRESOURCE(IDD_BROWSE);
        ofn.Flags |= OFN_ENABLETEMPLATE | OFN_ENABLEHOOK;
        ofn.lpfnHook = end_on_ok;
    });
    HWND d = dialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(module_file_of(d), "C:\\WINDOWS\\SYSTEM\\CDLGTMPL.DLL");
    EXPECT_EQ(window_text(d), "Browse") << "the template's caption stays without lpstrTitle";
    EXPECT_EQ(directories(), (std::vector<std::string>{"c:\\", "docs", "letters", "work"}));
    EXPECT_FALSE(IsWindowVisible(control(IDC_CD_FILE_LIST)));
    EXPECT_EQ(files(), (std::vector<std::string>{"notes.txt", "readme.txt"})) << "hidden, but filled all the same";
    // Item 2 of the list checked above is "letters", below the root and "docs".
    double_click_list_item(control(IDC_CD_DIRECTORY_LIST), 2);
    EXPECT_EQ(directory_text(), "c:\\docs\\letters");
    ASSERT_TRUE(choose_combo_item(control(IDC_CD_DRIVE), "d: archive"));
    EXPECT_EQ(directory_text(), "d:\\");
    double_click_list_item(control(IDC_CD_DIRECTORY_LIST), 1);
    click_ok();
    ASSERT_TRUE(call_.returned);
    EXPECT_TRUE(call_.result);
    // nFileOffset is where the file part starts, so cutting there leaves only the directory: 10
    // characters for "D:\BACKUP\".
    EXPECT_EQ(std::string(call_.file).substr(0, call_.ofn.nFileOffset), "D:\\BACKUP\\");
}

TEST_F(OwnTemplates, ATemplateWithoutTheOptionalControlsStillWorks) {
    boot_with_templates();
    start(FileDialogKind::Save, [](OPENFILENAME& ofn) {
        ofn.hInstance = LoadLibrary("CDLGTMPL.DLL");
        ofn.lpTemplateName = MAKEINTRESOURCE(IDD_PICK_NAME);
        ofn.lpstrTitle = "Save Notes";
        ofn.Flags |= OFN_ENABLETEMPLATE | OFN_OVERWRITEPROMPT;
    });
    ASSERT_TRUE(dialog());
    EXPECT_EQ(window_text(dialog()), "Save Notes");
    // Item 3 is "work". The pattern entered next must leave the dialog open, and ".." climbs back
    // to C:\DOCS, where notes.txt exists and so brings up the overwrite question.
    double_click_list_item(control(IDC_CD_DIRECTORY_LIST), 3);
    enter_name("*.doc");
    enter_name("..");
    enter_name("notes.txt");
    ASSERT_TRUE(current_message_box());
    EXPECT_EQ(current_message_box()->caption, "Save Notes");
    answer_message_box("No");
    enter_name("new.txt");
    ASSERT_TRUE(call_.returned);
    EXPECT_TRUE(call_.result);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\NEW.TXT");
}

TEST_F(OwnTemplates, ATemplateInMemoryCarriesCommdlgsInstance) {
    boot_with_templates();
    DialogBuilder t("Choose a File", 200, 120);
    t.edit(IDC_CD_FILE_NAME, WS_TABSTOP, 6, 6, 90)
        .list(IDC_CD_FILE_LIST, LBS_SORT | LBS_NOTIFY | WS_TABSTOP, 6, 22, 90, 60)
        .list(IDC_CD_DIRECTORY_LIST, LBS_NOTIFY | WS_TABSTOP, 100, 22, 60, 60)
        .button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 150, 90)
        .button("Cancel", IDCANCEL, WS_TABSTOP, 100, 90);
    start(FileDialogKind::Open, [&t](OPENFILENAME& ofn) {
        // With this flag hInstance holds the memory handle of the template, not a module, so the
        // window gets COMMDLG's instance instead.
        ofn.hInstance = t.global();
        ofn.Flags |= OFN_ENABLETEMPLATEHANDLE;
    });
    HWND d = dialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(module_file_of(d), "C:\\WINDOWS\\SYSTEM\\COMMDLG.DLL");
    EXPECT_EQ(window_text(d), "Choose a File");
    EXPECT_EQ(files(), (std::vector<std::string>{"notes.txt", "readme.txt"}));
    // The list is sorted, so item 1 is readme.txt, after notes.txt.
    click_list_item(control(IDC_CD_FILE_LIST), 1);
    click_ok();
    ASSERT_TRUE(call_.returned);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\README.TXT");
}

}  // namespace
}  // namespace vtl::test
