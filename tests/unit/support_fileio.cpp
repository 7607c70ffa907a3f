// The file layer: open modes, safe replacement, reading and writing,
// renaming with replacement, the name tests, walks, and the seam through
// which long names are resolved.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/host_counts.h"
#include "support/detail/library.h"
#include "support/strlist.h"
#include "support_database_fixture.h"

namespace vtl::test {
namespace {

using vtl::support::run_guarded;
using Names = std::vector<std::string>;

// Runs the library's file calls on DOS paths and then looks at the same files from the host side
// with read_text, read_host and host_names, so a result is not checked by the layer that produced
// it. SupportFilesTest::SetUp has already reset the file layer and switched long names off. Calls
// that may raise go through open or run_guarded, which catch the code; calls made without a frame
// return their failure value instead.
class SupportFileLayer : public SupportFilesTest {
protected:
    // Opens under a frame: the handle, and the code raised (0: none).
    std::pair<HANDLE, int> open(const char* name, WORD mode) {
        // h stays 0 when the raise leaves the lambda before the assignment, so a failed open comes
        // back as {0, code} and not as an undefined handle.
        HANDLE h = 0;
        int code = run_guarded([&] { h = FILE_OPEN(name, mode); });
        return {h, code};
    }
    // Reads from the current position to the end in pieces of up to 64 bytes, appending by count
    // so that zero bytes and a short last piece are kept. The handle stays open; the caller closes
    // it.
    std::string read_all(HANDLE h) {
        std::string out;
        char buffer[64];
        while (UINT n = FILE_READ(h, buffer, sizeof buffer)) out.append(buffer, n);
        return out;
    }
};

TEST_F(SupportFileLayer, ReadModeNeedsTheFileAndUpdateModeCreatesIt) {
    // Both halves of the failure are checked, the zero handle and the raised code, and then the
    // host shows that the attempt made no empty file.
    auto [missing, code] = open("C:\\NONE.TXT", 0x0021);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(code, FILE_ERR_OPEN);
    EXPECT_FALSE(host_exists("NONE.TXT"));

    auto [created, no_error] = open("C:\\NEW.TXT", 0x0022);
    ASSERT_NE(created, 0);
    EXPECT_EQ(no_error, 0);
    EXPECT_TRUE(FILE_WRITE(created, "abc", 3));
    EXPECT_TRUE(FILE_CLOSE(created));
    EXPECT_EQ(read_text("NEW.TXT"), "abc");

    // Update keeps what is there; create cuts it.
    HANDLE update = FILE_OPEN("C:\\NEW.TXT", 0x0022);
    // The whole of "abc" comes back, so update mode starts at the beginning of the file and not at
    // its end.
    EXPECT_EQ(read_all(update), "abc");
    FILE_CLOSE(update);
    // Nothing is written through this handle, so the empty file found afterwards is the work of
    // the open alone.
    HANDLE fresh = FILE_OPEN("C:\\NEW.TXT", 0x0026);
    EXPECT_EQ(read_all(fresh), "");
    FILE_CLOSE(fresh);
    EXPECT_EQ(read_text("NEW.TXT"), "");
}

// The file objects live in one heap, kept between opens: reading one file
// after another leaves a single segment, which the library frees when it
// stops.
TEST_F(SupportFileLayer, FilesOpenedOneAfterAnotherShareOneHeapSegmentUntilTheLibraryStops) {
    write_host("A.TXT", "first");
    write_host("B.TXT", "second");
    // Only differences from this count are compared, so blocks the booted machine already holds do
    // not matter. It has to be taken before the first open, which adds the one segment that
    // remains after the close.
    const int before = host::total_object_counts().global_blocks;
    HANDLE first = FILE_OPEN("C:\\A.TXT", 0x0021);
    ASSERT_NE(first, 0);
    EXPECT_TRUE(FILE_CLOSE(first));
    const int kept = host::total_object_counts().global_blocks;
    EXPECT_EQ(kept, before + 1);
    for (int round = 0; round < 3; ++round) {
        // Two files open together must have different objects yet add no second segment. Both are
        // closed by the end of the round, because the next round expects the first object's handle
        // again, and only an empty heap gives that.
        HANDLE a = FILE_OPEN("C:\\A.TXT", 0x0021);
        HANDLE b = FILE_OPEN("C:\\B.TXT", 0x0021);
        ASSERT_NE(a, 0);
        ASSERT_NE(b, 0);
        EXPECT_EQ(a, first) << "an empty heap gives the same first object again";
        EXPECT_NE(a, b);
        EXPECT_EQ(read_all(a), "first");
        EXPECT_EQ(read_all(b), "second");
        FILE_CLOSE(b);
        FILE_CLOSE(a);
        EXPECT_EQ(host::total_object_counts().global_blocks, kept);
    }
    // A module's own use: the last one given back says so.
    EXPECT_FALSE(FILE_DESTROYHEAP()) << "no use to give back";
    EXPECT_TRUE(FILE_CREATEHEAP());
    EXPECT_TRUE(FILE_DESTROYHEAP());
    // Stopping the library brings the block count back to the starting value. The library has to
    // be started again before the next open, which then works with a heap built anew.
    vtl::support::library_stop();
    EXPECT_EQ(host::total_object_counts().global_blocks, before);
    vtl::support::library_start(0);
    HANDLE again = FILE_OPEN("C:\\B.TXT", 0x0021);
    EXPECT_EQ(read_all(again), "second");
    FILE_CLOSE(again);
}

TEST_F(SupportFileLayer, AttributesAreSetAsGivenAndReadOnlyReachesTheHostFile) {
    write_host("ATTR.TXT", "a");
    // Asks the host for the owner's write permission, so the read-only attribute is seen to reach
    // the real file and not just the value FILE_GETATTRDOS reports.
    auto host_writable = [&] {
        return (std::filesystem::status(host_path("ATTR.TXT")).permissions() & std::filesystem::perms::owner_write) !=
               std::filesystem::perms::none;
    };
    // The order matters. Hidden and system follow read-only, so a call that merged attributes
    // would report all three instead of two. The read-only bit goes on, off, on, off, which tests
    // the host permission in both directions and shows that a read-only file can be made writable
    // again.
    const WORD cases[] = {_A_RDONLY, _A_HIDDEN | _A_SYSTEM, _A_ARCH | _A_RDONLY | _A_HIDDEN, 0};
    for (WORD attributes : cases) {
        SCOPED_TRACE(attributes);
        EXPECT_TRUE(FILE_SETATTRDOS("C:\\ATTR.TXT", attributes));
        EXPECT_EQ(FILE_GETATTRDOS("C:\\ATTR.TXT"), attributes);
        EXPECT_EQ(FILE_ISREADONLY("C:\\ATTR.TXT"), (attributes & _A_RDONLY) != 0);
        EXPECT_EQ(host_writable(), (attributes & _A_RDONLY) == 0);
    }
    // A missing file gives FALSE when setting and 0xFFFF when reading. The answer 0 would not do
    // for the latter, since it is a valid value: the last case above sets it.
    EXPECT_FALSE(FILE_SETATTRDOS("C:\\NONE.TXT", _A_ARCH));
    EXPECT_EQ(FILE_GETATTRDOS("C:\\NONE.TXT"), 0xFFFF);
}

TEST_F(SupportFileLayer, TextModeTranslatesLineEndsBinaryModeDoesNot) {
    // Eight characters are put and ten bytes reach the disk, one carriage return added for each of
    // the two line ends. The reads below undo this with 0x1021 and show the raw bytes with 0x0021,
    // modes that differ only in bit 0x1000.
    HANDLE out = FILE_OPEN("C:\\LINES.TXT", 0x102E);
    FILE_PUTS(out, "one\ntwo\n");
    FILE_CLOSE(out);
    EXPECT_EQ(read_text("LINES.TXT"), "one\r\ntwo\r\n");

    HANDLE in = FILE_OPEN("C:\\LINES.TXT", 0x1021);
    char line[16];
    // A size of 4 has room for "two" and its terminator, so the line end is left for the next
    // call, which returns it alone. Only the call after that finds nothing and returns null.
    EXPECT_STREQ(FILE_GETS(in, line, sizeof line), "one\n");
    EXPECT_STREQ(FILE_GETS(in, line, 4), "two");  // at most size - 1 characters
    EXPECT_STREQ(FILE_GETS(in, line, sizeof line), "\n");
    EXPECT_EQ(FILE_GETS(in, line, sizeof line), nullptr);
    // The end of the file and an error are separate states: running out of lines sets the first
    // and leaves the second clear.
    EXPECT_TRUE(FILE_ISEOF(in));
    EXPECT_FALSE(FILE_ISERROR(in));
    FILE_CLOSE(in);

    HANDLE raw = FILE_OPEN("C:\\LINES.TXT", 0x0021);
    EXPECT_EQ(read_all(raw), "one\r\ntwo\r\n");
    FILE_CLOSE(raw);
}

TEST_F(SupportFileLayer, SafeReplaceSwapsInAtCloseAndAbortLeavesTheOldFile) {
    write_host("REPORT.TXT", "old");
    HANDLE h = FILE_OPEN("C:\\REPORT.TXT", 0x002E);
    ASSERT_NE(h, 0);
    // The bytes go to a temporary file beside the target, which is why the listing below shows
    // $$TMP000 while REPORT.TXT still reads "old". WINDOWS is a directory of the booted machine
    // and appears in each listing of the root.
    FILE_WRITE(h, "new", 3);
    // Nothing changes under the name until the close.
    EXPECT_EQ(read_text("REPORT.TXT"), "old");
    EXPECT_EQ(host_names(), (Names{"$$TMP000", "REPORT.TXT", "WINDOWS"}));
    // The close performs the swap, after which the temporary name is gone and the target holds the
    // new bytes.
    EXPECT_TRUE(FILE_CLOSE(h));
    EXPECT_EQ(read_text("REPORT.TXT"), "new");
    EXPECT_EQ(host_names(), (Names{"REPORT.TXT", "WINDOWS"}));

    h = FILE_OPEN("C:\\REPORT.TXT", 0x002E);
    FILE_WRITE(h, "discarded", 9);
    // An abort ends the handle as a close does, but drops the temporary file and leaves the target
    // as it was.
    EXPECT_TRUE(FILE_ABORT(h));
    EXPECT_EQ(read_text("REPORT.TXT"), "new");
    EXPECT_EQ(host_names(), (Names{"REPORT.TXT", "WINDOWS"}));

    // A target that did not exist is made by the close.
    h = FILE_OPEN("C:\\FIRST.TXT", 0x002E);
    FILE_WRITE(h, "1", 1);
    FILE_CLOSE(h);
    EXPECT_EQ(read_text("FIRST.TXT"), "1");
}

TEST_F(SupportFileLayer, SafeReplaceTakesTheFirstFreeTemporaryAndNeverCutsAnExistingOne) {
    // With number 000 occupied the open has to move on to 001. The contents of 000 are compared
    // after the close, to show that neither the search nor the swap touched the file.
    write_host("$$TMP000", "keep me");
    write_host("DATA.TXT", "old");
    HANDLE h = FILE_OPEN("C:\\DATA.TXT", 0x002E);
    ASSERT_NE(h, 0);
    EXPECT_TRUE(host_exists("$$TMP001"));
    FILE_WRITE(h, "new", 3);
    FILE_CLOSE(h);
    EXPECT_EQ(read_text("DATA.TXT"), "new");
    EXPECT_EQ(read_text("$$TMP000"), "keep me");

    // With every temporary name taken the open fails and cuts nothing.
    for (int i = 0; i < 256; ++i) {
        // Gives the 256 names $$TMP000 to $$TMP255, each eight characters long. The loop also
        // overwrites the "keep me" file, so that one had to be checked before.
        char name[16];
        std::snprintf(name, sizeof name, "$$TMP%03d", i);
        write_host(name, "taken");
    }
    // The code is FILE_ERR_CREATE and not the FILE_ERR_OPEN of a missing file in read mode, since
    // here it is the temporary file that cannot be made.
    auto [none, code] = open("C:\\DATA.TXT", 0x002E);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(code, FILE_ERR_CREATE);
    EXPECT_EQ(read_text("$$TMP255"), "taken");
    EXPECT_EQ(read_text("DATA.TXT"), "new");
}

TEST_F(SupportFileLayer, SafeReplaceOverAReadOnlyFileFailsAndKeepsIt) {
    write_host("LOCKED.TXT", "old");
    // The attribute is set by the DOS call and not by FILE_SETATTRDOS, so the test does not depend
    // on the library's own attribute functions.
    ASSERT_EQ(_dos_setfileattr("C:\\LOCKED.TXT", _A_RDONLY), 0u);
    // The open succeeds although the target is read-only, because only the temporary file is
    // written until the close. The refusal therefore arrives at FILE_CLOSE, and callers have to
    // check its result.
    HANDLE h = FILE_OPEN("C:\\LOCKED.TXT", 0x002E);
    ASSERT_NE(h, 0);
    FILE_WRITE(h, "new", 3);
    // A frame is active here, so the failure shows as the raised code FILE_ERR_CLOSE. The later
    // close of HELD.TXT runs without a frame and shows the other form, the return value FALSE.
    int code = run_guarded([&] { EXPECT_FALSE(FILE_CLOSE(h)); });
    EXPECT_EQ(code, FILE_ERR_CLOSE);
    EXPECT_EQ(read_text("LOCKED.TXT"), "old");
    EXPECT_EQ(host_names(), (Names{"LOCKED.TXT", "WINDOWS"})) << "no temporary is left behind";

    // A target that another program holds open cannot be moved aside: the
    // close fails and the target keeps its contents and its name.
    write_host("HELD.TXT", "old");
    // The sharing mode denies others nothing, so the file could still be opened by someone else;
    // it is the rename of an open file that fails. The holder must stay open until after
    // FILE_CLOSE has tried the swap.
    DOSFILE* holder = dos_fsopen("C:\\HELD.TXT", "rb", SH_DENYNO);
    ASSERT_NE(holder, nullptr);
    h = FILE_OPEN("C:\\HELD.TXT", 0x002E);
    FILE_WRITE(h, "new", 3);
    EXPECT_FALSE(FILE_CLOSE(h));
    dos_fclose(holder);
    EXPECT_EQ(read_text("HELD.TXT"), "old");
    EXPECT_EQ(host_names(), (Names{"HELD.TXT", "LOCKED.TXT", "WINDOWS"}));
}

TEST_F(SupportFileLayer, ReadsAndWritesWordsAndReportsShortReadsWithoutError) {
    HANDLE h = FILE_OPEN("C:\\BIN.DAT", 0x0026);
    EXPECT_TRUE(FILE_WRITEWORD(h, 0x1234));
    EXPECT_TRUE(FILE_WRITEDWORD(h, 0xA1B2C3D4));
    int code = run_guarded([&] { EXPECT_TRUE(FILE_WRITE(h, "", 0)); });
    EXPECT_EQ(code, 0) << "writing nothing succeeds without a raise";
    FILE_CLOSE(h);
    // The low byte comes first: 0x1234 is stored as 34 12 and 0xA1B2C3D4 as D4 C3 B2 A1. That
    // makes six bytes, so the write of length 0 added nothing.
    EXPECT_EQ(read_host("BIN.DAT"), (Bytes{0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1}));

    h = FILE_OPEN("C:\\BIN.DAT", 0x0021);
    EXPECT_EQ(FILE_READWORD(h), 0x1234);
    EXPECT_EQ(FILE_READDWORD(h), 0xA1B2C3D4u);
    char buffer[100];
    // The word and the double word have used up all six bytes. A read at the end gives 0 and does
    // not raise, which is what lets read_all use 0 as its stop.
    code = run_guarded([&] { EXPECT_EQ(FILE_READ(h, buffer, 100), 0u); });
    EXPECT_EQ(code, 0);
    FILE_CLOSE(h);

    write_host("FORTY.DAT", std::string(40, 'x'));
    h = FILE_OPEN("C:\\FORTY.DAT", 0x0021);
    // Asking for 100 bytes of a 40-byte file gives the 40 that exist and sets the end-of-file
    // state. Callers have to compare the count, as no code is raised.
    code = run_guarded([&] { EXPECT_EQ(FILE_READ(h, buffer, 100), 40u); });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(FILE_ISEOF(h));
    FILE_CLOSE(h);
}

TEST_F(SupportFileLayer, SeeksSizesAndCutsOrExtendsFiles) {
    write_host("SIZE.DAT", "0123456789");
    HANDLE h = FILE_OPEN("C:\\SIZE.DAT", 0x0022);
    // The last argument chooses where the offset counts from: 0 is the start and 2 the end. So (4,
    // 0) gives position 4, and (-2, 2) gives 10 - 2 = 8, where "89" is read.
    EXPECT_TRUE(FILE_SEEK(h, 4, 0));
    EXPECT_EQ(FILE_GETSIZE(h), 10);
    EXPECT_EQ(FILE_TELL(h), 4) << "the position survives GETSIZE";
    EXPECT_TRUE(FILE_SEEK(h, -2, 2));
    char two[2];
    FILE_READ(h, two, 2);
    EXPECT_EQ(std::string(two, 2), "89");
    // A position before the start of the file is refused with a raise, unlike a short read, which
    // is no error.
    int code = run_guarded([&] { EXPECT_FALSE(FILE_SEEK(h, -5, 0)); });
    EXPECT_EQ(code, FILE_ERR_SEEK);

    // The cut to 3 keeps "012". Growing to 6 afterwards must fill with zero bytes; the old '3',
    // '4' and '5' must not come back.
    EXPECT_EQ(FILE_SETSIZE(h, 3), 3);
    EXPECT_EQ(FILE_GETSIZE(h), 3);
    EXPECT_EQ(FILE_SETSIZE(h, 6), 6);
    FILE_CLOSE(h);
    EXPECT_EQ(read_host("SIZE.DAT"), (Bytes{'0', '1', '2', 0, 0, 0}));
}

TEST_F(SupportFileLayer, AGivenOrAllocatedBufferServesTheStream) {
    // Eight bytes are fewer than the 16 written next, so the data cannot wait in the buffer as a
    // whole. The array has to live as long as the stream uses it.
    char own[8];
    HANDLE h = FILE_BUFOPEN("C:\\BUF.DAT", 0x0026, own, sizeof own);
    ASSERT_NE(h, 0);
    FILE_WRITE(h, "0123456789abcdef", 16);
    // Swapping the buffer in mid-stream must not lose or repeat the 16 bytes already written. A
    // null pointer with a size asks the library for a buffer of its own.
    EXPECT_TRUE(FILE_SETBUFFER(h, nullptr, 4096));
    FILE_WRITE(h, "tail", 4);
    FILE_CLOSE(h);
    EXPECT_EQ(read_text("BUF.DAT"), "0123456789abcdeftail");
}

TEST_F(SupportFileLayer, RenameWithReplacement) {
    write_host("A.TXT", "a");
    write_host("B.TXT", "b");
    // Onto a writable file: it is replaced, and nothing is left aside.
    EXPECT_TRUE(FILE_RENAMEEX("C:\\A.TXT", "C:\\A.TXT", "C:\\B.TXT", "C:\\B.TXT"));
    EXPECT_EQ(host_names(), (Names{"B.TXT", "WINDOWS"}));
    EXPECT_EQ(read_text("B.TXT"), "a");

    // Onto a read-only file: refused, both as they were.
    write_host("C.TXT", "c");
    ASSERT_EQ(_dos_setfileattr("C:\\C.TXT", _A_RDONLY), 0u);
    // The second and fourth arguments are the long names of the source and the target, and may be
    // null. The refusal must come before anything is moved, so both files are read back.
    EXPECT_FALSE(FILE_RENAMEEX("C:\\B.TXT", nullptr, "C:\\C.TXT", nullptr));
    EXPECT_EQ(read_text("B.TXT"), "a");
    EXPECT_EQ(read_text("C.TXT"), "c");

    // When the rename itself fails, the file in the way is put back.
    EXPECT_FALSE(FILE_RENAMEEX("C:\\GONE.TXT", nullptr, "C:\\B.TXT", nullptr));
    EXPECT_EQ(host_names(), (Names{"B.TXT", "C.TXT", "WINDOWS"}));
    EXPECT_EQ(read_text("B.TXT"), "a");

    // FILE_RENAME reports what the rename did.
    EXPECT_FALSE(FILE_RENAME("C:\\GONE.TXT", "C:\\D.TXT"));
    EXPECT_TRUE(FILE_RENAME("C:\\B.TXT", "C:\\D.TXT"));
    EXPECT_EQ(read_text("D.TXT"), "a");
}

TEST_F(SupportFileLayer, NameTests) {
    write_host("RO.TXT", "x");
    ASSERT_EQ(_dos_setfileattr("C:\\RO.TXT", _A_RDONLY), 0u);
    write_host("RW.TXT", "x");
    // The name is found whatever its case, as DOS names are.
    EXPECT_TRUE(FILE_EXISTS("C:\\ro.txt"));
    EXPECT_FALSE(FILE_EXISTS("C:\\NONE.TXT"));
    EXPECT_TRUE(FILE_ISREADONLY("C:\\RO.TXT"));
    EXPECT_FALSE(FILE_ISREADONLY("C:\\RW.TXT"));
    // A missing file counts as not read-only, so FALSE here does not prove that the file exists.
    EXPECT_FALSE(FILE_ISREADONLY("C:\\NONE.TXT"));
    EXPECT_TRUE(FILE_ACCESSDOS("C:\\RW.TXT", 6));
    EXPECT_TRUE(FILE_ISDIR("C:\\WINDOWS"));
    EXPECT_FALSE(FILE_ISDIR("C:\\RW.TXT"));
    FILESTAT status{};
    EXPECT_TRUE(FILE_STAT("C:\\RW.TXT", &status));
    long size = status.size;  // the status record is packed: read the field by value
    EXPECT_EQ(size, 1);
    char full[261];
    // The relative path below is resolved against the current directory: from C:\WINDOWS,
    // "..\rw.txt" leads to the root and comes back in capitals as C:\RW.TXT.
    ASSERT_TRUE(DIR_CHANGE("C:\\WINDOWS"));
    EXPECT_TRUE(FILE_FULLPATHDOS(full, "..\\rw.txt", sizeof full));
    EXPECT_STREQ(full, "C:\\RW.TXT");
    EXPECT_TRUE(FILE_DELETE("C:\\RW.TXT"));
    EXPECT_FALSE(FILE_DELETE("C:\\RW.TXT"));
    EXPECT_TRUE(DIR_MAKE("C:\\NEWDIR"));
    EXPECT_TRUE(FILE_ISDIR("C:\\NEWDIR"));
    EXPECT_TRUE(DIR_REMOVE("C:\\NEWDIR"));
    EXPECT_FALSE(DIR_REMOVE("C:\\NEWDIR"));
}

TEST_F(SupportFileLayer, MatchesDosPatterns) {
    struct Case {
        const char* name;
        const char* pattern;
        bool fits;
    };
    const Case cases[] = {
        {"readme.txt", "*.txt", true},       {"readme.txt", "read*", false},
        {"readme.txt", "readme", false},     {"readme.txt", "readme.t?t", true},
        {"readme2.txt", "readme.txt", false}, {"README.TXT", "readme.txt", true},
        {"readme", "*", true},               {"readme.txt", "*", false},
        {"readme.txt", "*.*", true},         {"re.txt", "re??.txt", true},
        {"re.txt", "re?x.txt", false},       {"C:\\DIR\\A.C", "a.c", true},
        {"dir/a.c", "A.?", true},            {"archive.tar.gz", "*.gz", true},
        {"archive.tar.gz", "archive*.gz", true}, {"archive.tar.gz", "*.tar", false},
    };
    for (const Case& c : cases) {
        // FILE_MATCH takes a list of patterns, each ended by a zero, with an empty string closing
        // the list; even a single pattern needs both.
        std::string list = std::string(c.pattern) + '\0' + '\0';
        EXPECT_EQ(FILE_MATCH(c.name, list.c_str()), c.fits) << c.name << " ~ " << c.pattern;
    }
    // The literal's own terminator supplies the closing empty string. One fitting pattern is
    // enough, and a null list, tested below, lets any name through.
    const char two[] = "*.doc\0*.txt\0";
    EXPECT_TRUE(FILE_MATCH("a.txt", two));
    EXPECT_FALSE(FILE_MATCH("a.bat", two));
    EXPECT_TRUE(FILE_MATCH("anything", nullptr));
}

TEST_F(SupportFileLayer, TellsValidShortNames) {
    struct Case {
        const char* name;
        bool valid;
    };
    // Only the last part must keep to eight and three characters: LONGNAME9 has nine and TEXT has
    // four. An empty name and a leading space pass, but a space inside the name or a name of
    // spaces alone does not. Wildcards, '+', ';' and control characters are refused.
    const Case cases[] = {
        {"", true},          {"README.TXT", true},    {"my file.txt", false}, {"LONGNAME9.TXT", false},
        {"A.TEXT", false},   {"C:\\DIR\\A.B", true},   {"A+B.TXT", false},     {"A;B", false},
        {"*.TXT", false},    {"FILE?.TXT", false},    {" A.TXT", true},      {"   ", false},
        {"TAB\t.TXT", false},
    };
    for (const Case& c : cases) EXPECT_EQ(FILE_ISVALID(c.name), c.valid) << "\"" << c.name << "\"";
}

TEST_F(SupportFileLayer, TheAssociationTestLeavesFilesOfThatNameAlone) {
    // SetUp has already booted the machine, so it is shut down while WIN.INI is written and booted
    // again with the [Extensions] entry in place. The library start, the reset and the long-name
    // switch then have to be repeated, as the new boot does not include them.
    shut_down();
    std::filesystem::create_directories(host_path("WINDOWS"));
    std::ofstream(host_path("WINDOWS/WIN.INI"), std::ios::binary)
        << "[windows]\r\n[Extensions]\r\ntxt=notepad.exe ^.txt\r\n";
    write_host("WINDOWS/NOTEPAD.EXE", "MZ");
    boot();
    vtl::support::library_start(0);
    support::detail::reset_file_layer();
    FILE_ENABLELFN(0);
    write_host("DOCS/$$__VTL$.TXT", "precious");
    // LETTER.TXT does not exist; only the extension counts. TXT has an entry in [Extensions] and
    // XYZ has none.
    EXPECT_TRUE(FILE_ISASSOCIATED("C:\\DOCS\\LETTER.TXT"));
    EXPECT_FALSE(FILE_ISASSOCIATED("C:\\DOCS\\LETTER.XYZ"));
    EXPECT_EQ(read_text("DOCS/$$__VTL$.TXT"), "precious");
    EXPECT_EQ(host_names("DOCS"), (Names{"$$__VTL$.TXT"}));
}

TEST_F(SupportFileLayer, WalksDirectoriesAndStopsWhenACallbackSaysSo) {
    write_host("TREE/A.TXT", "");
    write_host("TREE/B.DOC", "");
    write_host("TREE/SUB/C.TXT", "");
    write_host("TREE/SUB/DEEP/D.TXT", "");
    // The patterns are a string list here and not a zero-separated string as for FILE_MATCH. The
    // caller destroys both this list and the one FILE_ENUMLIST returns.
    HANDLE patterns = MSTR_CREATE("*.TXT");
    HANDLE all = FILE_ENUMLIST("C:\\TREE\\", patterns, TRUE);
    Names found;
    for (LPSTR item = MSTR_FIRST(all); item; item = MSTR_NEXT(item)) found.push_back(item);
    // Sorted first, so the test does not depend on the order in which the walk meets files and
    // directories.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Names{"C:\\TREE\\A.TXT", "C:\\TREE\\SUB\\C.TXT", "C:\\TREE\\SUB\\DEEP\\D.TXT"}));
    MSTR_DESTROY(all);

    // A callback refusing one directory stops the whole walk.
    struct Seen {
        Names paths;
    } seen;
    // The lambda captures nothing, so that it converts to a plain callback pointer; its record
    // travels through the user argument. It returns 0 only for the directory SUB, after noting the
    // visit.
    auto refuse_sub = [](LPFILEFIND, LPSTR path, WORD isDirectory, LPARAM user) -> WORD {
        reinterpret_cast<Seen*>(user)->paths.push_back(std::string(isDirectory ? "dir " : "") + path);
        return !(isDirectory && std::string(path) == "C:\\TREE\\SUB");
    };
    // The start is given with a forward slash and reported with a backslash. It is itself the
    // first directory passed to the callback, and SUB is the last entry, since nothing may follow
    // the refusal.
    EXPECT_FALSE(FILE_ENUMFILES("C:/TREE", 0, TRUE, refuse_sub, reinterpret_cast<LPARAM>(&seen)));
    EXPECT_EQ(seen.paths.front(), "dir C:\\TREE");
    EXPECT_EQ(std::count(seen.paths.begin(), seen.paths.end(), "dir C:\\TREE\\SUB\\DEEP"), 0);
    EXPECT_EQ(seen.paths.back(), "dir C:\\TREE\\SUB");
    MSTR_DESTROY(patterns);
}

TEST_F(SupportFileLayer, StringListsAreSerialisedThroughBufferedFiles) {
    HANDLE list = MSTR_CREATE("c:\\a.txt");
    MSTR_ADD(list, "");
    HANDLE h = FILE_OPEN("C:\\LIST.DAT", 0x0026);
    EXPECT_EQ(MSTR_SERIALIZE(list, h, FALSE), 0);
    FILE_CLOSE(h);
    // After the first four bytes come the count 2, the length 8 with the characters of c:\a.txt,
    // and the length 0 of the empty entry. Strings are stored by length without terminators, so an
    // empty one survives the round trip.
    EXPECT_EQ(read_host("LIST.DAT"),
              (Bytes{1, 0, 0, 0, 2, 0, 8, 0, 'c', ':', '\\', 'a', '.', 't', 'x', 't', 0, 0}));
    HANDLE back = MSTR_CREATE(nullptr);
    h = FILE_OPEN("C:\\LIST.DAT", 0x0021);
    MSTR_SERIALIZE(back, h, TRUE);
    FILE_CLOSE(h);
    EXPECT_TRUE(MSTR_COMPARE(list, back, TRUE));
    EXPECT_EQ(MSTR_GETCOUNT(back), 2);
    MSTR_DESTROY(list);
    MSTR_DESTROY(back);
}

// ---- Long names through the seam the long-name module plugs into.

struct FakeLongNames {
    std::map<std::string, std::string> shortOf;  // long path -> short path
    std::vector<std::string> calls;
};
// The service functions take no user argument, so they reach the running test's record through
// this pointer. It is set only between SetUp and TearDown, and the functions must not be called
// outside that time.
FakeLongNames* g_fake = nullptr;

void WINAPI fake_find_short(LPCSTR path, LPSTR out, int size) {
    // A path without an entry is handed back unchanged, so plain DOS names pass through. The copy
    // is cut to size, terminator included.
    auto it = g_fake->shortOf.find(path);
    lstrcpyn(out, it == g_fake->shortOf.end() ? path : it->second.c_str(), size);
}
void WINAPI fake_add(LPCSTR shortPath, LPCSTR longPath) {
    g_fake->calls.push_back(std::string("add ") + (shortPath ? shortPath : "-") + " " + longPath);
    // Without a short path the fake has to choose one and gives the same fixed name each time. An
    // entry already present is kept, so a test needing a second long name enters its short path
    // beforehand.
    if (!shortPath && !g_fake->shortOf.count(longPath)) g_fake->shortOf[longPath] = "C:\\LONGNA~1.TXT";
}
void WINAPI fake_commit() { g_fake->calls.push_back("commit"); }
void WINAPI fake_remove(LPCSTR path) { g_fake->calls.push_back(std::string("remove ") + path); }
BOOL WINAPI fake_to_long(LPCSTR directory, LPCSTR shortName, LPSTR out) {
    std::string key = std::string(directory) + (std::string(directory).back() == '\\' ? "" : "\\") + shortName;
    for (const auto& [longPath, shortPath] : g_fake->shortOf)
        if (shortPath == key) {
            // Only the part after the last backslash is returned, for instance "Long Name.txt" for
            // C:\Long Name.txt.
            lstrcpy(out, longPath.substr(longPath.rfind('\\') + 1).c_str());
            return TRUE;
        }
    lstrcpy(out, shortName);
    return FALSE;
}
void WINAPI fake_dump() { g_fake->calls.push_back("dump"); }

class SupportFileLongNames : public SupportFileLayer {
protected:
    void SetUp() override {
        SupportFileLayer::SetUp();
        g_fake = &fake_;
        // Installed after the base SetUp, which resets the file layer and switches long names off;
        // the other way round that would undo the switch below.
        const FILELONGNAMES services{fake_find_short, fake_add, fake_commit, fake_remove, fake_to_long, fake_dump};
        FILE_SETLONGNAMES(&services);
        FILE_ENABLELFN(1);
    }
    void TearDown() override {
        // The services are taken out before the pointer is cleared, so that no library call can
        // reach a fake that is gone.
        FILE_SETLONGNAMES(nullptr);
        g_fake = nullptr;
        SupportFileLayer::TearDown();
    }
    FakeLongNames fake_;
};

TEST_F(SupportFileLongNames, NamesAreRecordedAndResolvedUnlessToldOtherwise) {
    HANDLE h = FILE_OPEN("C:\\Long Name.txt", 0x0002);
    ASSERT_NE(h, 0);
    FILE_CLOSE(h);
    // The open passes the long path without a short one, written "-" in the log, and the fake
    // picks LONGNA~1.TXT. That is the name the host file then has, so the record was made before
    // the file was created.
    EXPECT_EQ(fake_.calls, (Names{"add - C:\\Long Name.txt", "commit"}));
    EXPECT_TRUE(host_exists("LONGNA~1.TXT"));
    EXPECT_TRUE(FILE_EXISTS("C:\\Long Name.txt"));
    // The DOS form of the test does not translate the name, and no host file is called "Long
    // Name.txt".
    EXPECT_FALSE(FILE_EXISTSDOS("C:\\Long Name.txt"));

    FILEFIND found;
    ASSERT_TRUE(FILE_FIRST("C:\\*.TXT", 0, &found));
    EXPECT_STREQ(found.shortName, "LONGNA~1.TXT");
    EXPECT_STREQ(found.longName, "Long Name.txt");
    EXPECT_EQ(found.hasLongName, 1);
    EXPECT_STREQ(found.directory, "C:\\");

    fake_.calls.clear();
    EXPECT_TRUE(FILE_DELETE("C:\\Long Name.txt"));
    EXPECT_EQ(fake_.calls, (Names{"remove C:\\Long Name.txt"}));

    fake_.calls.clear();
    // Entered beforehand, because the fake would otherwise give the folder its fixed file name
    // LONGNA~1.TXT.
    fake_.shortOf["C:\\Long Folder"] = "C:\\LONGFO~1";
    EXPECT_TRUE(DIR_MAKE("C:\\Long Folder"));
    EXPECT_EQ(fake_.calls, (Names{"add - C:\\Long Folder", "commit"}));
    EXPECT_TRUE(FILE_ISDIR("C:\\Long Folder"));
    EXPECT_TRUE(host_exists("LONGFO~1"));

    // The DOS-name bit and the switch both leave names alone.
    fake_.calls.clear();
    // Each open tests one reason alone: the first sets bit 0x0020 while long names are still on,
    // the second leaves the bit out after the switch is off.
    h = FILE_OPEN("C:\\PLAIN.TXT", 0x0022);
    FILE_CLOSE(h);
    FILE_ENABLELFN(0);
    EXPECT_EQ(FILE_ISLFNENABLED(), 0);
    h = FILE_OPEN("C:\\PLAIN2.TXT", 0x0002);
    FILE_CLOSE(h);
    EXPECT_TRUE(fake_.calls.empty());
}

// The old description goes first, so that a long name changed only in its
// case is not taken for the one the file already has.
TEST_F(SupportFileLongNames, ACaseOnlyRenameOnlyReplacesTheDescription) {
    write_host("README.TXT", "x");
    EXPECT_TRUE(FILE_RENAMEEX("C:\\README.TXT", nullptr, "C:\\readme.txt", "C:\\ReadMe.txt"));
    EXPECT_EQ(fake_.calls,
              (Names{"dump", "remove C:\\README.TXT", "add C:\\readme.txt C:\\ReadMe.txt", "commit"}));
    // Both DOS names mean the same file, so it stays in place under its old host name and is not
    // moved aside as a file in the way.
    EXPECT_EQ(host_names(), (Names{"README.TXT", "WINDOWS"}));
}

}  // namespace
}  // namespace vtl::test
