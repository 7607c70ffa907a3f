// The application and profile records a dialog writes when it closes, in
// their stored form, and read again after a reboot.
#include <filesystem>

#include "scenario/core_dialog_fixture.h"

namespace vtl::test {
namespace {

using CoreStoredRecords = CoreDialogTest;

// Where a stored record parts from the form wanted, for a readable
// failure. The record's block in the data file may be longer than the
// record (the store rounds blocks up).
std::string first_difference(const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& want) {
    // Counts the bytes that agree from the start. The record is the same once all wanted bytes are
    // matched, whatever follows them. With 10 bytes wanted, 12 that begin with those 10 give
    // "same", while 8 matching ones give "sizes 8 and 10, first difference at 8".
    size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    if (i == want.size()) return "same";
    return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) + ", first difference at " +
           std::to_string(i);
}

// The records as the key tables write them, key by key in table order.
std::vector<std::uint8_t> expected_profile(unsigned fileCaret, unsigned dirCaret) {
    // The same two file types are expected under two keys, 1237 and 4054.
    const std::vector<std::string> types = {"Text Files (*.TXT)", "All Files (*.*)"};
    return RecordBuilder()
        .flag(4045, 0).flag(4022, 1)
        .text(128, "C:\\EMPTY").text(132, "")
        .list(123, {}).list(100, {}).list(187, {})
        .number(240, 30).number(241, 40)
        .number(144, fileCaret).number(145, 0).number(116, dirCaret).number(117, 0)
        .number(4047, 1152).number(4048, 1120).number(4049, 1121).number(4050, 1136).number(4051, 1137)
        .number(121, 1).number(4046, 0)
        .flag(113, 1).number(114, 0xFFFF).number(115, 0xFFFF).number(118, 0xFFFF).number(119, 0xFFFF)
        .text(203, "Letter Writer")
        .list(1237, types).list(4054, types)
        .number(106, 10).number(109, 10).number(1247, 20).number(1248, 20).number(129, 0)
        .flag(127, 1).flag(101, 1).flag(104, 1).flag(4001, 1).flag(125, 1).flag(147, 1).flag(150, 1)
        .flag(148, 1).flag(143, 1).flag(228, 0).flag(4002, 1).flag(151, 0).flag(1241, 1).flag(1277, 1)
        .flag(153, 1).flag(154, 1).flag(4003, 1).flag(1242, 0).flag(8005, 0).flag(1244, 1).flag(155, 1)
        .bytes();
}

// Follows a profile from a sparse stored record, through a dialog that is opened and cancelled, to
// the full record written at close, and then through a reboot into a second dialog.
TEST_F(CoreStoredRecords, TheRecordsWrittenAtCloseAreTheKeyTablesInTheirStoredForm) {
    std::filesystem::create_directories(host("C:\\EMPTY\\SUB"));
    // The profile starts with just four keys. Their values (150 on, 30, 40 and 1) must come back
    // unchanged among all the others that closing adds, and the application record must come back
    // exactly as it was given.
    start(configured_editor({{"APP.EDITOR", RecordBuilder().text(204, "Main").flag(1043, 0).list(207, {"Main"})
                                                .list(107, {"Open"}).bytes()},
                             {"PROF.EDITOR.Open.Main",
                              RecordBuilder().flag(150, 1).number(240, 30).number(241, 40).number(121, 1).bytes()}}));
    app_->run([&] { SetWindowPos(app_->window(), 0, 100, 80, 500, 400, SWP_NOZORDER); });
    DialogRun run;
    prepare(run);
    run.ofn.lpstrInitialDir = "C:\\EMPTY";
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    // The caret positions are read while the list boxes still exist and handed to the expected
    // record, so the test does not assume where the carets stand. The mask keeps the low 16 bits,
    // so a result of -1 would become 0xFFFF, the value other keys of this record hold.
    unsigned fileCaret = static_cast<unsigned>(SendMessage(GetDlgItem(dialog, 1120), LB_GETCARETINDEX, 0, 0)) & 0xFFFF;
    unsigned dirCaret = static_cast<unsigned>(SendMessage(GetDlgItem(dialog, 1121), LB_GETCARETINDEX, 0, 0)) & 0xFFFF;
    // Cancelling is enough to have the record written; no file needs to be chosen.
    cancel(dialog);
    EXPECT_EQ(first_difference(record_bytes("PROF.EDITOR.Open.Main"), expected_profile(fileCaret, dirCaret)), "same");
    EXPECT_EQ(first_difference(record_bytes("APP.EDITOR"), RecordBuilder()
                                                               .text(204, "Main")
                                                               .flag(1043, 0)
                                                               .list(207, {"Main"})
                                                               .list(107, {"Open"})
                                                               .bytes()),
              "same");
    EXPECT_EQ(uninit(), 1);

    reboot();
    ASSERT_EQ(init(), 1);
    // The same program path as before the reboot, so that the dialog finds the records stored
    // under EDITOR. The title set next is the text the profile holds under key 203.
    app_ = std::make_unique<TaskAgent>("C:\\APPS\\EDITOR.EXE");
    app_->run([&] { SetWindowText(app_->window(), "Letter Writer"); });
    DialogRun again;
    prepare(again);
    // Unlike the first run, no initial directory is set here, so c:\empty has to come from the
    // stored profile.
    dialog = open(again);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1088)), "c:\\empty") << "read back after the reboot";
    EXPECT_EQ(combo_selection(GetDlgItem(dialog, 1136)), 1);
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
