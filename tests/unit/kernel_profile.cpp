// WIN.INI and private INI files.
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/machine_fixture.h"
#include "platform/host.h"
#include "platform/win.h"

namespace fs = std::filesystem;

namespace {

// Gives the tests two views of the same INI files: the profile functions of the running machine,
// and the bytes as they lie on the host under WINDOWS. A test can prepare a file on one side and
// check it on the other.
class KernelProfile : public vtl::test::MachineTest {
protected:
    // The base set-up has to come first, then the boot. A test that wants another configuration
    // shuts this machine down and boots again.
    void SetUp() override {
        MachineTest::SetUp();
        boot();
    }
    fs::path windows_file(const std::string& name) const { return host_path("WINDOWS") / name; }
    // Binary mode keeps CR and LF apart, so expected texts can name exact line ends. A file that
    // cannot be opened reads as an empty string.
    static std::string read_host(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The stream is a temporary, so the file is closed when the statement ends and the next
    // profile call finds the full text. Truncation drops what a longer earlier version held.
    static void write_host(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    // Without a file the lookup goes to WIN.INI. The fallback "(none)" lets a test tell a missing
    // key from one whose value is empty.
    static std::string get(LPCSTR section, LPCSTR key, LPCSTR file = nullptr, LPCSTR fallback = "(none)") {
        char buf[256];
        if (file) GetPrivateProfileString(section, key, fallback, buf, sizeof buf, file);
        else GetProfileString(section, key, fallback, buf, sizeof buf);
        return buf;
    }
    // A list of names as the null-key and null-section forms return it, up
    // to and including the two nulls that end it.
    static std::string list(LPCSTR section, LPCSTR file, int size, int* count) {
        char buf[256];
        // The filler is not null, so terminators found below were written by the call.
        std::memset(buf, 'x', sizeof buf);
        *count = GetPrivateProfileString(section, nullptr, "(none)", buf, size, file);
        size_t end = 0;
        while (end + 1 < sizeof buf && (buf[end] || buf[end + 1])) ++end;
        // The loop stops at the first of two adjacent nulls and the copy includes both. For a,
        // null, B, null, null it stops at 3 and returns 5 characters.
        return std::string(buf, end + 2);
    }
};

TEST_F(KernelProfile, KeysAreWrittenToWinIniAndReadIgnoringCase) {
    EXPECT_TRUE(WriteProfileString("Vantrel", "Colour", "Blue"));
    char buf[16];
    EXPECT_EQ(GetProfileString("VANTREL", "colour", "x", buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "Blue");
    EXPECT_EQ(get("Vantrel", "Size"), "(none)");
    EXPECT_EQ(get("Nowhere", "Colour"), "(none)");
    // A null fallback counts as an empty string.
    EXPECT_EQ(get("Vantrel", "Size", nullptr, nullptr), "");

    // The second write differs in case from the first, yet it must find the same key and replace
    // its value.
    EXPECT_TRUE(WriteProfileString("vantrel", "COLOUR", "Red"));
    // Three bytes hold two characters and the terminator, and the result counts the two.
    EXPECT_EQ(GetProfileString("Vantrel", "Colour", "", buf, 3), 2);
    EXPECT_STREQ(buf, "Re");
    // The spelling of the first write stays for both section and key; the value alone changes. A
    // new section is set off by a blank line.
    EXPECT_EQ(read_host(windows_file("WIN.INI")), "[windows]\r\n\r\n[Vantrel]\r\nColour=Red\r\n");
}

TEST_F(KernelProfile, ValuesLoseSurroundingBlanksAndQuotes) {
    write_host(windows_file("TEST.INI"),
               "[s]\r\nplain =  spaced out  \r\ndq=\"  quoted  \"\r\nsq='x'\r\nhalf=\"open\r\n");
    EXPECT_EQ(get("s", "plain", "TEST.INI"), "spaced out");
    // Blanks are stripped outside the quotes, so those inside survive.
    EXPECT_EQ(get("s", "dq", "TEST.INI"), "  quoted  ");
    EXPECT_EQ(get("s", "sq", "TEST.INI"), "x");
    // A quote without a partner is part of the value.
    EXPECT_EQ(get("s", "half", "TEST.INI"), "\"open");
}

struct IntCase {
    const char* value;
    UINT expected;
};

TEST_F(KernelProfile, GetProfileIntReadsTheLeadingDigits) {
    // Reading stops at the first character that is no digit, so "12abc" gives 12 and "-5" gives 0.
    // Outer blanks and a pair of quotes are gone before the digits are read.
    const IntCase table[] = {{"12", 12}, {"12abc", 12}, {" 7 ", 7}, {"abc", 0}, {"-5", 0}, {"\"42\"", 42}, {"", 0}};
    for (auto& t : table) {
        ASSERT_TRUE(WriteProfileString("n", "v", t.value));
        // The default 99 appears nowhere in the table, so a 0 shows that a key which exists never
        // falls back to the default, even with an empty value.
        EXPECT_EQ(GetProfileInt("n", "v", 99), t.expected) << '"' << t.value << '"';
    }
    EXPECT_EQ(GetProfileInt("n", "missing", 99), 99u);
    EXPECT_EQ(GetProfileInt("n", "missing", -1), UINT(-1));
}

TEST_F(KernelProfile, ANullKeyListsTheKeysOfTheSection) {
    // Neither the comment nor the line without an equals sign may be listed, and the list must end
    // before [t].
    write_host(windows_file("LIST.INI"), "[s]\r\na=1\r\n;c=comment\r\nBeta = 2\r\nnot a key\r\n\r\n[t]\r\nx=1\r\n");
    int n = 0;
    // The length is passed because the text holds nulls, at which a plain literal would be cut.
    EXPECT_EQ(list("S", "LIST.INI", 256, &n), std::string("a\0Beta\0\0", 8));
    // Counts "a" and its null, then "Beta" and its null: 1 + 1 + 4 + 1. The final null is left
    // out.
    EXPECT_EQ(n, 7);
    // Cut to the buffer, still ending with two nulls.
    EXPECT_EQ(list("s", "LIST.INI", 5, &n), std::string("a\0B\0\0", 5));
    // A cut list reports the buffer size less two: 5 - 2 = 3.
    EXPECT_EQ(n, 3);
    // A section that is missing gives an empty list, not the fallback that list() passes.
    EXPECT_EQ(list("missing", "LIST.INI", 256, &n), std::string("\0\0", 2));
    EXPECT_EQ(n, 0);
}

TEST_F(KernelProfile, ANullSectionListsSectionsOnlyAfterWindows31) {
    write_host(windows_file("LIST.INI"), "[One]\r\na=1\r\n[Two]\r\n");
    int n = 0;
    EXPECT_EQ(list(nullptr, "LIST.INI", 256, &n), std::string("\0\0", 2));
    EXPECT_EQ(n, 0);
    // The Windows version is chosen at boot, so the machine has to be restarted. LIST.INI lies on
    // the host and is still there afterwards.
    shut_down();
    boot([](vtl::host::MachineConfig& c) { c.version = vtl::host::WindowsVersion::Win95; });
    EXPECT_EQ(list(nullptr, "LIST.INI", 256, &n), std::string("One\0Two\0\0", 9));
    EXPECT_EQ(n, 8);
}

TEST_F(KernelProfile, NullValuesDeleteKeysAndNullKeysDeleteSections) {
    fs::path file = windows_file("DEL.INI");
    write_host(file, "[keep]\r\nk=1\r\n\r\n[s]\r\n; note\r\na=1\r\nb=2\r\n\r\n[last]\r\nz=9\r\n");
    // Deleting a key takes out its line and leaves the comment above it alone.
    EXPECT_TRUE(WritePrivateProfileString("s", "A", nullptr, "DEL.INI"));
    EXPECT_EQ(get("s", "a", "DEL.INI"), "(none)");
    EXPECT_EQ(read_host(file), "[keep]\r\nk=1\r\n\r\n[s]\r\n; note\r\nb=2\r\n\r\n[last]\r\nz=9\r\n");
    // Deleting a section takes its header, comments, keys and the blank line after them, so the
    // neighbours stay one blank line apart.
    EXPECT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, "DEL.INI"));
    EXPECT_EQ(get("s", "b", "DEL.INI"), "(none)");
    EXPECT_EQ(read_host(file), "[keep]\r\nk=1\r\n\r\n[last]\r\nz=9\r\n");
    // Deleting from a file that does not exist leaves no file behind.
    EXPECT_TRUE(WritePrivateProfileString("s", "k", nullptr, "NONE.INI"));
    EXPECT_FALSE(fs::exists(windows_file("NONE.INI")));
}

TEST_F(KernelProfile, RewritingKeepsEveryOtherLineByteForByte) {
    fs::path file = windows_file("KEEP.INI");
    const std::string head = "; leading comment\r\njunk line\r\n[First]\r\n";
    const std::string middle = "; about key2\r\nKey2=two\r\n";
    // Mixes LF with CR LF and leaves the last line without an end, so a rewrite that evened out
    // line ends would show.
    const std::string tail = "\r\n[Second]\nx=1\nlast=line";
    write_host(file, head + "  Key1 = old  \r\n" + middle + tail);

    // The changed line is written without its old blanks, but with the key spelled as in the file
    // and not as in the call.
    ASSERT_TRUE(WritePrivateProfileString("first", "key1", "new", "KEEP.INI"));
    EXPECT_EQ(read_host(file), head + "Key1=new\r\n" + middle + tail);

    // A new key goes below the section's last line with text, ahead of the blank line that
    // separates it from [Second].
    ASSERT_TRUE(WritePrivateProfileString("First", "Key3", "three", "KEEP.INI"));
    const std::string first = head + "Key1=new\r\n" + middle + "Key3=three\r\n";
    EXPECT_EQ(read_host(file), first + tail);

    // The last line has no end of its own, so one must be added before the new key; otherwise the
    // two would run together.
    ASSERT_TRUE(WritePrivateProfileString("Second", "new", "1", "KEEP.INI"));
    ASSERT_TRUE(WritePrivateProfileString("Third", "k", "v", "KEEP.INI"));
    EXPECT_EQ(read_host(file), first + tail + "\r\nnew=1\r\n\r\n[Third]\r\nk=v\r\n");
}

TEST_F(KernelProfile, WritingCreatesAMissingFileWhereTheNameSays) {
    // A bare name means the Windows directory, while a full path is used as given.
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "v", "NEW.INI"));
    EXPECT_EQ(read_host(windows_file("NEW.INI")), "[s]\r\nk=v\r\n");

