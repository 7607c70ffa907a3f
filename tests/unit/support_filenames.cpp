// File-name records and file-type filters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/filenames.h"
#include "support/strlist.h"
#include "support_fixture.h"

namespace {

// Checks the string side of file names: paths are split into a FILEINFO record and built again,
// and file-type filters are turned into entry lists and back. No files are made, so the plain
// SupportTest machine is enough; only the calls that make a path absolute look at its current
// drive and directory. Where a null buffer is passed the library allocates the result, which goes
// back through the matching DESTROY call.
class SupportFileNames : public vtl::test::SupportTest {};

TEST_F(SupportFileNames, ParseSplitsAPathIntoItsParts) {
    struct Case {
        const char* path;
        // Drives count from 1 for A, so C is 3. A path that names no drive gives -1, and only the
        // empty path gives 0.
        int drive;
        // The directory loses its last backslash when a name follows, but keeps it for a root or
        // when the path ends there. With a drive and no directory, as in C:README.TXT, drivedir
        // stays empty.
        const char *dir, *base, *ext, *name, *drivedir;
        int root;
    } cases[] = {
        {"C:\\DOCS\\LETTER.TXT", 3, "\\DOCS", "LETTER", "TXT", "LETTER.TXT", "C:\\DOCS", 0},
        {"C:\\AUTOEXEC.BAT", 3, "\\", "AUTOEXEC", "BAT", "AUTOEXEC.BAT", "C:\\", 1},
        {"README", -1, "", "README", "", "README", "", 0},
        {"C:README.TXT", 3, "", "README", "TXT", "README.TXT", "", 0},
        {"archive.tar.gz", -1, "", "archive.tar", "gz", "archive.tar.gz", "", 0},
        {"a:\\x\\y\\", 1, "\\x\\y\\", "", "", "", "A:\\x\\y\\", 0},
        {"C:\\", 3, "\\", "", "", "", "C:\\", 1},
        {"DIR\\SUB\\F.C", -1, "DIR\\SUB", "F", "C", "F.C", "DIR\\SUB", 0},
        {"\\.profile", -1, "\\", "", "profile", ".profile", "\\", 1},
        {"C:", 3, "", "", "", "", "", 0},
        {"", 0, "", "", "", "", "", 0},
    };
    for (const auto& c : cases) {
        FILEINFO info;
        // Filled with 'x' so that a field the parser leaves unset or unterminated shows up in the
        // comparisons.
        std::memset(&info, 'x', sizeof info);
        ASSERT_EQ(FILEINFO_PARSE(&info, c.path, FALSE), &info);
        EXPECT_EQ(info.drive, c.drive) << c.path;
        EXPECT_STREQ(info.dir, c.dir) << c.path;
        EXPECT_STREQ(info.base, c.base) << c.path;
        EXPECT_STREQ(info.ext, c.ext) << c.path;
        EXPECT_STREQ(info.name, c.name) << c.path;
        EXPECT_STREQ(info.drivedir, c.drivedir) << c.path;
        EXPECT_EQ(info.root, c.root) << c.path;
    }
}

TEST_F(SupportFileNames, OverlongPartsAreCutToTheirFields) {
    std::string dir(400, 'd'), name(600, 'n');
    std::string path = "C:\\" + dir + "\\" + name + ".e";
    LPFILEINFO info = FILEINFO_PARSE(nullptr, path.c_str(), FALSE);
    ASSERT_NE(info, nullptr);
    // The field holds 256 characters: the leading backslash and 255 of the 400 letters. The name
    // is cut at 512 and the base at 256, each on its own, so the base is not simply the cut name.
    EXPECT_EQ(std::string(info->dir), "\\" + dir.substr(0, 255));
    EXPECT_EQ(std::string(info->name), name.substr(0, 512));
    EXPECT_EQ(std::string(info->base), name.substr(0, 256));
    EXPECT_EQ(std::string(info->drivedir), "C:" + std::string(info->dir));
    LPSTR built = FILEINFO_BUILD(info, nullptr);
    // The parts together are longer than a path may be, and the result stops at 260 characters.
    // This is why the caller's buffers in these tests have 261 bytes, one for the terminator.
    EXPECT_EQ(lstrlen(built), 260);
    FILEINFO_DESTROY(built);
    FILEINFO_DESTROY(info);
}

TEST_F(SupportFileNames, BuildPutsTheChangedPartsBackTogether) {
    FILEINFO info;
    FILEINFO_PARSE(&info, "C:\\DOCS\\LETTER.TXT", FALSE);
    // Only base is changed and name still says LETTER.TXT. The result is COPY.TXT, so the path is
    // built from base and ext, and a change to name alone would have no effect.
    lstrcpy(info.base, "COPY");
    char out[261];
    EXPECT_EQ(FILEINFO_BUILD(&info, out), out);
    EXPECT_STREQ(out, "C:\\DOCS\\COPY.TXT");
    // An empty extension takes its dot along, and once the base is empty too the backslash after
    // the directory goes as well.
    info.ext[0] = '\0';
    EXPECT_STREQ(FILEINFO_BUILD(&info, out), "C:\\DOCS\\COPY");
    info.base[0] = '\0';
    EXPECT_STREQ(FILEINFO_BUILD(&info, out), "C:\\DOCS");

    // Parsing and building must return each path unchanged, including a second dot, a drive
    // without a directory and a closing backslash.
    for (const char* path : {"C:\\DOCS\\LETTER.TXT", "C:\\AUTOEXEC.BAT", "README", "archive.tar.gz", "C:README.TXT",
                             "DIR\\F.C", "C:\\X\\"}) {
        FILEINFO_PARSE(&info, path, FALSE);
        EXPECT_STREQ(FILEINFO_BUILD(&info, out), path);
    }
    FILEINFO_PARSE(&info, "", FALSE);
    EXPECT_STREQ(FILEINFO_BUILD(&info, out), "") << "no drive letter for drive 0";
}

TEST_F(SupportFileNames, MakeAbsoluteAddsTheCurrentDriveAndDirectory) {
    FILEINFO info;
    // DOCS and ".." cancel out as text, so the directory need not exist. The missing drive and
    // directory come from the machine, whose current directory is the root of C:.
    FILEINFO_PARSE(&info, "DOCS\\..\\LETTER.TXT", TRUE);
    EXPECT_EQ(info.drive, 3);
    EXPECT_STREQ(info.dir, "\\");
    EXPECT_STREQ(info.name, "LETTER.TXT");
    FILEINFO_PARSE(&info, "C:\\WINDOWS\\SYSTEM\\..\\WIN.INI", TRUE);
    EXPECT_STREQ(info.drivedir, "C:\\WINDOWS");
    EXPECT_STREQ(info.name, "WIN.INI");
}

TEST_F(SupportFileNames, NameTypeDirectoryAndComponents) {
    char out[261];
    // The return value is the length of the copied part, so a file without a type gives 0 and an
    // empty string. The dot in DOCS.D does not count, because it stands before the last backslash.
    EXPECT_EQ(FILEINFO_GETNAME(out, "C:\\DOCS\\LETTER.TXT"), 10);
    EXPECT_STREQ(out, "LETTER.TXT");
    EXPECT_EQ(FILEINFO_GETTYPE(out, "C:\\DOCS\\LETTER.TXT"), 3);
    EXPECT_STREQ(out, "TXT");
    EXPECT_EQ(FILEINFO_GETTYPE(out, "C:\\DOCS.D\\LETTER"), 0);
    EXPECT_STREQ(out, "");

    // Only drive and directory are compared, without regard to case; the file names play no part.
    // Two bare names count as being in the same directory.
    EXPECT_TRUE(FILEINFO_ISDIRSAME("C:\\Docs\\a.txt", "c:\\DOCS\\b.doc"));
    EXPECT_FALSE(FILEINFO_ISDIRSAME("C:\\Docs\\a.txt", "D:\\DOCS\\a.txt"));
    EXPECT_FALSE(FILEINFO_ISDIRSAME("C:\\Docs\\a.txt", "C:\\Docs\\Sub\\a.txt"));
    EXPECT_TRUE(FILEINFO_ISDIRSAME("a.txt", "b.txt"));

    LPSTR parts = FILEINFO_PARSEPATH("C:\\DOCS\\X.TXT");
    ASSERT_NE(parts, nullptr);
    // Each part has its own terminator, 3 + 5 + 6 = 14 bytes, and zeros follow up to 16. The
    // length is given because a plain string comparison would stop after "C:".
    EXPECT_EQ(std::string(parts, 16), std::string("C:\0DOCS\0X.TXT\0\0", 16));
    FILEINFO_DESTROY(parts);
}

// Two pairs, the first description with a bracket part of its own.
const char kFilter[] = "Text Files (txt)\0*.txt\0Documents\0*.txt;*.DOC\0";
const std::string kFilterBytes(kFilter, sizeof kFilter);

TEST_F(SupportFileNames, FilterPairsAreReadByIndex) {
    char description[261], pattern[261];
    EXPECT_TRUE(FTYPES_GETFILTER(kFilter, 1, description, pattern));
    EXPECT_STREQ(description, "Documents");
    EXPECT_STREQ(pattern, "*.txt;*.DOC");
    // Either output may be null when the caller wants only the other half of the pair.
    EXPECT_TRUE(FTYPES_GETFILTER(kFilter, 0, nullptr, pattern));
    EXPECT_STREQ(pattern, "*.txt");
    EXPECT_FALSE(FTYPES_GETFILTER(kFilter, 2, description, pattern));
    EXPECT_FALSE(FTYPES_GETFILTER(kFilter, -1, description, pattern));
    EXPECT_FALSE(FTYPES_GETFILTER(nullptr, 0, description, pattern));

    // DOC is found as the second pattern of pair 1. The type txt stands in both pairs, and the
    // first one wins.
    EXPECT_EQ(FTYPES_FIND(kFilter, "DOC"), 1);
    EXPECT_EQ(FTYPES_FIND(kFilter, "txt"), 0);
    EXPECT_EQ(FTYPES_FIND(kFilter, "xls"), -1);
    EXPECT_EQ(FTYPES_FIND(nullptr, "txt"), -1);
    // A pair whose pattern is empty ends the walk: nothing is read past it.
    const char cut[] = "Odd\0\0";
    EXPECT_TRUE(FTYPES_GETFILTER(cut, 0, description, pattern));
    EXPECT_STREQ(pattern, "");
    EXPECT_FALSE(FTYPES_GETFILTER(cut, 1, description, pattern));
}

TEST_F(SupportFileNames, EntriesSplitIntoDescriptionAndPattern) {
    struct Case {
        const char* entry;
        // Tells whether there was an opening bracket; a missing closing one does not matter.
        // Spaces around both parts are trimmed and text after the closing bracket is dropped.
        BOOL has_pattern;
        const char *description, *pattern;
    } cases[] = {
        {"Text (*.txt)", TRUE, "Text", "*.txt"},
        {"  Text Files ( *.txt;*.doc ) tail", TRUE, "Text Files", "*.txt;*.doc"},
        {"No bracket ", FALSE, "No bracket", ""},
        {"Open (*.a", TRUE, "Open", "*.a"},
        {"", FALSE, "", ""},
    };
    for (const auto& c : cases) {
        char description[261], pattern[261];
        EXPECT_EQ(FTYPES_PARSETYPE(c.entry, description, pattern), c.has_pattern) << c.entry;
        EXPECT_STREQ(description, c.description) << c.entry;
        EXPECT_STREQ(pattern, c.pattern) << c.entry;
    }
}

TEST_F(SupportFileNames, FiltersAndEntriesConvertBothWays) {
    // The old entry must be gone after the parse, which replaces the list's contents: the count is
    // 2 and not 3. A description's own bracket part gives way to the pattern, so "(txt)" becomes
    // "(*.txt)".
    HANDLE list = MSTR_CREATE("stale entry");
    EXPECT_TRUE(FTYPES_PARSE(list, kFilter));
    EXPECT_STREQ(MSTR_GETINDEX(list, 0), "Text Files (*.txt)");
    EXPECT_STREQ(MSTR_GETINDEX(list, 1), "Documents (*.txt;*.DOC)");
    EXPECT_EQ(MSTR_GETCOUNT(list), 2);
    EXPECT_FALSE(FTYPES_PARSE(list, nullptr));

    // An entry without a bracket has no pattern to offer and is left out of both filters below.
    MSTR_ADD(list, "Not a type");
    LPSTR filter = FTYPES_TOOFN(list, FALSE);
    const char expected[] = "Text Files\0*.txt\0Documents\0*.txt;*.DOC\0";
    // The comparison covers sizeof bytes, so it includes the zeros between the strings and the
    // closing empty one.
    EXPECT_EQ(std::string(filter, sizeof expected), std::string(expected, sizeof expected));
    FTYPES_DESTROY(filter);

    filter = FTYPES_TOOFN(list, TRUE);
    const char kept[] = "Text Files (*.txt)\0*.txt\0Documents (*.txt;*.DOC)\0*.txt;*.DOC\0";
    EXPECT_EQ(std::string(filter, sizeof kept), std::string(kept, sizeof kept));
    FTYPES_DESTROY(filter);

    // Back again: the filter made without the patterns parses to the same
    // entries.
    filter = FTYPES_TOOFN(list, FALSE);
    HANDLE again = MSTR_CREATE(nullptr);
    FTYPES_PARSE(again, filter);
    EXPECT_TRUE(MSTR_COMPARE(again, list, TRUE));
    EXPECT_EQ(MSTR_GETCOUNT(again), 2);
    FTYPES_DESTROY(filter);
    MSTR_DESTROY(again);
    MSTR_DESTROY(list);
}

TEST_F(SupportFileNames, LongUserEntriesDoNotOverflowTheFilterOrTheEntries) {
    std::string description(1500, 'd');
    std::string pattern(1500, 'p');
    HANDLE list = MSTR_CREATE(nullptr);
    // No space before the bracket and no closing bracket: longer output per
    // entry than the entry's own length.
    MSTR_ADD(list, "(*.a");
    // The entry has 1500 + 1 + 1500 = 3001 characters, but its pair takes 4505 bytes: the
    // description with " (", pattern and ")" makes 3003, the pattern again 1500, and two
    // terminators. A buffer sized by the entry's length would be too small.
    MSTR_ADD(list, (description + "(" + pattern).c_str());
    LPSTR filter = FTYPES_TOOFN(list, TRUE);
    std::string expected = std::string(" (*.a)\0*.a\0", 11) + description + " (" + pattern + ")" + '\0' + pattern + '\0' +
                           '\0';
    EXPECT_EQ(std::string(filter, expected.size()), expected);

    HANDLE entries = MSTR_CREATE(nullptr);
    EXPECT_TRUE(FTYPES_PARSE(entries, filter));
    EXPECT_STREQ(MSTR_GETINDEX(entries, 0), " (*.a)");
    EXPECT_EQ(std::string(MSTR_GETINDEX(entries, 1)), description + " (" + pattern + ")");
    FTYPES_DESTROY(filter);
    MSTR_DESTROY(entries);
    MSTR_DESTROY(list);
}

}  // namespace

