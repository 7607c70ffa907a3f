// The Windows 95 long-name services on a Windows 95 machine, and their
// absence on Windows 3.1.
#include <cstring>

#include "dos_fixture.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

class DosLongNames : public DosTest {
protected:
    // A plain boot gives the Windows 3.1 machine, on which the long-name calls are refused, so the
    // tests that use them start here.
    void boot95() {
        boot([](host::MachineConfig& c) { c.version = host::WindowsVersion::Win95; });
    }

    struct Found {
        std::string long_name, short_name;
        DWORD attributes;
    };
    // Lists every match by long and short name. A failed first find gives an empty list, whether
    // nothing matched or the call was refused, so tests that care about the code call
    // dos_lfn_findfirst themselves.
    static std::vector<Found> find_all(const char* pattern, unsigned allowed = _A_SUBDIR | _A_HIDDEN) {
        std::vector<Found> out;
        LFN_FIND_DATA d;
        WORD handle = 0;
        if (dos_lfn_findfirst(pattern, allowed, 0, &d, &handle) != 0) return out;
        // On success the last-error value holds what the call returned, here the search handle,
        // and not zero.
        EXPECT_EQ(dos_lfn_last_error(), handle);
        // The first find has already filled in an entry, so it is stored before the next one is
        // asked for. The names are copied into strings because the same area is used again each
        // time.
        do out.push_back(Found{d.long_name, d.short_name, d.attributes});
        while (dos_lfn_findnext(handle, &d) == 0);
        // This is read before the close, which would put its own result there.
        EXPECT_EQ(dos_lfn_last_error(), ERROR_NO_MORE_FILES);
        EXPECT_EQ(dos_lfn_findclose(handle), 0u);
        return out;
    }
};

TEST_F(DosLongNames, FindGivesLongNamesWithTheirAliases) {
    put_host_file("DOCS/Report for May.doc", "may");
    put_host_file("DOCS/notes.txt", "notes");
    // This name differs from the one above only in case, so the host must keep the two apart for
    // the count of five below: ".", ".." and three files.
    put_host_file("DOCS/NOTES.TXT", "NOTES");
    boot95();
    auto found = find_all("C:\\DOCS\\*.*");
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0].long_name, ".");
    EXPECT_EQ(found[1].long_name, "..");
    // Capitals sort before small letters, which puts NOTES.TXT first and notes.txt last.
    EXPECT_EQ(found[2].long_name, "NOTES.TXT");
    EXPECT_EQ(found[2].short_name, "");  // already a short name
    EXPECT_EQ(found[3].long_name, "Report for May.doc");
    // The alias drops the spaces, takes the first six letters in upper case and adds "~1": "Report
    // for May" becomes REPORT~1.
    EXPECT_EQ(found[3].short_name, "REPORT~1.DOC");
    EXPECT_EQ(found[4].long_name, "notes.txt");
    EXPECT_EQ(found[4].short_name, "NOTES~1.TXT");  // its own upper case belongs to the other
    EXPECT_EQ(found[3].attributes, DWORD(_A_ARCH));
    // Long names match without regard to case, and "*" runs across the dot, so no extension needs
    // to be given.
    EXPECT_EQ(find_all("C:\\DOCS\\report*").size(), 1u);
    EXPECT_EQ(find_all("C:\\DOCS\\*~1*").size(), 2u);  // the short names are searched too
    LFN_FIND_DATA d;
    WORD handle = 0;
    EXPECT_EQ(dos_lfn_findfirst("C:\\DOCS\\*.xls", _A_SUBDIR, 0, &d, &handle), unsigned(ERROR_NO_MORE_FILES));
    EXPECT_EQ(dos_lfn_last_error(), ERROR_NO_MORE_FILES);
    // The DOS services reach the same file by either name.
    EXPECT_EQ(read_dos_file("C:\\DOCS\\REPORT~1.DOC"), "may");
    // On this machine the plain DOS open takes the long name too; the Windows 3.1 test below shows
    // the same kind of open failing.
    EXPECT_EQ(read_dos_file("C:\\DOCS\\Report for May.doc"), "may");
}

