// The description store of VTLLFN.DLL on a booted machine: long names
// written to DESCRIPT.ION and read back after a reboot, the written form
// byte for byte, the lines of other programs kept, the cache and its
// trimming, held and failing commits.
#include "longnames_fixture.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

class LongNamesStore : public LongNamesTest {
protected:
    unsigned dos_attributes(const char* path) {
        unsigned attributes = 0xFFFF;
        in_app([&] { _dos_getfileattr(path, &attributes); });
        return attributes;
    }
    std::string long_name_of(const char* directory, const char* shortName) {
        char out[262] = "";
        in_app([&] { lfn.toLongEx(directory, shortName, out); });
        return out;
    }
};

TEST_F(LongNamesStore, LongNamesAreWrittenInTheirFormAndFoundAfterAReboot) {
    put_host_file("DOCS/REPORT.DOC");
    put_host_file("DOCS/NOTES.TXT");
    start();
    // A name recorded in an application is written by the launcher's
    // deferred commit.
    in_app([&] { lfn.add("C:\\DOCS\\REPORT.DOC", "C:\\DOCS\\Report for May.doc"); });
    EXPECT_FALSE(fs::exists(host_path("DOCS/DESCRIPT.ION")));
    settle();
    EXPECT_EQ(host_file("DOCS/DESCRIPT.ION"), "REPORT.DOC Report for May.doc\r\nDESCRIPT.ION File Descriptions\r\n");
    EXPECT_EQ(dos_attributes("C:\\DOCS\\DESCRIPT.ION"), unsigned(_A_ARCH));

    in_launcher([&] { lfn.setHideState(TRUE); });
    in_app([&] { lfn.addEx("C:\\DOCS\\notes.txt", "C:\\DOCS\\Meeting notes", "\xC2" "data", 0); });
    settle();
    EXPECT_EQ(host_file("DOCS/DESCRIPT.ION"),
              "REPORT.DOC Report for May.doc\r\nDESCRIPT.ION File Descriptions\r\n"
              "NOTES.TXT Meeting notes\x04\xC2" "data\r\n");
    EXPECT_EQ(dos_attributes("C:\\DOCS\\DESCRIPT.ION"), unsigned(_A_ARCH | _A_HIDDEN));

    // The module's end writes what has not been written yet.
    put_host_file("DOCS/LATE.TXT");
    in_app([&] { lfn.add("C:\\DOCS\\LATE.TXT", "C:\\DOCS\\Written at the end"); });
    restart();
    Found report = find("C:\\DOCS\\Report for May.doc");
    EXPECT_EQ(report.shortPath, "C:\\DOCS\\REPORT.DOC");
    EXPECT_EQ(report.longPath, "C:\\DOCS\\Report for May.doc");
    EXPECT_EQ(report.found, 1);
    Found notes = find("c:\\docs\\meeting NOTES");
    EXPECT_EQ(notes.shortPath, "c:\\docs\\NOTES.TXT");  // parts without a description stay as typed
    EXPECT_EQ(notes.data, "\xC2" "data");
    EXPECT_EQ(long_name_of("C:\\DOCS", "report.doc"), "Report for May.doc");
    EXPECT_EQ(long_name_of("C:\\DOCS", "LATE.TXT"), "Written at the end");
}

TEST_F(LongNamesStore, TheFileGoesWhenItsOwnEntryIsTheLastOne) {
    put_host_file("DOCS/A.TXT");
    start();
    add_now("C:\\DOCS\\A.TXT", "C:\\DOCS\\Alpha");
    ASSERT_TRUE(fs::exists(host_path("DOCS/DESCRIPT.ION")));
    WORD found = 0;
    in_app([&] {
        EXPECT_TRUE(lfn.remove("C:\\DOCS\\Alpha"));
        EXPECT_FALSE(lfn.remove("C:\\DOCS\\Alpha"));
        EXPECT_TRUE(lfn.commit(TRUE));
        found = lfn.found("C:\\DOCS");
    });
    EXPECT_FALSE(fs::exists(host_path("DOCS/DESCRIPT.ION")));
    EXPECT_EQ(found, 0);
}

TEST_F(LongNamesStore, AnAlternateFileIsReadButNeverWritten) {
    const std::string alternate = "OLD.TXT Old long name\r\n";
    put_host_file("DOCS/_LFN", alternate);
    put_host_file("DOCS/OLD.TXT");
    put_host_file("DOCS/NEW.TXT");
    start();
    EXPECT_EQ(find("C:\\DOCS\\Old long name").shortPath, "C:\\DOCS\\OLD.TXT");
    add_now("C:\\DOCS\\NEW.TXT", "C:\\DOCS\\New long name");
    EXPECT_EQ(host_file("DOCS/_LFN"), alternate);
    EXPECT_EQ(host_file("DOCS/DESCRIPT.ION"),
              "OLD.TXT Old long name\r\nNEW.TXT New long name\r\nDESCRIPT.ION File Descriptions\r\n");
}

