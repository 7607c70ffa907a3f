// The VTLLIBS module: its exports and its string table, loaded from the
// machine's drive. The file error texts are checked through the library's
// objects linked here, given the module's instance, whose string table
// LoadString then reads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/dosrt.h"
#include "support/errors.h"
#include "support_fixture.h"

namespace {

// Each test gets a freshly installed and loaded VTLLIBS.DLL. The handle serves both the export
// lookups and, through library_start, the text lookups of the linked objects.
class SupportModule : public vtl::test::SupportTest {
protected:
    void SetUp() override {
        SupportTest::SetUp();
        vtl::test::install_module(c_drive(), "VTLLIBS.DLL", "C:\\WINDOWS\\SYSTEM");
        module_ = LoadLibrary("VTLLIBS.DLL");
        // LoadLibrary reports failure as a value of 32 or less, not only as 0. TearDown runs even
        // when this assertion fails, so it repeats the test before it frees the module.
        ASSERT_GT(module_, 32);
        vtl::support::library_start(module_);
    }
    void TearDown() override {
        if (module_ > 32) FreeLibrary(module_);
        SupportTest::TearDown();
    }
    // Turns the result into one string to compare: the message text if errno_message asks for a
    // box, "(no box)" if it does not. An empty string therefore means a box with no text, which
    // the cases keep apart from no box at all.
    static std::string message(int error, LPCSTR file, bool* shown = nullptr) {
        char text[1000];
        // With the buffer full of x, neither the text nor its terminator can come from zeros that
        // happened to be there.
        std::memset(text, 'x', sizeof text);
        bool box = vtl::support::errno_message(error, file, text, sizeof text);
        if (shown) *shown = box;
        return box ? text : "(no box)";
    }
    HINSTANCE module_ = 0;
};

TEST_F(SupportModule, ExportsTheLibraryFunctionsByName) {
    // The lookup is by name, so an entry exported by ordinal alone would fail; the failing name is
    // printed.
    for (const char* name :
         {"MSTR_CREATE", "MSTR_ADD", "MSTR_BUILD", "MSTR_SORT", "STR_CREATEHEAP", "_FSTRFTIME", "GETLOCALEINFO",
          "_FSETLOCALE", "COMMA", "LONGTOCOMMANUMB", "STRTOK", "STRDESPACE", "STRANSIUPPER", "STR_OEMTOANSI",
          "EXCEPT_GETCATCHBUF", "EXCEPT_RELEASECATCHBUF", "EXCEPTION_THROW", "_ERRNOMSG", "FILEINFO_PARSE",
          "FILEINFO_BUILD", "FILEINFO_PARSEPATH", "FTYPES_TOOFN", "FTYPES_FIND", "FTYPES_FROMCTRL"})
        EXPECT_NE(GetProcAddress(module_, name), nullptr) << name;
}

TEST_F(SupportModule, FileErrorsHaveTheirTextsWithTheFileName) {
    struct Case {
        int error;
        const char* text;
    } cases[] = {
        {DOS_ENOENT, "The file or directory below does not exist...\nC:\\X.TXT"},
        {DOS_EACCES,
         "The specified action could not be carried out on the following file...\nC:\\X.TXT\n\nYou have not have "
         "sufficient access rights to the file, or it is being used by another application."},
        {DOS_ENOSPC, "Disk full trying to write to the following file...\nC:\\X.TXT"},
        {DOS_EMFILE, "Too man open files. No more file handles are available to open the specified file."},
        {DOS_EXDEV,
         "The file below could not be renamed because the new name is not on the same disk drive as the "
         "old...\nC:\\X.TXT"},
        {DOS_ECHILD, "No child processes."},
        {DOS_ERANGE, "[not used]"},
        // Numbers with an empty box.
        {DOS_E2BIG, ""},
        {DOS_EDEADLOCK, ""},
        {DOS_ENOEXEC, ""},
        // Numbers with none.
        {5, "(no box)"},
        {35, "(no box)"},
        {0, "(no box)"},
    };
    // The same file name goes in for every error, so the cases also show which texts leave it out,
    // such as those for DOS_EMFILE and DOS_ECHILD.
    for (const auto& c : cases) EXPECT_EQ(message(c.error, "C:\\X.TXT"), c.text) << c.error;
}

TEST_F(SupportModule, ALongFileNameIsCutToTheMessageBuffer) {
    std::string name(3000, 'n');
    std::string text = message(DOS_ENOENT, name.c_str());
    // The helper's buffer has 1000 bytes, of which the last is kept for the terminator, leaving
    // 999 of the more than 3000 characters.
    EXPECT_EQ(text.size(), 999u);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(text.rfind("The file or directory below does not exist...\nnnn", 0), 0u);
    // A null name counts as an empty one: the sentence and its line break stay, with nothing after
    // them.
    EXPECT_EQ(message(DOS_ENOENT, nullptr), "The file or directory below does not exist...\n");
}

}  // namespace
