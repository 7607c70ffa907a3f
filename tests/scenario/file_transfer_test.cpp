// Rename, copy and move through the launcher on a Windows 3.1 machine,
// where long names are descriptions in DESCRIPT.ION.
#include "scenario/file_transfer_fixture.h"

namespace vtl::test {
namespace {

constexpr char kDocs[] = "C:\\DOCS";
constexpr char kQuarterly[] = "C:\\DOCS\\QUARTE~1.DOC";
// The line the description store keeps for its own file.
constexpr char kOwnLine[] = "DESCRIPT.ION File Descriptions\r\n";

class FileTransfer : public FileTransferTest {
protected:
    void SetUp() override {
        FileTransferTest::SetUp();
        put(kQuarterly, "figures");
        put("C:\\DOCS\\DESCRIPT.ION", "QUARTE~1.DOC Quarterly report.doc\r\n");
    }
};

TEST_F(FileTransfer, RenameShowsBothNamesAndMovesTheDescriptionWithTheFile) {
    start();
    HWND dialog = request(2, kQuarterly, "Rename");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(dialog, IDC_FROM_DIRECTORY), kDocs);
    EXPECT_EQ(text(dialog, IDC_FROM_DOSNAME), "QUARTE~1.DOC");
    EXPECT_EQ(text(dialog, IDC_FROM_NAME), "Quarterly report.doc");
    EXPECT_EQ(text(dialog, IDC_TO_NAME), "Quarterly report.doc");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_BROWSE)));

    // Nothing would change: the dialog says so and stays.
    click(GetDlgItem(dialog, IDOK));
    EXPECT_EQ(answer(), "The destination file name and description are the same.");
    EXPECT_EQ(focused_id(dialog), IDC_DOSNAME);

    fill_and_ok(dialog, "Annual report.doc");
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(exists(kQuarterly));
    EXPECT_EQ(content("C:\\DOCS\\ANNUAL~1.DOC"), "figures");
    EXPECT_EQ(content("C:\\DOCS\\DESCRIPT.ION"), std::string("ANNUAL~1.DOC Annual report.doc\r\n") + kOwnLine);
}

TEST_F(FileTransfer, AChangeOfCaseAloneRenamesWithoutAskingAboutTheFileItself) {
    start();
    HWND dialog = request(2, kQuarterly, "Rename");
    ASSERT_TRUE(dialog);
    fill_and_ok(dialog, "QUARTERLY report.doc");
    EXPECT_FALSE(current_message_box()) << current_message_box()->text;
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(content("C:\\DOCS\\DESCRIPT.ION"), std::string("QUARTE~1.DOC QUARTERLY report.doc\r\n") + kOwnLine);
}

}  // namespace
}  // namespace vtl::test
