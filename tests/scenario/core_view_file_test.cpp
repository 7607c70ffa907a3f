// Viewing a file from the core: its plug-in library or program from
// "looktext.des", or, without a viewer, the offer to run it.
#include <fstream>
#include <iterator>

#include "core/vtllib.h"
#include "scenario/core_fixture.h"
#include "shell/exec_log.h"

namespace vtl::test {
namespace {

class CoreViewFile : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        install_module(c_drive(), "SHTOOL.EXE", "C:\\TOOLS.DLL");
        install_module(c_drive(), "SHTOOL.EXE", "C:\\TOOLS");
        write_host_file("C:\\VTLDATA\\looktext.des",
                        "C:\\VTL\\LOOKTEXT.DLL *.ini,*.txt\r\n"
                        "C:\\OTHER\\looktext.dll *.log\r\n"  // the same viewer again: ignored
                        "C:\\TOOLS.DLL\\SHTOOL.EXE *.txt *.doc\r\n"
                        "C:\\VTL\\MISSING.DLL *.mis\r\n"
                        "C:\\VTL\\VTLCTRL.DLL *.nox\r\n"
                        "C:\\VTL\\LOOKARC.DLL *.zip\r\n");
        write_host_file("C:\\DOCS\\SETUP.INI", "[setup]\r\n");
        write_host_file("C:\\DOCS\\LETTER.LST", "Dear Ann,\r\n");
        write_host_file("C:\\OLD.EXE\\LETTER.LST", "Dear Ann,\r\n");
        write_host_file("C:\\DOCS\\RUN.BAT", "@echo off\r\n");
        write_host_file("C:\\DOCS\\DATA.XYZ", "?");
        std::ifstream zip(std::string(VTL_SOURCE_DIR) + "/tests/data/zip/three.zip", std::ios::binary);
        write_host_file("C:\\DOCS\\THREE.ZIP",
                        std::string(std::istreambuf_iterator<char>(zip), std::istreambuf_iterator<char>()));
        boot_core();
        ASSERT_EQ(init(), 1);
        launcher_->run([] { WriteProfileString("Extensions", "lst", "C:\\TOOLS\\SHTOOL.EXE ^.lst"); });
        view_ = core<BOOL(WINAPI*)(LPCSTR)>("VTL_VIEWFILE");
        ASSERT_TRUE(view_);
    }
    void TearDown() override {
        if (launcher_) uninit();
        CoreTest::TearDown();
    }

    // Views the file in the launcher's task; the machine then runs until
    // it is idle, a note or a question possibly waiting.
    void view(const std::string& name) {
        returned_ = false;
        launcher_->post([this, name] {
            EXPECT_EQ(view_(name.c_str()), TRUE);
            returned_ = true;
        });
    }

    // The programs started since the last call.
    std::vector<std::string> started() {
        std::vector<std::string> lines;
        const auto& log = platform::shell::exec_log();
        for (size_t i = seen_; i < log.size(); ++i) lines.push_back(log[i].command_line);
        seen_ = log.size();
        return lines;
    }

    BOOL(WINAPI* view_)(LPCSTR) = nullptr;
    bool returned_ = false;
    size_t seen_ = 0;
};

TEST_F(CoreViewFile, EachFileGoesToTheViewerOfTheLatestLineThatMatchesIt) {
    started();
    struct Case {
        const char* file;
        const char* note_class;  // a plug-in's note that shows, or null
        std::vector<std::string> started;
    };
    const Case cases[] = {
        {"C:\\DOCS\\SETUP.INI", "VTLTextViewClass", {}},
        {"C:\\DOCS\\THREE.ZIP", "VTLViewerClass", {}},
        // The later line wins; a program in a directory named like a
        // library is still a program; names with blanks are quoted.
        {"C:\\DOCS\\README.TXT", nullptr, {"C:\\TOOLS.DLL\\SHTOOL.EXE C:\\DOCS\\README.TXT"}},
        {"C:\\DOCS\\MY NOTES.DOC", nullptr, {"C:\\TOOLS.DLL\\SHTOOL.EXE \"C:\\DOCS\\MY NOTES.DOC\""}},
        // A library that cannot be loaded, and one without the export.
        {"C:\\DOCS\\PLAN.MIS", nullptr, {}},
        {"C:\\DOCS\\PLAN.NOX", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        view(c.file);
        if (c.note_class) {
            ASSERT_TRUE(find_top_window(c.note_class, nullptr));
            EXPECT_FALSE(returned_);
            press_key(VK_ESCAPE);
            EXPECT_FALSE(find_top_window(c.note_class, nullptr));
            EXPECT_EQ(GetModuleHandle("LOOKTEXT.DLL"), HMODULE(0)) << "freed after viewing";
            EXPECT_EQ(GetModuleHandle("LOOKARC.DLL"), HMODULE(0));
        }
        EXPECT_TRUE(returned_);
        EXPECT_FALSE(current_message_box()) << "no question, no error";
        EXPECT_EQ(started(), c.started);
    }
}

TEST_F(CoreViewFile, WithoutAViewerTheFileIsRunAfterAsking) {
    started();
    struct Case {
        const char* file;
        const char* answer;
        std::vector<std::string> started;
    };
    const Case cases[] = {
        // The repeated viewer line for *.log was ignored, so a log has none.
        {"C:\\DOCS\\APP.LOG", "No", {}},
        {"C:\\DOCS\\APP.LOG", "Cancel", {}},
        {"C:\\TOOLS\\SHTOOL.EXE", "Yes", {"c:\\tools\\shtool.exe"}},
        {"C:\\DOCS\\LETTER.LST", "Yes", {"C:\\TOOLS\\SHTOOL.EXE c:\\docs\\letter.lst"}},
        // Only the extension makes a program.
        {"C:\\OLD.EXE\\LETTER.LST", "Yes", {"C:\\TOOLS\\SHTOOL.EXE c:\\old.exe\\letter.lst"}},
        // A batch file is its own program: it runs alone.
        {"C:\\DOCS\\RUN.BAT", "Yes", {"C:\\DOCS\\RUN.BAT"}},
        // Associated with nothing: left without a word.
        {"C:\\DOCS\\DATA.XYZ", "Yes", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        view(c.file);
        auto box = current_message_box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->caption, "Vantrel");
        EXPECT_EQ(box->text,
                  "A viewer does not exist for this file. Would you like to run this file as an application?");
        EXPECT_EQ(box->style & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_YESNOCANCEL));
        answer_message_box(c.answer);
        EXPECT_TRUE(returned_);
        EXPECT_FALSE(current_message_box());
        EXPECT_EQ(started(), c.started);
    }
    EXPECT_TRUE(find_top_window("ShToolClass", "")) << "the program started alone";
}

}  // namespace
}  // namespace vtl::test
