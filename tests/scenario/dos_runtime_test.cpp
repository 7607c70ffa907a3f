// The C runtime over DOS paths: streams in text and binary mode, the
// status call, absolute paths and errno; KERNEL's file functions.
#include <cstdlib>
#include <ctime>

#include "dos_fixture.h"
#include "platform/win/kernel_files.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;
using DosRuntime = DosTest;

// These tests drive the C runtime's streams, status and path calls, then KERNEL's handle-based
// file calls, against a booted machine whose drive is a host directory. Input is planted from the
// host side, worked on through DOS paths, and the result read back as raw host bytes, so line-end
// translation and truncation show exactly. Streams are closed before the host bytes are compared,
// since buffered output may not have reached the file earlier. Failures are checked by return
// value and, for most runtime calls, by the errno left behind.
TEST_F(DosRuntime, TextModeTranslatesLineEndsBothWaysAndStopsAtCtrlZ) {
    put_host_file("IN.TXT", std::string("one\r\ntwo\rthree\r\n\x1Ahidden"));
    boot();
    DOSFILE* f = dos_fopen("C:\\IN.TXT", "rt");
    ASSERT_NE(f, nullptr);
    char line[32];
    ASSERT_NE(dos_fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "one\n");  // the line feed is kept
    // The line took five bytes from the file, "one" plus CR and LF, although only four characters
    // reached the buffer.
    EXPECT_EQ(dos_ftell(f), 5);   // positions are byte offsets
    ASSERT_NE(dos_fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "two\rthree\n");  // a lone CR stays
    // The Ctrl-Z at offset 16 ends the text, so "hidden" is never delivered and the stream reports
    // end of file rather than an error.
    EXPECT_EQ(dos_fgets(line, sizeof line, f), nullptr);
    EXPECT_TRUE(dos_feof(f));
    EXPECT_FALSE(dos_ferror(f));
    dos_fclose(f);

    f = dos_fopen("C:\\IN.TXT", "rb");
    char raw[64];
    // Binary mode passes everything: 5 bytes for the first line, 11 for the second, the Ctrl-Z and
    // the 6 of "hidden" make 23.
    EXPECT_EQ(dos_fread(raw, 1, sizeof raw, f), 23u);  // a short read at the end is no error
    EXPECT_TRUE(dos_feof(f));
    EXPECT_FALSE(dos_ferror(f));
    dos_fclose(f);

    put_host_file("OUT.TXT", "old contents");
    _dos_setfileattr("C:\\OUT.TXT", _A_HIDDEN | _A_ARCH);
    f = dos_fopen("C:\\OUT.TXT", "w");  // binary unless "t"; cuts the file, keeps its attributes
    dos_fputs("a\n", f);
    dos_fclose(f);
    unsigned attrib = 0;
    _dos_getfileattr("C:\\OUT.TXT", &attrib);
    EXPECT_EQ(attrib, unsigned(_A_HIDDEN | _A_ARCH));
    // Only this second stream translates, so the expected bytes mix the bare LF written above with
    // two CR LF pairs.
    f = dos_fopen("C:\\OUT.TXT", "at");
    dos_fprintf(f, "%s\n%d\n", "b", 7);
    dos_fclose(f);
    EXPECT_EQ(host_file("OUT.TXT"), "a\nb\r\n7\r\n");

    put_host_file("Z.TXT", "end\x1A");  // appending in text mode drops the old end mark
    // If the Ctrl-Z stayed in front of the new text, a text-mode reader would stop after "end" and
    // never see "more".
    f = dos_fopen("C:\\Z.TXT", "a+t");
    dos_fputs("more\n", f);
    dos_fclose(f);
    EXPECT_EQ(host_file("Z.TXT"), "endmore\r\n");
}