// Lines of other programs: data after the description, data alone, LF
// line ends, comments, lines without a space, names this system cannot
// use, a name twice, and the end-of-file byte.
TEST_F(LongNamesStore, OtherProgramsLinesComeBackAfterAChange) {
    put_host_file("DOCS/DESCRIPT.ION",
                  "; kept by another program\r\n"
                  "alpha.txt  Alpha file  \x04\xC2 some data \r\n"
                  "BETA.TXT \x04\x01only data\n"
                  "NOSPACE   \r\n"
                  "BAD?NAME.TXT bad name\r\n"
                  "GAMMA.TXT has/slash\r\n"
                  "PATH\\X.TXT with a path\r\n"
                  "DELTA.TXT Delta\r\n"
                  "delta.txt Second delta\r\n"
                  "\r\n"
                  "EPSILON.TXT Last line\x1A");
    start();
    Found alpha = find("C:\\DOCS\\Alpha file");
    EXPECT_EQ(alpha.shortPath, "C:\\DOCS\\ALPHA.TXT");
    EXPECT_EQ(alpha.data, "\xC2 some data ");
    Found beta = find("C:\\DOCS\\BETA.TXT");
    EXPECT_EQ(beta.found, 0);
    EXPECT_EQ(beta.data, "\x01only data");
    EXPECT_EQ(find("C:\\DOCS\\has").found, 0);
    EXPECT_EQ(find("C:\\DOCS\\bad name").found, 0);
    EXPECT_EQ(find("C:\\DOCS\\Second delta").found, 0);
    EXPECT_EQ(find("C:\\DOCS\\Last line").shortPath, "C:\\DOCS\\EPSILON.TXT");

    add_now("C:\\DOCS\\DELTA.TXT", "C:\\DOCS\\Delta two");
    EXPECT_EQ(host_file("DOCS/DESCRIPT.ION"),
              "; kept by another program\r\n"
              "ALPHA.TXT Alpha file\x04\xC2 some data \r\n"
              "BETA.TXT \x04\x01only data\r\n"
              "NOSPACE   \r\n"
              "BAD?NAME.TXT bad name\r\n"
              "GAMMA.TXT has/slash\r\n"
              "PATH\\X.TXT with a path\r\n"
              "DELTA.TXT Delta two\r\n"
              "EPSILON.TXT Last line\r\n"
              "DESCRIPT.ION File Descriptions\r\n");
}

TEST_F(LongNamesStore, NothingIsWrittenWithTheNoWriteStyleButNamesStillResolve) {
    put_host_file("DOCS/A.TXT");
    start(kWin31, 1);
    add_now("C:\\DOCS\\A.TXT", "C:\\DOCS\\Alpha");
    EXPECT_FALSE(fs::exists(host_path("DOCS/DESCRIPT.ION")));
    EXPECT_EQ(find("C:\\DOCS\\Alpha").shortPath, "C:\\DOCS\\A.TXT");
}

TEST_F(LongNamesStore, HeldUpdatesWriteNothingUntilReleased) {
    put_host_file("DOCS/A.TXT");
    start();
    BOOL committed = TRUE;
    in_app([&] {
        lfn.holdUpdate();
        lfn.add("C:\\DOCS\\A.TXT", "C:\\DOCS\\Alpha");
        committed = lfn.commit(TRUE);
    });
    settle();
    EXPECT_FALSE(committed);
    EXPECT_FALSE(fs::exists(host_path("DOCS/DESCRIPT.ION")));
    in_app([&] { lfn.releaseUpdate(); });
    settle();
    EXPECT_TRUE(fs::exists(host_path("DOCS/DESCRIPT.ION")));
}

TEST_F(LongNamesStore, AdjustmentBitsWithoutAnActionDoNotBlockCommits) {
    put_host_file("DOCS/A.TXT");
    start();
    BOOL committed = FALSE;
    in_app([&] {
        lfn.addEx("C:\\DOCS\\A.TXT", "C:\\DOCS\\Alpha", nullptr, 0x0100);
        committed = lfn.commit(TRUE);
    });
    EXPECT_TRUE(committed);
    EXPECT_TRUE(fs::exists(host_path("DOCS/DESCRIPT.ION")));
}

