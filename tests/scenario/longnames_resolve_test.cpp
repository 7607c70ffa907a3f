// Resolution and recording of long names through VTLLFN.DLL: paths with
// several long parts, "." and "..", the existence test, the file layer of
// VTLLIBS.DLL with long names, and the adjustments of saved files.
#include <algorithm>
#include <cstring>

#include "longnames_fixture.h"
#include "support/fileio.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

class LongNamesResolve : public LongNamesTest {};

// Each directory's DESCRIPT.ION describes only its own children, so resolving the full path has to
// go through three files, one for each level below the root.
TEST_F(LongNamesResolve, APathWithSeveralLongPartsResolvesToItsShortPath) {
    put_host_file("DESCRIPT.ION", "DOCS My Documents\r\n");
    put_host_file("DOCS/DESCRIPT.ION", "PROJECTS Big Projects\r\n");
    // The literal is split because a hex escape takes in every hex digit after it: "\x047" would
    // be one character. Byte 4 ends the description and "7" is the data after it, which the lookup
    // hands back further down.
    put_host_file("DOCS/PROJECTS/DESCRIPT.ION", "PLAN.TXT The plan\x04" "7\r\n");
    put_host_file("DOCS/PROJECTS/PLAN.TXT");
    start();
    // In the third row the "." drops out and three ".." climb from depth two to the root and stay
    // there, after which DOCS resolves by its DOS name. Flag 0x20 yields the last part alone. A
    // wildcard or flag 0x10 leaves even the described parents as typed, while an undescribed last
    // part still gets its parents resolved, with found at 0.
    struct Case {
        const char* path;
        WORD flags;
        const char* shortPath;
        const char* longPath;
        WORD found;
    } cases[] = {
        {"C:\\My Documents\\Big Projects\\The plan", 0, "C:\\DOCS\\PROJECTS\\PLAN.TXT",
         "C:\\My Documents\\Big Projects\\The plan", 1},
        {"c:/my documents/BIG PROJECTS/plan.txt", 0, "c:\\DOCS\\PROJECTS\\PLAN.TXT",
         "c:\\My Documents\\Big Projects\\The plan", 1},
        {"C:\\My Documents\\.\\Big Projects\\..\\..\\..\\DOCS\\Big Projects\\The plan", 0,
         "C:\\DOCS\\PROJECTS\\PLAN.TXT", "C:\\My Documents\\Big Projects\\The plan", 1},
        {"C:\\..\\My Documents", 0, "C:\\DOCS", "C:\\My Documents", 1},
        {"C:\\My Documents\\Big Projects\\The plan", 0x20, "PLAN.TXT", "The plan", 1},
        {"C:\\My Documents\\*.*", 0, "C:\\My Documents\\*.*", "C:\\My Documents\\*.*", 0},
        {"C:\\My Documents\\Big Projects", 0x10, "C:\\My Documents\\Big Projects", "C:\\My Documents\\Big Projects", 0},
        {"C:\\My Documents\\OTHER.TXT", 0, "C:\\DOCS\\OTHER.TXT", "C:\\My Documents\\OTHER.TXT", 0},
    };
    for (const Case& c : cases) {
        Found f = find(c.path, c.flags);
        EXPECT_EQ(f.shortPath, c.shortPath) << c.path;
        EXPECT_EQ(f.longPath, c.longPath) << c.path;
        EXPECT_EQ(f.found, c.found) << c.path;
    }
    EXPECT_EQ(find("C:\\My Documents\\Big Projects\\The plan").data, "7");
    std::string shortPath, longPath;
    in_app([&] {
        shortPath = lfn.findShort("C:\\My Documents\\Big Projects\\The plan");
        longPath = lfn.findLong("C:\\DOCS\\PROJECTS\\PLAN.TXT");
    });
    EXPECT_EQ(shortPath, "C:\\DOCS\\PROJECTS\\PLAN.TXT");
    EXPECT_EQ(longPath, "C:\\My Documents\\Big Projects\\The plan");
    // toLongEx takes the directory and the name apart. Without a description it returns FALSE but
    // still fills the buffer with the name it was given, so callers can show the result either
    // way.
    char out[262] = "";
    BOOL described = TRUE;
    in_app([&] { described = lfn.toLongEx("C:\\DOCS", "OTHER.TXT", out); });
    EXPECT_FALSE(described);
    EXPECT_STREQ(out, "OTHER.TXT");
    // A directory named with a final "\\" or "/" is the same directory.
    in_app([&] { described = lfn.toLongEx("c:/docs/projects/", "plan.txt", out); });
    EXPECT_TRUE(described);
    EXPECT_STREQ(out, "The plan");
}

