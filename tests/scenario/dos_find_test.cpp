// Find first and next as DOS answers them: wildcards, attribute
// selection, "." and "..", the find area and the volume label.
#include "dos_fixture.h"

namespace vtl::test {
namespace {

using DosFind = DosTest;
using Names = std::vector<std::string>;

TEST_F(DosFind, WildcardsSelectAsInDos) {
    put_host_file("W/README", "");
    put_host_file("W/ABC.DOC", "");
    put_host_file("W/AC.DOC", "");
    put_host_file("W/NOTES.TXT", "");
    put_host_file("W/DATA.TX", "");
    boot();
    // A pattern without a dot asks for an empty extension, so "*" finds README alone, while "*.*"
    // finds names with and without one.
    EXPECT_EQ(find_names("C:\\W\\*", 0), (Names{"README"}));
    // The files were laid out in another order, so this also checks that the names come sorted.
    EXPECT_EQ(find_names("C:\\W\\*.*", 0), (Names{"ABC.DOC", "AC.DOC", "DATA.TX", "NOTES.TXT", "README"}));
    EXPECT_EQ(find_names("C:\\W\\*.TXT", 0), (Names{"NOTES.TXT"}));
    // The "?" takes B in ABC. AC fails because its C stands where the "?" is, leaving nothing for
    // the third place.
    EXPECT_EQ(find_names("C:\\W\\A?C.*", 0), (Names{"ABC.DOC"}));
    // At the end of a part "?" also matches no character, so TX? takes both TX and TXT.
    EXPECT_EQ(find_names("C:\\W\\*.TX?", 0), (Names{"DATA.TX", "NOTES.TXT"}));
    EXPECT_EQ(find_names("C:\\W\\notes.txt", 0), (Names{"NOTES.TXT"}));
    find_t f;
    EXPECT_EQ(_dos_findfirst("C:\\W\\*.BAK", 0, &f), unsigned(ERROR_NO_MORE_FILES));
    EXPECT_EQ(_dos_findfirst("C:\\NOWHERE\\*.*", 0, &f), unsigned(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(_dos_findfirst("Q:\\*.*", 0, &f), unsigned(ERROR_INVALID_DRIVE));
}

TEST_F(DosFind, HiddenSystemAndDirectoriesOnlyWhenAskedFor) {
    put_host_file("S/PLAIN.TXT", "12345");
    put_host_file("S/HIDDEN.TXT", "");
    put_host_file("S/SYSTEM.SYS", "");
    put_host_file("S/SUB/INNER.TXT", "");
    boot();
    ASSERT_EQ(_dos_setfileattr("C:\\S\\HIDDEN.TXT", _A_HIDDEN), 0u);
    ASSERT_EQ(_dos_setfileattr("C:\\S\\SYSTEM.SYS", _A_SYSTEM | _A_ARCH), 0u);
    // The mask adds kinds to the answer and does not filter by them: PLAIN.TXT shows in each of
    // these four lists, and hidden, system and directory entries join it when their bit is set.
    EXPECT_EQ(find_names("C:\\S\\*.*", 0), (Names{"PLAIN.TXT"}));
    EXPECT_EQ(find_names("C:\\S\\*.*", _A_HIDDEN), (Names{"HIDDEN.TXT", "PLAIN.TXT"}));
    EXPECT_EQ(find_names("C:\\S\\*.*", _A_SUBDIR), (Names{".", "..", "PLAIN.TXT", "SUB"}));
    EXPECT_EQ(find_names("C:\\S\\*.*", _A_HIDDEN | _A_SYSTEM | _A_SUBDIR),
              (Names{".", "..", "HIDDEN.TXT", "PLAIN.TXT", "SUB", "SYSTEM.SYS"}));
    EXPECT_EQ(find_names("C:\\*.*", _A_SUBDIR).front(), "S");  // a root has no "." and ".."

    find_t f;
    ASSERT_EQ(_dos_findfirst("C:\\S\\P*.*", 0, &f), 0u);
    EXPECT_EQ(f.attrib, _A_ARCH);
    EXPECT_EQ(DWORD(f.size), 5u);  // (a copy: the find area is packed)
    find_t copy = f;  // the area carries the search; a copy goes on alike
    EXPECT_EQ(_dos_findnext(&copy), unsigned(ERROR_NO_MORE_FILES));
    // A pattern that names a directory finds the directory itself and not what is in it.
    ASSERT_EQ(_dos_findfirst("C:\\S\\SUB", _A_SUBDIR, &f), 0u);
    EXPECT_EQ(f.attrib, _A_SUBDIR);
    EXPECT_EQ(DWORD(f.size), 0u);
}

TEST_F(DosFind, FindAreaTimesAreTheHostTimesInDosForm) {
    put_host_file("T.TXT");
    boot();
    int h = -1;
    ASSERT_EQ(_dos_open("C:\\T.TXT", DOS_O_RDWR, &h), 0u);
    // The date packs years since 1980, month and day: 19, 11 and 1 make 1 November 1999. The time
    // packs hours, minutes and seconds in steps of two, so 13, 45 and 15 make 13:45:30.
    const unsigned date = (19 << 9) | (11 << 5) | 1, time = (13 << 11) | (45 << 5) | 15;
    ASSERT_EQ(_dos_setftime(h, date, time), 0u);
    unsigned n = 0;
    _dos_write(h, "more", 4, &n);  // DOS keeps a set time over later writes
    _dos_close(h);
    find_t f;
    ASSERT_EQ(_dos_findfirst("C:\\T.TXT", 0, &f), 0u);
    EXPECT_EQ(f.wr_date, date);
    EXPECT_EQ(f.wr_time, time);
    ASSERT_EQ(_dos_open("C:\\T.TXT", DOS_O_RDONLY, &h), 0u);
    // Month 13 does not exist, so the date is refused.
    EXPECT_EQ(_dos_setftime(h, (19 << 9) | (13 << 5) | 1, 0), unsigned(ERROR_INVALID_DATA));
    _dos_close(h);
}

TEST_F(DosFind, TheVolumeLabelIsFoundInTheRootAlone) {
    boot();
    std::string label;
    // The expected label is worked out from the name of the host directory behind C: letters,
    // digits, "-" and "_" are kept in upper case, the rest dropped. The result is cut to 11
    // characters, with a dot after the eighth. A directory "vtl-test-ab12" would give
    // "VTL-TEST.-AB".
    for (char c : c_drive().filename().string())
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
            label.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    label = label.substr(0, 11);
    if (label.size() > 8) label.insert(8, ".");
    find_t f;
    ASSERT_EQ(_dos_findfirst("C:\\*.*", _A_VOLID, &f), 0u);
    EXPECT_EQ(f.attrib, _A_VOLID);
    EXPECT_EQ(std::string(f.name), label);
    // The search for a label gives one entry and ends, though "*.*" would match other names in the
    // root.
    EXPECT_EQ(_dos_findnext(&f), unsigned(ERROR_NO_MORE_FILES));
    EXPECT_EQ(_dos_findfirst("C:\\WINDOWS\\*.*", _A_VOLID, &f), unsigned(ERROR_NO_MORE_FILES));
}

}  // namespace
}  // namespace vtl::test