TEST_F(DosLongNames, DirectoriesRenamesAndPathsWorkInLongNames) {
    boot95();
    ASSERT_EQ(dos_lfn_mkdir("C:\\Program Files"), 0u);
    EXPECT_EQ(dos_lfn_last_error(), 0);  // set on success too
    EXPECT_TRUE(fs::is_directory(host_path("Program Files")));
    // The name is given in small letters, yet the current directory reads back below in the case
    // it was made with. It comes without a drive or a leading backslash, and the DOS call gives
    // the alias for it.
    ASSERT_EQ(dos_lfn_chdir("C:\\program files"), 0u);
    char buf[260];
    ASSERT_EQ(dos_lfn_getcwd(0, buf, sizeof buf), 0u);
    EXPECT_STREQ(buf, "Program Files");
    ASSERT_EQ(_dos_getcwd(0, buf, sizeof buf), 0u);
    EXPECT_STREQ(buf, "PROGRA~1");

    int h = -1;
    unsigned taken = 0;
    // The bare name is taken from the current directory, so this depends on the chdir above; the
    // host path is checked below.
    ASSERT_EQ(dos_lfn_open("My Letter.txt", DOS_O_RDWR, _A_NORMAL, LFN_ACTION_CREATE, &h, &taken), 0u);
    EXPECT_EQ(dos_lfn_last_error(), h);
    EXPECT_EQ(taken, unsigned(LFN_RESULT_CREATED));
    _dos_close(h);
    // The create action alone does not open a file that exists, and a name that differs only in
    // case counts as the same file.
    EXPECT_EQ(dos_lfn_open("my letter.TXT", DOS_O_RDWR, _A_NORMAL, LFN_ACTION_CREATE, &h, &taken),
              unsigned(ERROR_FILE_EXISTS));
    EXPECT_TRUE(fs::exists(host_path("Program Files/My Letter.txt")));

    ASSERT_EQ(dos_lfn_getpathname("My Letter.txt", LFN_PATH_SHORT, 0x80, buf, sizeof buf), 0u);
    EXPECT_STREQ(buf, "C:\\PROGRA~1\\MYLETT~1.TXT");
    // The way back turns each part of the path from alias to long name, with the case the host
    // has.
    ASSERT_EQ(dos_lfn_getpathname("C:\\PROGRA~1\\MYLETT~1.TXT", LFN_PATH_LONG, 0, buf, sizeof buf), 0u);
    EXPECT_STREQ(buf, "C:\\Program Files\\My Letter.txt");
    EXPECT_EQ(dos_lfn_getpathname("C:\\None.txt", LFN_PATH_SHORT, 0, buf, sizeof buf), unsigned(ERROR_FILE_NOT_FOUND));

    // Renamed as asked, in its case; a case-only rename too.
    ASSERT_EQ(dos_lfn_rename("C:\\Program Files\\My Letter.txt", "C:\\Program Files\\Dear Sir.txt"), 0u);
    // Old and new name are the same file when case is ignored, so the rule that a rename never
    // replaces must not refuse this one.
    ASSERT_EQ(dos_lfn_rename("C:\\Program Files\\Dear Sir.txt", "C:\\Program Files\\DEAR SIR.txt"), 0u);
    EXPECT_TRUE(fs::exists(host_path("Program Files/DEAR SIR.txt")));
    // The current directory moves to the root first, so that the directory to be removed is not
    // the one in use.
    ASSERT_EQ(dos_lfn_chdir("C:\\"), 0u);
    EXPECT_EQ(dos_lfn_rmdir("C:\\Program Files"), unsigned(ERROR_ACCESS_DENIED));  // not empty
    EXPECT_EQ(dos_lfn_delete("C:\\Program Files\\dear sir.txt", 0, 0), 0u);
    EXPECT_EQ(dos_lfn_rmdir("C:\\Program Files"), 0u);
    EXPECT_EQ(dos_lfn_mkdir("C:\\bad|name"), unsigned(ERROR_PATH_NOT_FOUND));
}

