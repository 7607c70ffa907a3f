// The tools that come later say so; the open-dialog service runs COMMDLG's
// Open dialog; the web page opens in the browser of ".HTM" files; the
// control library's tracking message.
#include <functional>

#include "controls/vtlctrl.h"
#include "core/vtllib.h"
#include "platform/commdlg.h"
#include "scenario/core_fixture.h"
#include "support/dialogs.h"
#include "transdial/qdc.h"

namespace vtl::test {
namespace {

using CorePlaceholders = CoreTest;

TEST_F(CorePlaceholders, ToolsNotBuiltYetSaySo) {
    boot_core();
    ASSERT_EQ(init(), 1);
    HWND owner = launcher_->window();
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"VTL_ABOUT", [&] { core<decltype(&VTL_ABOUT)>("VTL_ABOUT")(owner, 1, 0); }},
        {"MAIN_PREFERENCECONFIG", [&] { core<decltype(&MAIN_PREFERENCECONFIG)>("MAIN_PREFERENCECONFIG")(owner, 0, owner); }},
        {"CONFIG_EDITEX", [&] { core<decltype(&CONFIG_EDITEX)>("CONFIG_EDITEX")(nullptr); }},
        {"HIST_UPDATEEX", [&] {
             auto* request = static_cast<HISTREQUEST*>(core<decltype(&HIST_CREATESTRUCT)>("HIST_CREATESTRUCT")());
             request->flags = HISTREQUEST_EDIT;
             core<decltype(&HIST_SETLISTNAME)>("HIST_SETLISTNAME")(request, "Letters");
             EXPECT_EQ(core<decltype(&HIST_UPDATEEX)>("HIST_UPDATEEX")(request), 0);
             core<decltype(&HIST_DESTROYSTRUCT)>("HIST_DESTROYSTRUCT")(request);
         }},
        {"HIST_REGISTERLIST with the editor",
         [&] { EXPECT_EQ(core<decltype(&HIST_REGISTERLIST)>("HIST_REGISTERLIST")(owner, nullptr, 1), 0); }},
        {"QDC_NEWDIALOG", [&] { module_export<decltype(&QDC_NEWDIALOG)>("VTLQDC", "QDC_NEWDIALOG")(owner); }},
        {"QDC_UPDATE", [&] { module_export<decltype(&QDC_UPDATE)>("VTLQDC", "QDC_UPDATE")(owner); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool returned = false;
        launcher_->post([&] {
            c.call();
            returned = true;
        });
        auto box = current_message_box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->caption, "Vantrel");
        EXPECT_EQ(box->text, "This function is not available yet.");
        EXPECT_TRUE(box->style & MB_TASKMODAL);
        answer_message_box("OK");
        EXPECT_TRUE(returned);
    }
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CorePlaceholders, TheOpenDialogServiceRunsCommdlgsDialog) {
    boot_core();
    ASSERT_EQ(init(), 1);
    auto get_open = core<decltype(&VTL_GETOPENFILENAME)>("VTL_GETOPENFILENAME");
    char file[260] = "";
    OPENFILENAME ofn{};
    std::optional<BOOL> result;
    launcher_->post([&] {
        ofn.lStructSize = OPENFILENAME_SIZE_WIN16;
        ofn.hwndOwner = launcher_->window();
        ofn.lpstrFilter = "All Files (*.*)\0*.*\0";
        ofn.lpstrInitialDir = "C:\\VTL";
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        result = get_open(&ofn, 0);
    });
    HWND dialog = find_top_window("#32770", "Open");
    ASSERT_TRUE(dialog);
    auto prop_get = module_export<decltype(&PROP_GET)>("VTLLIBS", "PROP_GET");
    EXPECT_NE(prop_get(dialog, "VTLAppProp"), 0) << "the core's own dialog is attached too";
    HWND name = GetDlgItem(dialog, 1152);
    SetWindowText(name, "VTLLIB.DLL");
    click(GetDlgItem(dialog, IDOK));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, TRUE);
    EXPECT_STREQ(file, "C:\\VTL\\VTLLIB.DLL");
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CorePlaceholders, TheWebPageOpensInTheBrowserOfHtmFilesOrIsReportedMissing) {
    install_module(c_drive(), "SHTOOL.EXE", "C:\\TOOLS");
    boot_core();
    ASSERT_EQ(init(), 1);
    auto web = core<decltype(&VTL_WEB)>("VTL_WEB");
    launcher_->post([&] { web(0); });
    auto box = current_message_box();
    ASSERT_TRUE(box) << "no browser";
    EXPECT_EQ(box->text.substr(0, 52), "You don't seem to have an Internet Browser installed");
    answer_message_box("OK");

    write_host_file("C:\\VTL\\MORVANE.HTM", "<html></html>");
    launcher_->run([] { WriteProfileString("Extensions", "htm", "C:\\TOOLS\\SHTOOL.EXE ^.htm"); });
    launcher_->post([&] { web(0); });
    EXPECT_TRUE(find_top_window("ShToolClass", "C:\\VTL\\MORVANE.HTM")) << "started with the page file";

    char address[128] = "";
    auto get_address = core<decltype(&VTL_GETWEBADDRESS)>("VTL_GETWEBADDRESS");
    EXPECT_GT(get_address(address, sizeof address), 0);
    EXPECT_STREQ(address, "http://www.vantrel.example/");
    launcher_->run([] { WriteProfileString("Vantrel", "VTL_Web", "http://mirror.example/vantrel/"); });
    get_address(address, sizeof address);
    EXPECT_STREQ(address, "http://mirror.example/vantrel/");
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CorePlaceholders, TheTrackingMessageIsRegisteredOnceAndRemembered) {
    boot_core();
    auto track = module_export<decltype(&TRACK_GETTRACKMESSAGE)>("VTLCTRL", "TRACK_GETTRACKMESSAGE");
    ASSERT_TRUE(track);
    UINT first = track();
    EXPECT_EQ(first, RegisterWindowMessage("VTLTrackWindowMsg"));
    EXPECT_GE(first, 0xC000u);
    EXPECT_EQ(track(), first);
}

}  // namespace
}  // namespace vtl::test