// A description goes only when its file is really gone: a drive that is
// not ready says nothing about the file.
TEST_F(LongNamesResolve, ExistsDropsADescriptionOnlyWhenTheFileIsReallyGone) {
    TempDir floppy;
    auto put = [&](const char* name, const char* text) { std::ofstream(floppy.path() / name, std::ios::binary) << text; };
    put("DESCRIPT.ION", "A.TXT Alpha\r\n");
    put("A.TXT", "a");
    // Drive A is backed by the temporary directory, so the test can change the disk from the host
    // while the machine runs.
    start(kWin31, 0, [&](host::MachineConfig& c) {
        c.drives.push_back(host::DriveConfig{'A', floppy.path().string(), host::DriveType::Removable});
    });
    auto exists = [&] {
        BOOL result = FALSE;
        in_app([&] { result = lfn.exists("A:\\Alpha"); });
        return result;
    };
    EXPECT_TRUE(exists());
    // Moving the backing directory away makes the drive not ready without touching its files. It
    // has to be back before the next check, which shows whether the description was kept.
    fs::rename(floppy.path(), floppy.path().string() + ".out");
    EXPECT_FALSE(exists());
    fs::rename(floppy.path().string() + ".out", floppy.path());
    EXPECT_TRUE(exists()) << "the description survived the drive that was not ready";
    fs::remove(floppy.path() / "A.TXT");
    EXPECT_FALSE(exists());
    // A lookup can resolve a description whose file is absent, so found at 0 here means that the
    // failed existence test removed the entry itself.
    EXPECT_EQ(find("A:\\Alpha").found, 0);
}



TEST_F(LongNamesResolve, TheFileLayerWorksWithLongNamesOnceTheModuleRuns) {
    fs::create_directories(host_path("DOCS"));
    start();
    auto open = module_export<decltype(&FILE_OPEN)>("VTLLIBS", "FILE_OPEN");
    auto close = module_export<decltype(&FILE_CLOSE)>("VTLLIBS", "FILE_CLOSE");
    auto exists = module_export<decltype(&FILE_EXISTS)>("VTLLIBS", "FILE_EXISTS");
    auto rename = module_export<decltype(&FILE_RENAME)>("VTLLIBS", "FILE_RENAME");
    auto first = module_export<decltype(&FILE_FIRST)>("VTLLIBS", "FILE_FIRST");
    auto next = module_export<decltype(&FILE_NEXT)>("VTLLIBS", "FILE_NEXT");
    // The exports are called inside the application's task, so a missing one has to end the test
    // before that.
    ASSERT_TRUE(open && close && exists && rename && first && next);
    std::vector<std::string> listed;
    bool existedBefore = true, existsAfter = false, oldGone = false;
    in_app([&] {
        existedBefore = exists("C:\\DOCS\\Report for May.doc");
        // The handle goes straight to close: opening is enough to create the file and record its
        // long name.
        close(open("C:\\DOCS\\Report for May.doc", 0x0004 | 0x0002));
        // Committing here writes the recorded name at once instead of leaving it to the launcher's
        // deferred commit.
        lfn.commit(TRUE);
        EXPECT_TRUE(exists("C:\\DOCS\\Report for May.doc"));
        EXPECT_TRUE(rename("C:\\DOCS\\Report for May.doc", "C:\\DOCS\\Final report.doc"));
        lfn.commit(TRUE);
        existsAfter = exists("C:\\DOCS\\Final report.doc");
        oldGone = !exists("C:\\DOCS\\Report for May.doc");
        FILEFIND found{};
        // The same FILEFIND carries the search from first to next, so it must stay untouched
        // between the calls.
        for (BOOL more = first("C:\\DOCS\\*.*", 0, &found); more; more = next(&found))
            listed.push_back(std::string(found.longName) + (found.hasLongName ? " (long)" : ""));
    });
    EXPECT_FALSE(existedBefore);
    EXPECT_TRUE(existsAfter);
    EXPECT_TRUE(oldGone);
    std::sort(listed.begin(), listed.end());
    // DESCRIPT.ION is listed under its own description. The name from before the rename is absent,
    // so the rename replaced the entry and did not add a second one.
    EXPECT_EQ(listed, (std::vector<std::string>{"File Descriptions (long)", "Final report.doc (long)"}));
}

