// The viewer table read from "looktext.des" at start-up: which viewer
// shows which file.
#include "core/vtllib.h"
#include "scenario/core_fixture.h"

namespace vtl::test {
namespace {

using CoreViewers = CoreTest;

TEST_F(CoreViewers, LaterLinesWinRepeatedViewersAreIgnoredAndLongLinesAreCut) {
    // The part up to "*.lng" is 22 characters long, so with 2100 commas FRAG.EXE starts beyond
    // 2100 characters, in the part that is cut off. PART.FRG must then find no viewer, while the
    // line after it still counts.
    std::string long_line = "C:\\VIEW\\LONG.EXE *.lng" + std::string(2100, ',') + " FRAG.EXE *.frg";
    write_host_file("C:\\VTLDATA\\looktext.des",
                    "LOOKTEXT.DLL *.txt,*.ini\r\n"
                    "C:\\OTHER\\LookText.Dll *.doc\r\n"  // the same viewer file name again
                    "\r\n"
                    "C:\\VIEW\\ZIPVIEW.EXE *.zip *.txt\r\n"
                    "C:\\TOOLS\\PICTURE.DLL *.bmp\r\n" +
                        long_line + "\r\n" + "NEXT.EXE *.nxt\r\n");
    boot_core();
    ASSERT_EQ(init(), 1);
    auto find = core<decltype(&VTL_FINDVIEWER)>("VTL_FINDVIEWER");
    ASSERT_TRUE(find);
    struct Case {
        const char* file;
        WORD kind;  // 1 library, 2 program
        const char* viewer;
    };
    // README.TXT matches two lines and gets the later one, ZIPVIEW.EXE. LETTER.DOC gets none,
    // because its line repeats LOOKTEXT.DLL, compared without directory or case. Viewers given
    // without a directory come back under c:\vtldata.
    const Case cases[] = {
        {"README.TXT", 2, "C:\\VIEW\\ZIPVIEW.EXE"},
        {"SYSTEM.INI", 1, "c:\\vtldata\\looktext.dll"},
        {"LETTER.DOC", 0, ""},
        {"PHOTO.BMP", 1, "C:\\TOOLS\\PICTURE.DLL"},
        {"PART.LNG", 2, "C:\\VIEW\\LONG.EXE"},
        {"PART.FRG", 0, ""},
        {"LIST.NXT", 2, "c:\\vtldata\\next.exe"},
        {"PROGRAM.EXE", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        char path[260] = "";
        EXPECT_EQ(find(c.file, path, sizeof path), c.kind);
        EXPECT_STREQ(path, c.viewer);
    }
    // Eight bytes hold the seven characters of "C:\VIEW" and the closing null. The kind is still
    // returned in full.
    char small[8] = "";
    EXPECT_EQ(find("README.TXT", small, sizeof small), 2);
    EXPECT_STREQ(small, "C:\\VIEW") << "cut at the caller's buffer";
    EXPECT_EQ(uninit(), 1);
    // A null buffer of size 0 asks for the kind alone. The same file gave 2 before shutdown.
    EXPECT_EQ(find("README.TXT", nullptr, 0), 0) << "released at shutdown";
}

TEST_F(CoreViewers, WithoutADescriptionFileNoFileHasAViewer) {
    boot_core();
    ASSERT_EQ(init(), 1);
    EXPECT_EQ(core<decltype(&VTL_FINDVIEWER)>("VTL_FINDVIEWER")("README.TXT", nullptr, 0), 0);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