TEST_F(DosRuntime, StreamsReadWriteSeekAndKeepTheirIndicators) {
    boot();
    EXPECT_EQ(dos_fopen("C:\\NONE.TXT", "r"), nullptr);
    EXPECT_EQ(dos_errno(), DOS_ENOENT);
    EXPECT_EQ(dos_fopen("C:\\X.TXT", "rw"), nullptr);
    EXPECT_EQ(dos_errno(), DOS_EINVAL);

    DOSFILE* f = dos_fopen("C:\\DATA.BIN", "w+b");
    ASSERT_NE(f, nullptr);
    char block[1000];
    // The values wrap every 256 bytes, so block[500] holds 244, which is negative where char is
    // signed; the read below therefore compares as unsigned char.
    for (int i = 0; i < 1000; ++i) block[i] = static_cast<char>(i);
    // A 64-byte buffer forces the 1000-byte transfer across many buffer boundaries, and offset 500
    // falls inside a block, not at its start.
    ASSERT_EQ(dos_setvbuf(f, nullptr, DOS_IOFBF, 64), 0);
    EXPECT_EQ(dos_fwrite(block, 10, 100, f), 100u);
    EXPECT_EQ(dos_ftell(f), 1000);
    ASSERT_EQ(dos_fseek(f, 500, SEEK_SET), 0);
    EXPECT_EQ(dos_fgetc(f), static_cast<unsigned char>(block[500]));
    // The read moved the position to 501, so the mark must land there even if the buffer has read
    // further ahead.
    EXPECT_EQ(dos_fputc('!', f), '!');  // switching to writing keeps the position
    // Position 999 leaves one byte, so asking for four returns one and sets the end indicator.
    ASSERT_EQ(dos_fseek(f, -1, SEEK_END), 0);
    char last[4];
    EXPECT_EQ(dos_fread(last, 1, 4, f), 1u);
    EXPECT_TRUE(dos_feof(f));
    dos_clearerr(f);
    EXPECT_FALSE(dos_feof(f));
    EXPECT_EQ(dos_fclose(f), 0);
    std::string on_host = host_file("DATA.BIN");
    ASSERT_EQ(on_host.size(), 1000u);
    EXPECT_EQ(on_host[501], '!');

    f = dos_fopen("C:\\DATA.BIN", "r");
    EXPECT_EQ(dos_fputc('x', f), DOS_EOF);  // not open for writing
    EXPECT_TRUE(dos_ferror(f));
    dos_fclose(f);
}

TEST_F(DosRuntime, StatusFullPathAndErrno) {
    put_host_file("APP/TOOL.EXE", "12345678");
    boot();
    DOSSTAT st;
    ASSERT_EQ(dos_stat("C:\\APP\\TOOL.EXE", &st), 0);
    EXPECT_EQ(LONG(st.size), 8);  // (copies: the record is packed)
    EXPECT_EQ(st.mode & (DOS_S_IFREG | DOS_S_IREAD | DOS_S_IWRITE | DOS_S_IEXEC),
              DOS_S_IFREG | DOS_S_IREAD | DOS_S_IWRITE | DOS_S_IEXEC);
    // Drives count from zero here: A is 0, B is 1, C is 2.
    EXPECT_EQ(st.dev, 2);
    EXPECT_EQ(LONG(st.mtime), LONG(st.ctime));
    EXPECT_EQ(st.mtime % 2, 0);  // DOS time: two-second steps
    // The stamp is compared with the host's real clock; the margin covers the two-second rounding
    // and the time the test takes.
    EXPECT_LE(std::abs(static_cast<long>(st.mtime) - static_cast<long>(time(nullptr))), 5);
    ASSERT_EQ(dos_stat("C:\\APP", &st), 0);
    EXPECT_EQ(st.mode & DOS_S_IFDIR, DOS_S_IFDIR);
    _dos_setfileattr("C:\\APP\\TOOL.EXE", _A_RDONLY);
    dos_stat("C:\\APP\\TOOL.EXE", &st);
    EXPECT_EQ(st.mode & DOS_S_IWRITE, 0);
    EXPECT_EQ(dos_stat("C:\\APP\\NONE.EXE", &st), -1);
    EXPECT_EQ(dos_errno(), DOS_ENOENT);

    ASSERT_EQ(_chdir("C:\\APP"), 0);
    char full[80];
    // Neither SUB nor X.TXT exists: the path is worked out from the text and the current directory
    // alone, and comes back in upper case.
    EXPECT_STREQ(dos_fullpath(full, "..\\app\\.\\sub\\..\\x.txt", sizeof full), "C:\\APP\\X.TXT");
    EXPECT_STREQ(dos_fullpath(full, "tool.exe", sizeof full), "C:\\APP\\TOOL.EXE");
    // The result needs 16 bytes with its terminator, so 8 is refused with a range error.
    EXPECT_EQ(dos_fullpath(full, "tool.exe", 8), nullptr);
    EXPECT_EQ(dos_errno(), DOS_ERANGE);
    EXPECT_EQ(dos_fullpath(full, "Q:\\X", sizeof full), nullptr);
    EXPECT_EQ(_mkdir("C:\\APP"), -1);
    EXPECT_EQ(dos_errno(), DOS_EACCES);
}

