// Attaching to the file dialogs of an application: the records that name
// the application and its dialogs, the place the dialog opens in, and the
// application's structure given back.
#include <algorithm>
#include <filesystem>

#include "scenario/core_dialog_fixture.h"

namespace vtl::test {
namespace {

using CoreAttach = CoreDialogTest;
using CoreAttachRestore = CoreDialogTest;

bool has_record(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> list_of(const StoredRecord& r, unsigned id) {
    std::vector<std::string> items;
    const StoredSetting* s = r.find(id, 5);
    if (!s || s->data.size() < 2) return items;
    size_t at = 2;
    for (unsigned i = 0; i < s->word() && at + 2 <= s->data.size(); ++i) {
        unsigned length = s->data[at] | (s->data[at + 1] << 8);
        items.emplace_back(reinterpret_cast<const char*>(s->data.data()) + at + 2, length);
        at += 2 + length;
    }
    return items;
}

std::string text_of(const StoredRecord& r, unsigned id) {
    const StoredSetting* s = r.find(id, 4);
    if (!s || s->data.size() < 2) return "<none>";
    return std::string(reinterpret_cast<const char*>(s->data.data()) + 2, s->word());
}

TEST_F(CoreAttach, DialogsAreNamedByApplicationAndTitle) {
    start();
    DialogRun first, second;
    prepare(first);
    prepare(second, OFN_HIDEREADONLY, "Insert Picture");
    for (DialogRun* run : {&first, &second}) {
        HWND dialog = open(*run);
        ASSERT_TRUE(dialog);
        EXPECT_NE(context_of(dialog), 0);
        cancel(dialog);
        ASSERT_TRUE(run->result.has_value());
    }
    auto names = record_names();
    EXPECT_TRUE(has_record(names, "APP.EDITOR"));
    EXPECT_TRUE(has_record(names, "PROF.EDITOR.Open.Main"));
    EXPECT_TRUE(has_record(names, "PROF.EDITOR.Insert Picture.Main"));
    auto app = read_record("APP.EDITOR");
    ASSERT_TRUE(app);
    EXPECT_EQ(text_of(*app, 204), "Main");
    EXPECT_EQ(list_of(*app, 207), std::vector<std::string>{"Main"});
    EXPECT_EQ(list_of(*app, 107), (std::vector<std::string>{"Open", "Insert Picture"}));
    auto system = read_record("System Config");
    ASSERT_TRUE(system);
    EXPECT_EQ(list_of(*system, 124), std::vector<std::string>{"EDITOR\tLetter Writer"});
    EXPECT_EQ(list_of(*system, 203), std::vector<std::string>{"Letter Writer"});
    auto profile = read_record("PROF.EDITOR.Open.Main");
    ASSERT_TRUE(profile);
    EXPECT_EQ(text_of(*profile, 203), "Letter Writer") << "the file list is named after the application";
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreAttach, OneProfileServesEveryDialogWithKey1043) {
    start(configured_editor({{"APP.EDITOR", RecordBuilder().flag(1043, 1).bytes()}}));
    DialogRun run;
    prepare(run, OFN_HIDEREADONLY, "Insert Picture");
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    cancel(dialog);
    auto names = record_names();
    EXPECT_TRUE(has_record(names, "PROF.EDITOR.Main"));
    EXPECT_FALSE(has_record(names, "PROF.EDITOR.Insert Picture.Main"));
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreAttach, ADialogWithoutOwnerIsNamedAfterItsApplication) {
    start();
    app_->run([&] { SetWindowText(app_->window(), ""); });
    DialogRun owned, unowned;
    prepare(owned);
    prepare(unowned, OFN_HIDEREADONLY, "Import");
    unowned.ofn.hwndOwner = 0;
    for (DialogRun* run : {&owned, &unowned}) {
        HWND dialog = open(*run);
        ASSERT_TRUE(dialog);
        cancel(dialog);
    }
    auto names = record_names();
    EXPECT_TRUE(has_record(names, "PROF.EDITOR.Import.Main")) << "not COMMDLG";
    EXPECT_FALSE(has_record(names, "APP.COMMDLG"));
    auto system = read_record("System Config");
    ASSERT_TRUE(system);
    EXPECT_EQ(list_of(*system, 124), std::vector<std::string>{"EDITOR\tUnknown Application Name"})
        << "a main window without title gives the application's list its name";
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

TEST_F(CoreAttachRestore, APatternTypedWithOkOpensTheNextDialogThereWithItsFileType) {
    write_host_file("C:\\DOCS\\LETTER.TXT", "dear");
    write_host_file("C:\\DOCS\\NOTES.DOC", "notes");
    start();
    DialogRun first;
    prepare(first);
    first.ofn.lpstrInitialDir = "C:\\DOCS";
    HWND dialog = open(first);
    ASSERT_TRUE(dialog);
    choose_combo_item(GetDlgItem(dialog, 1136), "All Files (*.*)");
    type_into_name(dialog, "*.TXT");
    ok(dialog);
    EXPECT_FALSE(first.result.has_value()) << "a pattern lists files, the dialog stays";
    cancel(dialog);
    ASSERT_TRUE(first.result.has_value());
    expect_own_structure(first);
    auto profile = read_record("PROF.EDITOR.Open.Main");
    ASSERT_TRUE(profile);
    EXPECT_EQ(text_of(*profile, 132), "*.TXT");
    EXPECT_EQ(text_of(*profile, 128), "C:\\DOCS");

    DialogRun second;
    prepare(second);
    dialog = open(second);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1088)), "c:\\docs");
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1152)), "*.TXT");
    EXPECT_EQ(list_items(GetDlgItem(dialog, 1120)), std::vector<std::string>{"letter.txt"});
    EXPECT_EQ(combo_selection(GetDlgItem(dialog, 1136)), 1) << "the file type last chosen";
    EXPECT_EQ(second.ofn.lpstrFile, second.given.lpstrFile) << "given back right after the dialog's start";
    click_list_item(GetDlgItem(dialog, 1120), 0);
    ok(dialog);
    ASSERT_TRUE(second.result.has_value());
    EXPECT_TRUE(*second.result);
    EXPECT_STREQ(second.file, "C:\\DOCS\\LETTER.TXT");
    EXPECT_EQ(second.ofn.nFilterIndex, 2u);
    expect_own_structure(second);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