    fs::create_directories(host_path("DATA"));
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "v", "C:\\DATA\\APP.INI"));
    EXPECT_TRUE(fs::exists(host_path("DATA/APP.INI")));
    EXPECT_EQ(get("S", "K", "c:\\data\\app.ini"), "v");

    // Writing creates files but no directories, so a missing directory or drive makes the call
    // fail.
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "C:\\NODIR\\APP.INI"));
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "Q:\\APP.INI"));
}

TEST_F(KernelProfile, ChangesMadeOnTheHostAreSeen) {
    fs::path file = windows_file("HOST.INI");
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "1", "HOST.INI"));
    EXPECT_EQ(get("s", "k", "HOST.INI"), "1");
    // At once, with the same size and the same time stamp.
    auto stamp = fs::last_write_time(file);
    // Old and new text have the same length and the stamp is put back below, so neither size nor
    // time gives the change away.
    write_host(file, "[s]\r\nk=2\r\n");
    fs::last_write_time(file, stamp);
    EXPECT_EQ(get("s", "k", "HOST.INI"), "2");
    // An old file whose time stamp changes.
    auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    write_host(file, "[s]\r\nk=3\r\n");
    fs::last_write_time(file, an_hour_ago);
    EXPECT_EQ(get("s", "k", "HOST.INI"), "3");
    write_host(file, "[s]\r\nk=4\r\n");
    // The stamp moves backwards here, so a test for a newer time would miss the change.
    fs::last_write_time(file, an_hour_ago - std::chrono::hours(1));
    EXPECT_EQ(get("s", "k", "HOST.INI"), "4");
    fs::remove(file);
    EXPECT_EQ(get("s", "k", "HOST.INI"), "(none)");
}