TEST_F(DosRuntime, KernelFileFunctionsAndOpenFile) {
    put_host_file("WINDOWS/SYSTEM/FOUND.DLL", "dll");
    boot();
    HFILE h = _lcreat("C:\\K.TXT", 0);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lwrite(h, "hello world", 11), 11u);
    EXPECT_EQ(_llseek(h, 5, 0), 5);
    EXPECT_EQ(_lwrite(h, "", 0), 0u);  // cuts the file here
    EXPECT_EQ(_lclose(h), 0);
    EXPECT_EQ(host_file("K.TXT"), "hello");

    OFSTRUCT of;
    h = OpenFile("found.dll", &of, OF_READ);  // found on the search path
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_STREQ(of.szPathName, "C:\\WINDOWS\\SYSTEM\\FOUND.DLL");
    EXPECT_EQ(of.cBytes, sizeof(OFSTRUCT));
    EXPECT_EQ(of.fFixedDisk, 1);
    char buf[8] = {};
    EXPECT_EQ(_lread(h, buf, sizeof buf), 3u);
    _lclose(h);
    EXPECT_EQ(OpenFile("missing.txt", &of, OF_READ), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, ERROR_FILE_NOT_FOUND);
    // Parsing only fills in the full name; neither the directory nor the file has to exist.
    EXPECT_EQ(OpenFile("sub\\x.txt", &of, OF_PARSE), 0);
    EXPECT_STREQ(of.szPathName, "C:\\SUB\\X.TXT");
    h = OpenFile("C:\\$VTL$TST.$X$", &of, OF_CREATE | OF_WRITE);
    ASSERT_NE(h, HFILE_ERROR);
    _lclose(h);
    EXPECT_GE(OpenFile("C:\\$VTL$TST.$X$", &of, OF_EXIST), 0);
    EXPECT_EQ(OpenFile("C:\\$VTL$TST.$X$", &of, OF_DELETE), 1);
    EXPECT_FALSE(fs::exists(host_path("$VTL$TST.$X$")));

    char temp[144];
    // With a unique number of 0 the call picks a number, creates the file and returns the number,
    // which must match the hex digits in the name.
    int unique = GetTempFileName(0, "VTL", 0, temp);
    ASSERT_NE(unique, 0);
    char expected[32];
    std::snprintf(expected, sizeof expected, "C:\\~VTL%04X.TMP", unique);
    EXPECT_STREQ(temp, expected);
    EXPECT_TRUE(fs::exists(host_path(std::string(temp + 3))));
    // Only three letters of the prefix are used, so "ABCD" gives "ABC", and 0x12 is padded to
    // "0012".
    EXPECT_EQ(GetTempFileName(TF_FORCEDRIVE | 'C', "ABCD", 0x12, temp), 0x12);
    EXPECT_STREQ(temp, "C:\\~ABC0012.TMP");
}

}  // namespace
}  // namespace vtl::test