TEST_F(LongNamesStore, AFileThatCannotBeWrittenStaysChangedAndIsTriedAgain) {
    const std::string before = "A.TXT Alpha\r\nDESCRIPT.ION File Descriptions\r\n";
    put_host_file("DOCS/A.TXT");
    put_host_file("DOCS/B.TXT");
    put_host_file("DOCS/DESCRIPT.ION", before);
    start();
    BOOL first = TRUE, flushed = TRUE, again = FALSE;
    in_app([&] {
        _dos_setfileattr("C:\\DOCS\\DESCRIPT.ION", _A_RDONLY);
        lfn.add("C:\\DOCS\\B.TXT", "C:\\DOCS\\Beta");
        first = lfn.commit(TRUE);
        flushed = lfn.flushAll();
        _dos_setfileattr("C:\\DOCS\\DESCRIPT.ION", _A_ARCH);
        again = lfn.commit(TRUE);
    });
    EXPECT_FALSE(first);
    EXPECT_FALSE(flushed);
    EXPECT_TRUE(again);
    EXPECT_EQ(host_file("DOCS/DESCRIPT.ION"), "A.TXT Alpha\r\nDESCRIPT.ION File Descriptions\r\nB.TXT Beta\r\n");
}

// Another program wrote the file after it was read: its lines are taken in
// before the file is replaced, but not the lines of entries removed here
// meanwhile. A file that cannot be read is not replaced.
TEST_F(LongNamesStore, AFileChangedOrUnreadableIsNotOverwritten) {
    put_host_file("DOCS/DESCRIPT.ION", "A.TXT Alpha\r\nD.TXT Delta\r\n");
    put_host_file("OTHER/DESCRIPT.ION", "X.TXT Locked away\r\n");
    start();
    EXPECT_EQ(find("C:\\DOCS\\Alpha").shortPath, "C:\\DOCS\\A.TXT");
    put_host_file("DOCS/DESCRIPT.ION", "A.TXT Alpha\r\nD.TXT Delta\r\nB.TXT Beta from elsewhere\r\n");
    BOOL locked = TRUE, unlocked = FALSE;
    int handle = -1;
    in_app([&] {
        EXPECT_TRUE(lfn.remove("C:\\DOCS\\Delta"));
        _dos_open("C:\\DOCS\\DESCRIPT.ION", DOS_O_RDWR, &handle);
        _dos_setftime(handle, (15 << 9) | (1 << 5) | 1, 0);  // another time than the one read
        _dos_close(handle);
        lfn.add("C:\\DOCS\\C.TXT", "C:\\DOCS\\Gamma");
        EXPECT_TRUE(lfn.commit(TRUE));
        // A file held open by another task cannot be read.
        _dos_open("C:\\OTHER\\DESCRIPT.ION", DOS_O_RDWR | SH_DENYRW, &handle);
        lfn.add("C:\\OTHER\\Y.TXT", "C:\\OTHER\\Why");
        locked = lfn.commit(TRUE);
        _dos_close(handle);
        unlocked = lfn.commit(TRUE);
    });
    EXPECT_EQ(host_file("DOCS/DESCRIPT.ION"),
              "A.TXT Alpha\r\nC.TXT Gamma\r\nDESCRIPT.ION File Descriptions\r\nB.TXT Beta from elsewhere\r\n");
    EXPECT_FALSE(locked);
    EXPECT_TRUE(unlocked);
    EXPECT_EQ(host_file("OTHER/DESCRIPT.ION"),
              "Y.TXT Why\r\nDESCRIPT.ION File Descriptions\r\nX.TXT Locked away\r\n");
}

// At most 100 directories are cached; the 101st trims the cache to 66 by
// use count. A directory still cached is not read again, an evicted one
// is, which shows through a description changed behind the module's back.
TEST_F(LongNamesStore, TheCacheIsTrimmedByUseCount) {
    auto dir = [](int i) {
        char name[16];
        std::snprintf(name, sizeof name, "D%03d", i);
        return std::string(name);
    };
    for (int i = 0; i <= 100; ++i) put_host_file(dir(i) + "/DESCRIPT.ION", "FILE.TXT old\r\n");
    start();
    in_app([&] {
        for (int round = 0; round < 5; ++round)
            for (int i = 0; i < 10; ++i) lfn.found(("C:\\" + dir(i)).c_str());
        for (int i = 10; i < 100; ++i) lfn.found(("C:\\" + dir(i)).c_str());
    });
    for (int i = 0; i <= 100; ++i) put_host_file(dir(i) + "/DESCRIPT.ION", "FILE.TXT new\r\n");
    in_app([&] { lfn.found("C:\\D100"); });
    std::vector<std::string> seen(101);
    for (int i : {0, 9, 44, 99, 100, 10, 43})
        seen[i] = long_name_of(("C:\\" + dir(i)).c_str(), "FILE.TXT");
    EXPECT_EQ(seen[0], "old");
    EXPECT_EQ(seen[9], "old");
    EXPECT_EQ(seen[44], "old");
    EXPECT_EQ(seen[99], "old");
    EXPECT_EQ(seen[100], "new");
    EXPECT_EQ(seen[10], "new") << "the least used, first on ties, go first";
    EXPECT_EQ(seen[43], "new");
}

}  // namespace
}  // namespace vtl::test
