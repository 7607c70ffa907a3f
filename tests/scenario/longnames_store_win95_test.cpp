// The description store on a Windows 95 machine: the system's own long
// names taken into the entries, and files given their long names on disk,
// also when their application holds them open.
#include "longnames_fixture.h"
#include "support/events.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

constexpr DWORD kWindowed = 0x0004;

WORD WINAPI count_event(WORD, LPARAM user, LPARAM) {
    ++*reinterpret_cast<int*>(user);
    return 1;
}

class LongNamesWin95 : public LongNamesTest {};

TEST_F(LongNamesWin95, TheSystemsLongNamesResolveWithoutADescriptionFile) {
    put_host_file("DOCS/Report for May.doc", "may");
    start(kWin95, 1);
    Found report = find("C:\\DOCS\\Report for May.doc");
    EXPECT_EQ(report.shortPath, "C:\\DOCS\\REPORT~1.DOC");
    EXPECT_EQ(report.longPath, "C:\\DOCS\\Report for May.doc");
    EXPECT_EQ(report.found, 1);
    WORD described = 0;
    in_app([&] { described = lfn.found("C:\\DOCS"); });
    EXPECT_EQ(described, 1);
    settle();
    EXPECT_FALSE(fs::exists(host_path("DOCS/DESCRIPT.ION")));
}

// Nothing is written (style bit 0), so the directories the import changed
// stay changed; dropping the cache still drops them, and the next lookup
// takes in the names given on disk since.
TEST_F(LongNamesWin95, DroppingTheCacheTakesInNamesGivenSince) {
    put_host_file("DOCS/First name.txt");
    start(kWin95, 1);
    EXPECT_EQ(find("C:\\DOCS\\First name.txt").shortPath, "C:\\DOCS\\FIRSTN~1.TXT");
    put_host_file("DOCS/Second name.txt");
    in_app([&] { lfn.dumpCache(); });
    Found second = find("C:\\DOCS\\Second name.txt");
    EXPECT_EQ(second.shortPath, "C:\\DOCS\\SECOND~1.TXT");
    EXPECT_EQ(second.found, 1);
}

// The application keeps its file open (error 5 for a rename): the long
// name waits, event 17 tells once, and the name is given when the file is
// closed. A file that happens to have the name of the temporary step is
// left alone.
TEST_F(LongNamesWin95, ALockedFileGetsItsLongNameWhenItsApplicationLetsGo) {
    put_host_file("DOCS/NEWFILE.DOC", "saved");
    put_host_file("DOCS/$$VTLTMP.$$", "mine");
    start(kWin95);
    int locked = 0;
    auto register_ex = module_export<decltype(&EVENT_REGISTEREX)>("VTLLIBS", "EVENT_REGISTEREX");
    ASSERT_TRUE(register_ex);
    in_launcher([&] {
        EXPECT_TRUE(register_ex(launcher_->window(), 17, count_event, kWindowed, reinterpret_cast<LPARAM>(&locked)));
    });
    int handle = -1;
    in_app([&] {
        ASSERT_EQ(_dos_open("C:\\DOCS\\NEWFILE.DOC", DOS_O_RDWR | SH_DENYRW, &handle), 0u);
        lfn.add("C:\\DOCS\\NEWFILE.DOC", "C:\\DOCS\\New file for May.doc");
    });
    BOOL first = TRUE, second = TRUE, flushed = TRUE, last = FALSE;
    in_launcher([&] {
        first = lfn.commit(TRUE);
        second = lfn.commit(TRUE);
        flushed = lfn.flushAll();
    });
    settle();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(flushed) << "a long name still waits at the end";
    EXPECT_EQ(locked, 1);
    EXPECT_TRUE(fs::exists(host_path("DOCS/NEWFILE.DOC")));
    EXPECT_FALSE(fs::exists(host_path("DOCS/DESCRIPT.ION")));

    in_app([&] { _dos_close(handle); });
    in_launcher([&] { last = lfn.commit(TRUE); });
    EXPECT_TRUE(last);
    EXPECT_EQ(host_file("DOCS/New file for May.doc"), "saved");
    EXPECT_FALSE(fs::exists(host_path("DOCS/NEWFILE.DOC")));
    EXPECT_EQ(host_file("DOCS/$$VTLTMP.$$"), "mine");
    EXPECT_EQ(find("C:\\DOCS\\New file for May.doc").shortPath, "C:\\DOCS\\NEWFIL~1.DOC");
    EXPECT_EQ(host_file("DOCS/DESCRIPT.ION"), "NEWFIL~1.DOC New file for May.doc\r\nDESCRIPT.ION File Descriptions\r\n");
    EXPECT_EQ(locked, 1);
}

TEST_F(LongNamesWin95, TheShutdownsFlushDropsNamesOfFilesNeverSaved) {
    fs::create_directories(host_path("DOCS"));
    start(kWin95);
    BOOL committed = TRUE, flushed = FALSE;
    in_app([&] {
        lfn.add("C:\\DOCS\\NEVER.DOC", "C:\\DOCS\\Never saved.doc");
        committed = lfn.commit(TRUE);
        flushed = lfn.flushAll();
    });
    EXPECT_FALSE(committed) << "the file may still be saved";
    EXPECT_TRUE(flushed);
}

}  // namespace
}  // namespace vtl::test
