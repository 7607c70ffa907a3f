// Version resources of module files, and VerInstallFile.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "harness/machine_fixture.h"
#include "harness/test_windows.h"
#include "platform/dos.h"
#include "platform/ver.h"

namespace vtl::test {
namespace {

// Reads version resources from module files and installs files with VerInstallFile, checking both
// the returned flags and the bytes on disk. The fixture fills C:\SETUP with libraries of differing
// versions and a text file, and leaves C:\DEST empty. install wraps the call with those two
// directories and refreshes the buffer for the temporary file's name, while read, same_file and
// dest_files inspect the outcome from the host's side. Later steps in a test build on the files
// that earlier ones installed.
class ShellVer : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        for (const char* m : {"VEROLD.DLL", "VERNEW.DLL", "VERDE.DLL"}) install_module(c_drive(), m, "C:\\SETUP");
        install_module(c_drive(), "SHTOOL.EXE", "C:\\SETUP");
        std::ofstream(host_path("SETUP/README.TXT")) << "new text";
        std::filesystem::create_directories(host_path("DEST"));
        boot();
    }

    // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
    // string.
    std::string read(const std::string& relative) {
        std::ifstream in(host_path(relative), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The second condition keeps two absent files from counting as equal.
    bool same_file(const std::string& a, const std::string& b) { return read(a) == read(b) && !read(a).empty(); }

    // The names in DEST, so that nothing is left behind unnoticed.
    std::vector<std::string> dest_files() {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(host_path("DEST"))) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The length is both input and output, so it is set back to the full capacity before each
    // call. cur is the directory of the existing copy, by default the destination itself.
    DWORD install(UINT flags, const char* src, const char* dest, const char* cur = "C:\\DEST") {
        tmp_length = sizeof tmp;
        tmp[0] = '\0';
        return VerInstallFile(flags, src, dest, "C:\\SETUP", "C:\\DEST", cur, tmp, &tmp_length);
    }

    // Receives the name of the temporary file that a refused install leaves in the destination;
    // tmp_length then counts that name with its terminator.
    char tmp[260] = "";
    UINT tmp_length = 0;
};

TEST_F(ShellVer, VersionResourcesAreReadFromModuleFiles) {
    // Starts at 7 to show that the call itself sets it to 0.
    DWORD handle = 7;
    DWORD size = GetFileVersionInfoSize("C:\\SETUP\\SHTOOL.EXE", &handle);
    ASSERT_GT(size, 0u);
    EXPECT_EQ(handle, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfo("C:\\SETUP\\SHTOOL.EXE", handle, size, block.data()));
    void* value = nullptr;
    UINT length = 0;
    // The root path gives the fixed part of the version. The returned pointers lead into block, so
    // block must outlive their use.
    ASSERT_TRUE(VerQueryValue(block.data(), "\\", &value, &length));
    auto* fixed = static_cast<VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, static_cast<DWORD>(VS_FFI_SIGNATURE));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00020001u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000007u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    // The lower-case spelling shows that keys ignore case. 0409 is the language, US English, and
    // 04e4 is code page 1252.
    ASSERT_TRUE(VerQueryValue(block.data(), "\\stringfileinfo\\040904e4\\FileVersion", &value, &length));
    EXPECT_STREQ(static_cast<const char*>(value), "2.1.0.7");
    EXPECT_EQ(length, 8u) << "the string with its terminator";
    ASSERT_TRUE(VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    // The language word comes first in memory, so a little-endian DWORD has it in the low half:
    // 0409 and 04E4 read as 0x04E40409.
    EXPECT_EQ(*static_cast<DWORD*>(value), 0x04E40409u);
    EXPECT_FALSE(VerQueryValue(block.data(), "\\StringFileInfo\\040904E4\\Missing", &value, &length));
    EXPECT_EQ(GetFileVersionInfoSize("C:\\SETUP\\README.TXT", &handle), 0u) << "no version in a text file";
    EXPECT_EQ(GetFileVersionInfoSize("C:\\SETUP\\NONE.DLL", &handle), 0u);
}

TEST_F(ShellVer, InstallsThroughATemporaryFileAndRefusesOlderVersionsUnlessForced) {
    // DEST is still empty, so there is no version to compare with.
    EXPECT_EQ(install(0, "VERNEW.DLL", "LIB.DLL"), 0u);
    EXPECT_TRUE(same_file("SETUP/VERNEW.DLL", "DEST/LIB.DLL"));
    EXPECT_EQ(dest_files(), (std::vector<std::string>{"LIB.DLL"}));

    struct Case {
        const char* src;
        DWORD result;
    } mismatches[] = {
        {"VEROLD.DLL", VIF_SRCOLD | VIF_MISMATCH | VIF_TEMPFILE},
        {"VERDE.DLL", VIF_DIFFLANG | VIF_DIFFCODEPG | VIF_DIFFTYPE | VIF_MISMATCH | VIF_TEMPFILE},
    };
    // Each round starts from VERNEW.DLL as the installed library, is refused, finishes the install
    // from the temporary file and then puts VERNEW.DLL back.
    for (const auto& c : mismatches) {
        EXPECT_EQ(install(0, c.src, "LIB.DLL"), c.result) << c.src;
        EXPECT_TRUE(same_file("SETUP/VERNEW.DLL", "DEST/LIB.DLL")) << "the installed file stays";
        ASSERT_NE(tmp[0], '\0');
        EXPECT_EQ(tmp_length, std::strlen(tmp) + 1);
        EXPECT_TRUE(same_file(std::string("SETUP/") + c.src, std::string("DEST/") + tmp));
        // The temporary file is installed by naming it as the source.
        std::string temp = tmp;
        // The refused call left the name's length here, so the capacity must be restored. temp is
        // a separate copy because tmp is the output buffer of the next call.
        tmp_length = sizeof tmp;
        // The source directory is C:\DEST this time, because that is where the temporary file
        // lies.
        EXPECT_EQ(VerInstallFile(VIFF_FORCEINSTALL, temp.c_str(), "LIB.DLL", "C:\\DEST", "C:\\DEST", "C:\\DEST", tmp,
                                 &tmp_length),
                  0u);
        EXPECT_TRUE(same_file(std::string("SETUP/") + c.src, "DEST/LIB.DLL"));
        EXPECT_EQ(dest_files(), (std::vector<std::string>{"LIB.DLL"})) << "no temporary file is left";
        // Forced, since VERNEW.DLL differs from VERDE.DLL in language, code page and type and
        // would be refused as well.
        ASSERT_EQ(install(VIFF_FORCEINSTALL, "VERNEW.DLL", "LIB.DLL"), 0u);
    }

    EXPECT_EQ(install(VIFF_FORCEINSTALL, "VEROLD.DLL", "LIB.DLL"), 0u);
    EXPECT_TRUE(same_file("SETUP/VEROLD.DLL", "DEST/LIB.DLL"));
    EXPECT_EQ(install(0, "VERNEW.DLL", "LIB.DLL"), 0u) << "a newer version replaces an older one";

    // Too small for the temporary name. The mismatch flags are reported as before, with
    // VIF_BUFFTOOSMALL added, and the length returns the size needed: 11 characters and the zero.
    char small[4];
    UINT small_length = sizeof small;
    EXPECT_EQ(VerInstallFile(0, "VEROLD.DLL", "LIB.DLL", "C:\\SETUP", "C:\\DEST", "C:\\DEST", small, &small_length),
              VIF_SRCOLD | VIF_MISMATCH | VIF_TEMPFILE | VIF_BUFFTOOSMALL);
    EXPECT_EQ(small_length, 12u) << "VERxxxx.TMP and its terminator";
}

// VIFF_FORCEINSTALL overrides version differences only; a file that is write-protected or in use
// is still refused.
TEST_F(ShellVer, ReportsFilesThatCannotBeReadOrReplaced) {
    EXPECT_EQ(install(0, "MISSING.DLL", "LIB.DLL"), static_cast<DWORD>(VIF_CANNOTREADSRC));
    ASSERT_EQ(install(0, "README.TXT", "README.TXT"), 0u);
    ASSERT_EQ(install(0, "VERNEW.DLL", "LIB.DLL"), 0u);

    ASSERT_EQ(_dos_setfileattr("C:\\DEST\\README.TXT", _A_RDONLY), 0u);
    EXPECT_EQ(install(VIFF_FORCEINSTALL, "README.TXT", "README.TXT"), static_cast<DWORD>(VIF_WRITEPROT));
    // Cleared again so that the later refusal of the same file comes from the open handle and not
    // from the attribute.
    _dos_setfileattr("C:\\DEST\\README.TXT", _A_NORMAL);

    // A library the machine has loaded is in use, and so is a file a task
    // holds open.
    HINSTANCE lib = LoadLibrary("C:\\DEST\\LIB.DLL");
    // Values up to 32 are error codes, so a larger one means the library is loaded.
    ASSERT_GT(lib, 32);
    EXPECT_EQ(install(VIFF_FORCEINSTALL, "VERNEW.DLL", "LIB.DLL"), static_cast<DWORD>(VIF_FILEINUSE));
    FreeLibrary(lib);
    int handle = -1;
    // SH_DENYRW shuts other openers out for as long as the handle is open, which is why it has to
    // be closed before the files are listed.
    ASSERT_EQ(_dos_open("C:\\DEST\\README.TXT", DOS_O_RDONLY | SH_DENYRW, &handle), 0u);
    EXPECT_EQ(install(VIFF_FORCEINSTALL, "README.TXT", "README.TXT"), static_cast<DWORD>(VIF_FILEINUSE));
    _dos_close(handle);
    EXPECT_EQ(dest_files(), (std::vector<std::string>{"LIB.DLL", "README.TXT"})) << "refusals leave nothing behind";
    // The call that was refused while the library was loaded succeeds once it has been freed.
    EXPECT_EQ(install(VIFF_FORCEINSTALL, "VERNEW.DLL", "LIB.DLL"), 0u);
}

// The current directory is C:\OLD here, so the existing copy lies outside the destination. The
// call that keeps the old copy comes first, because the second one deletes it.
TEST_F(ShellVer, AnOldCopyElsewhereIsDeletedUnlessKept) {
    std::filesystem::create_directories(host_path("OLD"));
    std::ofstream(host_path("OLD/README.TXT")) << "old";
    EXPECT_EQ(install(VIFF_DONTDELETEOLD, "README.TXT", "README.TXT", "C:\\OLD"), 0u);
    EXPECT_TRUE(std::filesystem::exists(host_path("OLD/README.TXT")));
    EXPECT_EQ(install(0, "README.TXT", "README.TXT", "C:\\OLD"), 0u);
    EXPECT_FALSE(std::filesystem::exists(host_path("OLD/README.TXT")));
    // The old copy held "old", so this text shows that the installed file came from C:\SETUP.
    EXPECT_EQ(read("DEST/README.TXT"), "new text");
}

}  // namespace
}  // namespace vtl::test
