// The warning for a long name that could not be given to its file (dialog
// 101 of the long-name library) and its help (dialog 103), as the user
// sees and answers them.
#include <algorithm>
#include <vector>

#include "harness/screen_probe.h"
#include "harness/user_actions.h"
#include "longnames_fixture.h"
#include "support/dialogs.h"

namespace vtl::test {
namespace {


constexpr int kFileName = 1000, kHelp = 8;
// "C:\DOCS\Résumé for May.doc" in the OEM character set, as the module
// hands it to the dialog.
const char kOemPath[] = "C:\\DOCS\\R\x82sum\x82 for May.doc";
// The same path in the ANSI set: é is 0x82 in the OEM text above and 0xE9 here, so the dialog
// shows this only if it converts the name.
const char kAnsiPath[] = "C:\\DOCS\\R\xE9sum\xE9 for May.doc";

// Walks the direct children from first to last in window order, so a control can be found by its
// text without knowing its id.
std::vector<std::string> child_texts(HWND dialog) {
    std::vector<std::string> texts;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        texts.push_back(window_text(child));
    return texts;
}

class LongNamesWarning : public LongNamesTest {
protected:
    // Shows dialog 101 in the application's task as the module does; the
    // answer arrives in result when the dialog ends.
    HWND show_warning() {
        auto dialog_box = module_export<decltype(&DIALOGBOXPARAM3D)>("VTLLIBS", "DIALOGBOXPARAM3D");
        auto proc = module_export<DLGPROC>("VTLLFN", "FNERRORPROC");
        HINSTANCE module = GetModuleHandle("VTLLFN");
        result_ = 99;
        app_->post([=, this] {
            result_ = dialog_box(module, MAKEINTRESOURCE(101), app_->window(), proc, reinterpret_cast<LPARAM>(kOemPath));
        });
        return FindWindow("#32770", "Vantrel Warning");
    }
    int result_ = 99;
};

TEST_F(LongNamesWarning, ShowsTheNameAndAsksToRetryOrIgnore) {
    start();
    HWND dialog = show_warning();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(window_text(GetDlgItem(dialog, kFileName)), kAnsiPath);
    // The icon is expected in the dialog's first child, so the order of the controls matters here.
    EXPECT_TRUE(SendMessage(GetWindow(dialog, GW_CHILD), STM_GETICON, 0, 0)) << "the icon of the module";
    std::vector<std::string> texts = child_texts(dialog);
    for (const char* text :
         {"Vantrel attempted to adjust a long file name but was unable to because the disk containing the file has "
          "been removed, or you do not have access rights.",
          "File Name",
          "Would you like to attempt this again?\n\nClick RETRY to try the operation again\nClick IGNORE to lose the "
          "long file name"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    EXPECT_EQ(window_text(GetDlgItem(dialog, IDRETRY)), "&Retry");
    EXPECT_EQ(window_text(GetDlgItem(dialog, IDIGNORE)), "&Ignore");
    EXPECT_EQ(window_text(GetDlgItem(dialog, kHelp)), "&Help");
    // The default button is what lets Enter answer Retry further down.
    EXPECT_TRUE(GetWindowLong(GetDlgItem(dialog, IDRETRY), GWL_STYLE) & BS_DEFPUSHBUTTON);

    EXPECT_TRUE(GetWindowLong(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT r;
    GetWindowRect(dialog, &r);
    // Halving whole pixels can drop a half, so the centres may differ by one: edges at 100 and 301
    // give 200, not 200.5.
    EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
    ASSERT_TRUE(host::save_screenshot(screenshot_path("lfn_warning.png")));

    press_keys("Esc");
    // A dialog turns Esc into IDCANCEL, which this one must ignore: it stays open and the result
    // keeps its starting value.
    EXPECT_TRUE(IsWindow(dialog)) << "Esc is no answer";
    EXPECT_EQ(result_, 99);

    click(GetDlgItem(dialog, kHelp));
    HWND help = FindWindow("#32770", "Help");
    ASSERT_TRUE(help);
    EXPECT_TRUE(SendMessage(GetWindow(help, GW_CHILD), STM_GETICON, 0, 0));
    texts = child_texts(help);
    for (const char* text :
         {"This usually happens when using Word or Excel, which lock a file being worked on. Vantrel cannot assign "
          "the long name to the file because of this.",
          "To work around this, the long file name assigning is done after the application locking the file is "
          "closed. If the file was saved to a floppy which has since been removed, the long name cannot be assigned.",
          "Close"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    ASSERT_TRUE(host::save_screenshot(screenshot_path("lfn_warning_help.png")));
    // Closing the help must end the help alone, leaving the warning beneath it open and still
    // unanswered.
    click(GetDlgItem(help, IDCANCEL));
    EXPECT_FALSE(IsWindow(help));
    EXPECT_TRUE(IsWindow(dialog));

    press_keys("Enter");
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(result_, IDRETRY);

    dialog = show_warning();
    ASSERT_TRUE(dialog);
    click(GetDlgItem(dialog, IDIGNORE));
    EXPECT_EQ(result_, IDIGNORE);
    dialog = show_warning();
    // Alt+R is the mnemonic of "&Retry", the third way to answer after Enter and a click.
    press_keys("Alt+R");
    EXPECT_EQ(result_, IDRETRY);
}

}  // namespace
}  // namespace vtl::test