TEST_F(KernelProfile, WrittenValuesReachOtherTasksAndMachines) {
    ASSERT_TRUE(WriteProfileString("shared", "count", "41"));
    // The task returns the value it saw as its exit code, which proves the first write reached it,
    // and then writes 42 for the way back.
    HTASK reader = vtl::host::start_task("C:\\READER.EXE", [](HINSTANCE, HINSTANCE) {
        int seen = static_cast<int>(GetProfileInt("shared", "count", 0));
        WriteProfileString("shared", "count", "42");
        return seen;
    });
    vtl::host::run_until_idle();
    EXPECT_EQ(vtl::host::task_exit_code(reader), 41);
    EXPECT_EQ(GetProfileInt("shared", "count", 0), 42u);

    // The next machine boots over the same host directory, so 42 must have reached the file and
    // not just memory.
    shut_down();
    boot();
    EXPECT_EQ(GetProfileInt("shared", "count", 0), 42u);
}

}  // namespace

// CR alone, LF alone and CR LF all end lines, the last line of a file too;
// a rewrite keeps each line's own ending.
TEST_F(KernelProfile, EveryKindOfLineEndEndsALineAndIsKept) {
    struct Case {
        const char* text;
        const char* after;  // the file once [Vantrel] VTL_Path is set
    };
    // A header without its closing bracket still opens the section. There the added line ends in
    // LF like the file's first line, although the header above it ends in CR. A replaced line
    // keeps the end it had, as the second case shows.
    const Case cases[] = {
        {"\n[VANTREL\r", "\n[VANTREL\rVTL_Path=C:\\VTL\n"},
        {"[a]\rk=1\r[Vantrel]\rVTL_Path=old\r", "[a]\rk=1\r[Vantrel]\rVTL_Path=C:\\VTL\r"},
        {"[a]\r\nk=1\n[Vantrel]\rx=1\r\n", "[a]\r\nk=1\n[Vantrel]\rx=1\r\nVTL_Path=C:\\VTL\r\n"},
    };
    for (const Case& c : cases) {
        fs::path file = windows_file("ENDS.INI");
        write_host(file, c.text);
        ASSERT_TRUE(WritePrivateProfileString("Vantrel", "VTL_Path", "C:\\VTL", "ENDS.INI"));
        EXPECT_EQ(get("Vantrel", "VTL_Path", "ENDS.INI"), "C:\\VTL") << c.text;
        EXPECT_EQ(read_host(file), c.after) << c.text;
    }
    write_host(windows_file("ENDS.INI"), "[a]\rk=1\r");
    EXPECT_EQ(get("a", "k", "ENDS.INI"), "1");
}