// Only a name that differs from its DOS name is recorded: a file created
// under its own DOS name, in any case, gets no description.
TEST_F(LongNamesResolve, AFileCreatedUnderItsDosNameGetsNoDescription) {
    fs::create_directories(host_path("DOCS"));
    start();
    auto open = module_export<decltype(&FILE_OPEN)>("VTLLIBS", "FILE_OPEN");
    auto close = module_export<decltype(&FILE_CLOSE)>("VTLLIBS", "FILE_CLOSE");
    ASSERT_TRUE(open && close);
    in_app([&] {
        // The first three names fit the 8.3 form whatever their case; only the last, with its
        // space and long base, needs a description.
        for (const char* name : {"C:\\DOCS\\NOTES.TXT", "C:\\DOCS\\readme.txt", "C:\\DOCS\\Plan.Doc",
                                 "C:\\DOCS\\Meeting notes.txt"})
            close(open(name, 0x0004 | 0x0002));
        EXPECT_TRUE(lfn.commit(TRUE));
    });
    for (const char* file : {"DOCS/NOTES.TXT", "DOCS/README.TXT", "DOCS/PLAN.DOC"})
        EXPECT_TRUE(fs::exists(host_path(file))) << file;
    // The base is cut to six characters to leave room for the tail: "Meeting notes" gives MEETIN
    // and then ~1. The three other files have no line at all.
    EXPECT_EQ(host_file("DOCS/DESCRIPT.ION"), "MEETIN~1.TXT Meeting notes.txt\r\nDESCRIPT.ION File Descriptions\r\n");
    EXPECT_EQ(find("C:\\DOCS\\Meeting notes.txt").shortPath, "C:\\DOCS\\MEETIN~1.TXT");
}

// The dialog handed the application a name without extension; the
// application saved it with its own. An older file of the same base name
// is not taken for it.
TEST_F(LongNamesResolve, AFileSavedUnderAnotherExtensionIsFound) {
    put_host_file("DOCS/QUARTERL.OLD");
    // The machine's clock starts an hour behind the host's, so a time taken from the host is later
    // than one read in the machine.
    start(kWin31, 0, [](host::MachineConfig& c) {
        c.start_time = static_cast<long long>(std::time(nullptr)) - 3600;
    });
    BOOL committed = FALSE;
    in_app([&] {
        _dos_setfileattr("C:\\DOCS\\QUARTERL.OLD", _A_ARCH);
        int h = -1;
        _dos_open("C:\\DOCS\\QUARTERL.OLD", DOS_O_RDWR, &h);
        // A DOS date packs the years since 1980 from bit 9, the month from bit 5 and the day
        // below: 15, 1 and 1. The time is set through a handle, hence the open and close around
        // it.
        _dos_setftime(h, (15 << 9) | (1 << 5) | 1, 0);  // 1995-01-01
        _dos_close(h);
        // The name is recorded before its file exists, under a short name without extension. Flag
        // 0x0001 lets the commit match it to the file that was saved, so this call must come
        // before the creation.
        lfn.addEx("C:\\DOCS\\QUARTERL", "C:\\DOCS\\Quarterly report", nullptr, 0x0001);
        _dos_creat("C:\\DOCS\\QUARTERL.WRI", _A_NORMAL, &h);
        _dos_close(h);
        committed = lfn.commit(TRUE);
    });
    EXPECT_TRUE(committed);
    EXPECT_EQ(find("C:\\DOCS\\Quarterly report").shortPath, "C:\\DOCS\\QUARTERL.WRI");
    // The entry now carries the extension the application chose, and QUARTERL.OLD, which shares
    // the base name, has no line.
    EXPECT_EQ(host_file("DOCS/DESCRIPT.ION"), "QUARTERL.WRI Quarterly report\r\nDESCRIPT.ION File Descriptions\r\n");
}

TEST_F(LongNamesResolve, AnUnsavedFileLosesItsNameWhenAskedTo) {
    put_host_file("DOCS/KEEP.TXT");
    start();
    // Both names are recorded with the same flag, 0x0004, so only the presence of the file on disk
    // decides which one the commit keeps. Dropping the other does not make the commit fail.
    in_app([&] {
        lfn.addEx("C:\\DOCS\\NEVER.TXT", "C:\\DOCS\\Never saved", nullptr, 0x0004);
        lfn.addEx("C:\\DOCS\\KEEP.TXT", "C:\\DOCS\\Kept", nullptr, 0x0004);
        EXPECT_TRUE(lfn.commit(TRUE));
    });
    EXPECT_EQ(host_file("DOCS/DESCRIPT.ION"), "KEEP.TXT Kept\r\nDESCRIPT.ION File Descriptions\r\n");
}

}  // namespace
}  // namespace vtl::test
