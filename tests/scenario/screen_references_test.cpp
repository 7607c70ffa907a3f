// What a person sees, compared pixel for pixel with the pictures kept in
// tests/references: the desktop with Program Manager, the editor's File
// Open dialog over a drive of fixed contents, the editor's open File menu
// and a message box. Every text of these is drawn in the machine's bitmap
// faces (System, MS Sans Serif), whose pixels no host font changes. After a
// change meant to be seen, scripts/refresh-references.sh makes the pictures
// again; look at them before committing them.
#include <filesystem>
#include <fstream>

#include "harness/machine_fixture.h"
#include "harness/reference_pictures.h"
#include "harness/screen_probe.h"
#include "harness/user_actions.h"
#include "platform/commdlg.h"
#include "screen/png_file.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

class ReferenceScreens : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        // Drive C: is a folder of a fixed name, which its volume label shows.
        fs::create_directories(drive() / "WINDOWS" / "SYSTEM");
        install_module(drive(), "PROGMAN.EXE", "C:\\WINDOWS");
        install_module(drive(), "EDITOR.EXE", "C:\\WINDOWS");
        install_module(drive(), "OLDFILE.EXE", "C:\\WINDOWS");
        write("DOCS/README.TXT", "Read me first.\r\n");
        write("DOCS/LETTER.TXT", "Dear reader,\r\n");
        write("DOCS/MINUTES.TXT", "Present: all.\r\n");
        write("DOCS/SETTINGS.INI", "[a]\r\n");
        write("DOCS/NOTES/TODO.TXT", "Buy milk\r\n");
        write("DOCS/REPORTS/MAY.TXT", "Sales.\r\n");
        write("WINDOWS/PROGMAN.INI",
              "[Groups]\r\nOrder=1\r\n[Group1]\r\nName=Main\r\n"
              "Item1=Editor\r\nCommand1=C:\\WINDOWS\\EDITOR.EXE\r\nDirectory1=C:\\DOCS\r\n"
              "Item2=Old File\r\nCommand2=C:\\WINDOWS\\OLDFILE.EXE\r\nDirectory2=C:\\DOCS\r\n"
              "Item3=Read Me\r\nCommand3=C:\\WINDOWS\\EDITOR.EXE C:\\DOCS\\README.TXT\r\nDirectory3=C:\\DOCS\r\n");
        boot([this](host::MachineConfig& c) {
            c.drives.at(0).host_path = drive().string();
            c.start_time = 915184800;  // 1 January 1999, 10:00
        });
        ASSERT_GT(WinExec("C:\\WINDOWS\\PROGMAN.EXE", SW_SHOWNORMAL), 32u);
        host::run_until_idle();
        shell_ = FindWindow("Progman", nullptr);
        ASSERT_TRUE(shell_);
    }
    fs::path drive() const { return c_drive() / "vantrel"; }
    void write(const std::string& relative, const std::string& text) {
        fs::create_directories((drive() / relative).parent_path());
        std::ofstream(drive() / relative, std::ios::binary) << text;
    }
    // The editor, started from the Main group as a person starts it.
    HWND start_editor() {
        double_click_list_item(find_child_by_id(GetWindow(shell_, GW_CHILD), 1), 0);
        return FindWindow("Editor", nullptr);
    }
    HWND shell_ = 0;
};

TEST_F(ReferenceScreens, DesktopDialogMenuAndMessageBoxLookAsTheirReferences) {
    EXPECT_TRUE(matches_reference("desktop"));

    HWND editor = start_editor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(choose_menu_item(editor, "File>Open..."));
    HWND open = FindWindow(nullptr, "Open");
    ASSERT_TRUE(open);
    EXPECT_TRUE(matches_reference("file-open", open));
    click(GetDlgItem(open, IDCANCEL));
    ASSERT_FALSE(IsWindow(open));

    press_keys("Alt+F");
    ASSERT_TRUE(menu_is_open());
    EXPECT_TRUE(matches_reference("file-menu"));
    press_keys("Esc");
    press_keys("Esc");
    ASSERT_FALSE(menu_is_open());

    click(find_child_by_id(editor, 1));
    type_text("Some words.");
    ASSERT_TRUE(choose_menu_item(editor, "File>New"));
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_TRUE(matches_reference("message-box", box->window));
    ASSERT_TRUE(answer_message_box("No"));
}

// The comparison sees a single pixel, and shows where it is.
TEST(ReferencePictures, OnePixelChangedIsADifference) {
    TempDir dir;
    std::string reference = reference_path("message-box");
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(platform::read_png(reference, pixels, width, height)) << reference;
    ASSERT_GT(width, 10);
    ASSERT_GT(height, 10);
    std::string copy = (dir.path() / "copy.png").string(), diff = (dir.path() / "diff.png").string();
    ASSERT_TRUE(platform::write_png(copy, pixels.data(), width, height, width));
    EXPECT_TRUE(same_pictures(copy, reference, diff));
    EXPECT_FALSE(fs::exists(diff)) << "no difference picture without a difference";

    size_t at = static_cast<size_t>(7) * static_cast<size_t>(width) + 9;
    pixels[at] ^= 0x000001;
    ASSERT_TRUE(platform::write_png(copy, pixels.data(), width, height, width));
    auto result = same_pictures(copy, reference, diff);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("1 pixels"), std::string::npos) << result.message();
    EXPECT_NE(std::string(result.message()).find("(9, 7)"), std::string::npos) << result.message();
    std::vector<std::uint32_t> shown;
    int shown_width = 0, shown_height = 0;
    ASSERT_TRUE(platform::read_png(diff, shown, shown_width, shown_height));
    ASSERT_EQ(shown_width, width);
    EXPECT_EQ(shown[at], 0xFF0000u);
    EXPECT_NE(shown[at + 1], 0xFF0000u);
}

}  // namespace
}  // namespace vtl::test
