// Rename, copy and move on a Windows 95 machine, where long names are the
// host's own names; and a file another program holds open.
#include "platform/dos.h"
#include "scenario/file_transfer_fixture.h"

namespace vtl::test {
namespace {

using FileTransferWin95 = FileTransferTest;

TEST_F(FileTransferWin95, RenameCopyAndMoveKeepRealLongNames) {
    put("C:\\DOCS\\Quarterly report.doc", "figures");
    start(host::WindowsVersion::Win95);
    HWND dialog = request(2, "C:\\DOCS\\Quarterly report.doc", "Rename");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(dialog, IDC_FROM_DOSNAME), "QUARTE~1.DOC");
    EXPECT_EQ(text(dialog, IDC_FROM_NAME), "Quarterly report.doc");
    fill_and_ok(dialog, "Annual report.doc");
    EXPECT_FALSE(current_message_box()) << answer();
    host::run_until_idle();
    EXPECT_FALSE(exists("C:\\DOCS\\Quarterly report.doc"));
    EXPECT_EQ(content("C:\\DOCS\\Annual report.doc"), "figures");

    dialog = request(3, "C:\\DOCS\\Annual report.doc", "Copy");
    ASSERT_TRUE(dialog);
    fill_and_ok(dialog, "*.txt");
    EXPECT_FALSE(current_message_box()) << answer();
    host::run_until_idle();
    EXPECT_EQ(content("C:\\DOCS\\Annual report.txt"), "figures");
    EXPECT_EQ(content("C:\\DOCS\\Annual report.doc"), "figures");

    dialog = request(4, "C:\\DOCS\\Annual report.txt", "Move");
    ASSERT_TRUE(dialog);
    fill_and_ok(dialog, "D:\\");
    EXPECT_FALSE(current_message_box()) << answer();
    host::run_until_idle();
    EXPECT_EQ(content("D:\\Annual report.txt"), "figures");
    EXPECT_FALSE(exists("C:\\DOCS\\Annual report.txt"));
}

TEST_F(FileTransferWin95, AFileAnotherProgramHoldsIsNotRenamed) {
    put("C:\\DOCS\\LETTER.TXT", "dear");
    start();
    TaskAgent holder("C:\\VTL\\HOLDER.EXE");
    int handle = -1;
    holder.run([&] { ASSERT_EQ(_dos_open("C:\\DOCS\\LETTER.TXT", DOS_O_RDWR | SH_DENYRW, &handle), 0u); });
    HWND dialog = request(2, "C:\\DOCS\\LETTER.TXT", "Rename");
    ASSERT_TRUE(dialog);
    fill_and_ok(dialog, "NOTE.TXT");
    auto box = current_message_box();
    ASSERT_TRUE(box) << "the file layer's error";
    answer_message_box("OK");
    EXPECT_EQ(content("C:\\DOCS\\LETTER.TXT"), "dear");
    EXPECT_FALSE(exists("C:\\DOCS\\NOTE.TXT"));
    EXPECT_FALSE(exists("C:\\DOCS\\DESCRIPT.ION"));
    holder.run([&] { _dos_close(handle); });
}

}  // namespace
}  // namespace vtl::test