// A dialog seen the first time has no list positions of its own yet: the
// directory list keeps the common dialog's highlight on the current
// directory, and the positions at its end are those the next dialog
// restores.
TEST_F(CoreAttachRestore, ADialogSeenTheFirstTimeHighlightsTheCurrentDirectory) {
    std::filesystem::create_directories(host("C:\\DOCS\\NOTES"));
    start();
    DialogRun run;
    prepare(run);
    run.ofn.lpstrInitialDir = "C:\\DOCS";
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    HWND dirs = GetDlgItem(dialog, 1121);
    EXPECT_EQ(SendMessage(dirs, LB_GETCURSEL, 0, 0), 1) << "docs, not c:\\";
    SendMessage(dirs, LB_SETCURSEL, 2, 0);
    cancel(dialog);

    DialogRun again;
    prepare(again);
    again.ofn.lpstrInitialDir = "C:\\DOCS";
    dialog = open(again);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, 1121), LB_GETCURSEL, 0, 0), 2) << "the position saved at the end";
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

// Without a hook of its own the application's dialog starts as it would
// without Vantrel: the focus in the file-name field, its name selected,
// so that what the user types replaces it.
TEST_F(CoreAttachRestore, TheNameGivenIsSelectedSoThatTypingReplacesIt) {
    start();
    DialogRun run;
    prepare(run);
    lstrcpy(run.file, "README.TXT");
    HWND dialog = open(run, true);
    ASSERT_TRUE(dialog);
    HWND name = GetDlgItem(dialog, 1152);
    EXPECT_EQ(GetFocus(), name);
    EXPECT_EQ(SendMessage(name, EM_GETSEL, 0, 0), MAKELONG(0, 10));
    type_text("COPY.TXT");
    EXPECT_EQ(window_text(name), "COPY.TXT");
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