namespace {

// Feeds FTYPES_TOOFN incomplete entries and then walks the resulting filter with FTYPES_GETFILTER,
// as a reader of the filter would.
class SupportFileTypeEntries : public vtl::test::SupportTest {};

// Types as a user types them: the filter made of them stays a list of
// pairs that ends where it should.
TEST_F(SupportFileTypeEntries, EntriesWithoutDescriptionOrClosingBracketGiveWellFormedFilters) {
    HANDLE list = MSTR_CREATE(nullptr);
    for (const char* entry : {"(*.txt)", "Open (*.doc", "Empty ()", "No pattern", "Wri (*.wri)"}) MSTR_ADD(list, entry);
    LPSTR filter = FTYPES_TOOFN(list, FALSE);
    // "(*.txt)" has no description and uses its pattern instead, since an empty string there would
    // end the list at its first pair. "Empty ()" and "No pattern" give no pair at all, so five
    // entries become three pairs.
    const char expected[] = "*.txt\0*.txt\0Open\0*.doc\0Wri\0*.wri\0";
    EXPECT_EQ(std::string(filter, sizeof expected), std::string(expected, sizeof expected));
    // The walk asks for index 0, 1, 2 and so on until one is refused, so the count is also the
    // first index past the end.
    int pairs = 0;
    while (FTYPES_GETFILTER(filter, pairs, nullptr, nullptr)) ++pairs;
    EXPECT_EQ(pairs, 3) << "every entry with a pattern is a pair";
    FTYPES_DESTROY(filter);
    MSTR_DESTROY(list);
}

}  // namespace
