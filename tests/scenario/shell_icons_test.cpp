// ExtractIcon and ExtractAssociatedIcon on modules, icon files and
// documents.
#include <fstream>

#include "platform/host_probe.h"
#include "harness/machine_fixture.h"
#include "harness/shell_actions.h"
#include "platform/shell.h"

namespace vtl::test {
namespace {

// The test icon has a 16 by 16 image in dark red and a 32 by 32 one in
// green.
constexpr std::uint32_t kGreen = 0x008000;

class ShellIcons : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        install_module(c_drive(), "SHTOOL.EXE", "C:\\APPS");
        install_module(c_drive(), "HELLO.EXE", "C:\\APPS");
        // The bare icon file lies beside the program so that ExtractIcon can be tried on an .ICO
        // as well as on a module.
        std::filesystem::copy_file(std::filesystem::path(VTL_SOURCE_DIR) / "tests/modules/shelltool/tool.ico",
                                   host_path("APPS/TOOL.ICO"));
        std::ofstream(host_path("APPS/README.TXT")) << "text";
        std::ofstream(host_path("APPS/DATA.XYZ")) << "text";
        boot();
        set_association("txt", "C:\\APPS\\SHTOOL.EXE");
    }

    // Whether the icon is the test icon's 32 by 32 image.
    static bool is_tool_icon(HICON icon) {
        host::IconImage image;
        // The size tells this image from the 16 by 16 one, and the pixel at 5, 5 tells it from
        // another icon of the same size. The pixel is read only after the size has matched.
        return host::icon_image(icon, image) && image.width == 32 && image.height == 32 && image.at(5, 5) == kGreen;
    }
};

TEST_F(ShellIcons, ExtractIconGivesTheBestImageOfTheFilesOwnIcons) {
    // Index 0xFFFF asks for the number of icons, hence 1 for SHTOOL.EXE and 0 for HELLO.EXE. An
    // index past the last icon gives 0, a file that is neither program nor icon gives 1, and a
    // bare name is not looked for in C:\APPS.
    struct Case {
        const char* file;
        UINT index;
        HICON result;  // 2 stands for the test icon
    } cases[] = {
        {"C:\\APPS\\SHTOOL.EXE", 0, 2}, {"C:\\APPS\\TOOL.ICO", 0, 2},   {"C:\\APPS\\SHTOOL.EXE", 0xFFFF, 1},
        {"C:\\APPS\\SHTOOL.EXE", 1, 0}, {"C:\\APPS\\HELLO.EXE", 0, 0},  {"C:\\APPS\\HELLO.EXE", 0xFFFF, 0},
        {"C:\\APPS\\README.TXT", 0, 1}, {"C:\\APPS\\MISSING.EXE", 0, 0}, {"SHTOOL.EXE", 0, 0},
    };
    for (const auto& c : cases) {
        HICON icon = ExtractIcon(0, c.file, c.index);
        // 0 and 1 are plain answers, not handles, so they are compared as numbers and never
        // destroyed.
        if (c.result < 2) {
            EXPECT_EQ(icon, c.result) << c.file << " " << c.index;
            continue;
        }
        EXPECT_TRUE(is_tool_icon(icon)) << c.file << ": the 32 by 32 image is chosen over the 16 by 16 one";
        EXPECT_TRUE(DestroyIcon(icon));
    }
}

TEST_F(ShellIcons, ExtractAssociatedIconFallsBackToTheProgramThenTheQuestionMark) {
    // The path is both input and output: the program's path replaces the document's, so the buffer
    // needs room for more than the name passed in.
    char path[128] = "C:\\APPS\\README.TXT";
    WORD index = 0;
    EXPECT_TRUE(is_tool_icon(ExtractAssociatedIcon(0, path, &index))) << "the program's own icon";
    EXPECT_STREQ(path, "C:\\APPS\\SHTOOL.EXE");
    EXPECT_EQ(index, 0);

    char other[128] = "C:\\APPS\\DATA.XYZ";
    HICON question = ExtractAssociatedIcon(0, other, &index);
    EXPECT_TRUE(question);
    EXPECT_EQ(question, LoadIcon(0, IDI_QUESTION));
    EXPECT_STREQ(other, "C:\\APPS\\DATA.XYZ");
}

}  // namespace
}  // namespace vtl::test