TEST_F(DosLongNames, VolumeInformationAndShortNameGeneration) {
    boot95();
    char fs_name[32];
    WORD flags = 0, max_name = 0, max_path = 0;
    ASSERT_EQ(dos_lfn_volume_info("C:\\", fs_name, sizeof fs_name, &flags, &max_name, &max_path), 0u);
    EXPECT_EQ(flags & LFN_FS_LFN_APIS, LFN_FS_LFN_APIS);
    EXPECT_EQ(max_name, 255);
    EXPECT_EQ(max_path, 260);
    char out[16];
    // The space is dropped, "[" becomes "_", and the name is cut to eight characters: MYFILE_1.
    // With 1 as the third argument the result has a dot.
    ASSERT_EQ(dos_lfn_generate_short_name("my file[1]text.yyy", out, 1, 0x11), 0u);
    EXPECT_STREQ(out, "MYFILE_1.YYY");
    // With 0 the result is the fixed form of 11 characters: README filled with two spaces to
    // eight, then TXT, and no dot.
    ASSERT_EQ(dos_lfn_generate_short_name("readme.txt", out, 0, 0x11), 0u);
    EXPECT_STREQ(out, "README  TXT");
    // The numeric-tail test: a short name given a long name gets a "~" alias.
    int h = -1;
    ASSERT_EQ(_dos_creat("C:\\$$VTL$$", _A_NORMAL, &h), 0u);
    _dos_close(h);
    // The new name has 11 characters and no extension, too long for the eight a short name allows,
    // so an alias is needed: its first six characters and "~1".
    ASSERT_EQ(dos_lfn_rename("c:\\$$vtl$$", "c:\\$vtl$$vtl$$"), 0u);
    LFN_FIND_DATA d;
    WORD handle = 0;
    ASSERT_EQ(dos_lfn_findfirst("c:\\$vtl$$vtl$$", 0, 0, &d, &handle), 0u);
    dos_lfn_findclose(handle);
    EXPECT_STREQ(d.short_name, "$VTL$$~1");
}

TEST_F(DosLongNames, AWindows31MachineHasNone) {
    put_host_file("Long Name.txt", "x");
    boot();
    LFN_FIND_DATA d;
    WORD handle = 0, flags = 0;
    char buf[260];
    int h = -1;
    // The calls in a braced list run in the order written, so the last-error value checked below
    // is the one left by the final call.
    const unsigned results[] = {
        dos_lfn_mkdir("C:\\New Folder"),
        dos_lfn_findfirst("C:\\*.*", _A_SUBDIR, 0, &d, &handle),
        dos_lfn_getpathname("C:\\LONGNA~1.TXT", LFN_PATH_LONG, 0, buf, sizeof buf),
        dos_lfn_open("C:\\Other.txt", DOS_O_RDWR, 0, LFN_ACTION_CREATE, &h, nullptr),
        dos_lfn_volume_info("C:\\", buf, sizeof buf, &flags, nullptr, nullptr),
        dos_lfn_generate_short_name("Long Name.txt", buf, 1, 0x11),
    };
    for (unsigned r : results) EXPECT_EQ(r, unsigned(ERROR_LFN_NOT_SUPPORTED));
    EXPECT_EQ(dos_lfn_last_error(), ERROR_LFN_NOT_SUPPORTED);
    // A refused call must also leave the host untouched: no directory or file may appear.
    EXPECT_FALSE(fs::exists(host_path("New Folder")));
    EXPECT_FALSE(fs::exists(host_path("Other.txt")));
    // Its DOS services know the file only by its alias.
    EXPECT_EQ(read_dos_file("C:\\LONGNA~1.TXT"), "x");
    // The alias still exists on this machine, but the long name is not accepted in its place.
    EXPECT_EQ(read_dos_file("C:\\Long Name.txt"), "<cannot open>");
}

}  // namespace
}  // namespace vtl::test
