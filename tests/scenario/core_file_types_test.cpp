// File types in an attached dialog: the extension a typed name gets at OK,
// the prompt for a type, the configured types in place of the
// application's filter, and the pick list of common types.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/vtllib.h"
#include "scenario/core_dialog_fixture.h"
#include "support/strlist.h"

namespace vtl::test {
namespace {

std::string lower_text(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

constexpr const char* kTextFilter = "Text (*.txt)\0*.txt\0All Files (*.*)\0*.*\0";

class CoreFileTypes : public CoreDialogTest {
protected:
    void start_in_docs(std::map<std::string, std::vector<std::uint8_t>> records = {}) {
        write_host_file("C:\\DOCS\\OLD.TXT", "old");
        std::filesystem::create_directories(host("C:\\DOCS\\LETTERS"));
        start(records.empty() ? records : configured_editor(records));
    }
    // Save As in C:\DOCS with the filter (and default extension) given.
    HWND save_as(DialogRun& run, LPCSTR filter = kTextFilter, LPCSTR defaultExtension = nullptr) {
        prepare(run, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
        run.ofn.lpstrFilter = filter;
        run.ofn.lpstrDefExt = defaultExtension;
        run.ofn.lpstrInitialDir = "C:\\DOCS";
        return open(run, true);
    }
    // Types the name into a Save As dialog and presses OK; the file saved,
    // or "" when the dialog did not end.
    std::string save(const std::string& name, LPCSTR filter = kTextFilter, LPCSTR defaultExtension = nullptr) {
        DialogRun run;
        HWND dialog = save_as(run, filter, defaultExtension);
        if (!dialog) return "no dialog";
        type_into_name(dialog, name);
        ok(dialog);
        if (!run.result.has_value()) {
            std::string said;
            if (auto box = current_message_box()) {
                said = box->text;
                answer_message_box(IDOK);
            }
            cancel(dialog);
            return "not saved: " + said;
        }
        return run.file;
    }
    HWND prompt() const { return find_top_window("#32770", "File Type"); }
    std::string descriptions() {
        host::advance_clock(1000);
        host::run_until_idle();
        std::ifstream in(host("C:\\DOCS\\DESCRIPT.ION"), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(CoreFileTypes, ANameWithoutExtensionGetsThatOfTheCurrentTypeAndKeepsItsLongName) {
    start_in_docs();
    EXPECT_EQ(save("notes"), "C:\\DOCS\\NOTES.TXT");
    std::string saved = save("Report for May");
    EXPECT_EQ(saved.substr(0, 8), "C:\\DOCS\\");
    EXPECT_EQ(saved.substr(saved.size() - 4), ".TXT") << saved;
    std::string shortName = saved.substr(8);
    EXPECT_NE(descriptions().find(shortName + " Report for May.txt\r\n"), std::string::npos) << descriptions();
    EXPECT_EQ(prompt(), 0);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreFileTypes, SeveralPatternsLeaveTheNameUnlessTheApplicationGivesADefault) {
    start_in_docs();
    const char* several = "Documents (*.doc;*.txt)\0*.doc;*.txt\0";
    EXPECT_EQ(save("notes", several), "C:\\DOCS\\NOTES");
    const char* all = "All Files (*.*)\0*.*\0";
    EXPECT_EQ(save("notes", all, "wri"), "C:\\DOCS\\NOTES.WRI");
    EXPECT_EQ(uninit(), 1);
}

// What names something already, or asks for no extension, gets none.
TEST_F(CoreFileTypes, DirectoriesExistingFilesAndNamesEndingInADotGetNoExtension) {
    start_in_docs();
    DialogRun existing;
    HWND dialog = save_as(existing, "Letters (*.ltr)\0*.ltr\0");
    ASSERT_TRUE(dialog);
    type_into_name(dialog, "old.txt");
    ok(dialog);
    ASSERT_TRUE(current_message_box()) << "the overwrite question of the existing file";
    answer_message_box(IDYES);
    ASSERT_TRUE(existing.result.has_value());
    EXPECT_STREQ(existing.file, "C:\\DOCS\\OLD.TXT");
    EXPECT_EQ(save("notes."), "C:\\DOCS\\NOTES") << "the dialog reads the dot as no extension";
    DialogRun run;
    dialog = save_as(run);
    ASSERT_TRUE(dialog);
    for (const char* directory : {"letters", "c:"}) {
        type_into_name(dialog, directory);
        ok(dialog);
        EXPECT_FALSE(run.result.has_value()) << directory << ": the dialog changes directory";
        ASSERT_FALSE(current_message_box()) << directory;
    }
    EXPECT_EQ(lower_text(window_text(GetDlgItem(dialog, 1088))), "c:\\docs\\letters");
    cancel(dialog);
    EXPECT_FALSE(std::filesystem::exists(host("C:\\DOCS\\LETTERS.TXT")));
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreFileTypes, AnUnknownExtensionIsAskedAbout) {
    start_in_docs();
    // "<use as shown>" keeps the name.
    DialogRun run;
    HWND dialog = save_as(run, "Text (*.txt)\0*.txt\0Docs (*.doc;*.*)\0*.doc;*.*\0", "WRI");
    ASSERT_TRUE(dialog);
    type_into_name(dialog, "notes.qqq");
    ok(dialog);
    HWND asked = prompt();
    ASSERT_TRUE(asked);
    EXPECT_EQ(combo_items(GetDlgItem(asked, 8015)), (std::vector<std::string>{"<use as shown>", "txt", "doc", "wri"}));
    EXPECT_EQ(combo_selection(GetDlgItem(asked, 8015)), 0);
    EXPECT_EQ(window_text(GetDlgItem(asked, 8016)), "notes.qqq");
    click(GetDlgItem(asked, IDOK));
    ASSERT_TRUE(run.result.has_value());
    EXPECT_STREQ(run.file, "C:\\DOCS\\NOTES.QQQ");

    // Choosing a type appends it; the field shows what will be saved.
    DialogRun again;
    dialog = save_as(again);
    ASSERT_TRUE(dialog);
    type_into_name(dialog, "minutes.qqq");
    ok(dialog);
    asked = prompt();
    ASSERT_TRUE(asked);
    ASSERT_TRUE(choose_combo_item(GetDlgItem(asked, 8015), "txt"));
    EXPECT_EQ(window_text(GetDlgItem(asked, 8016)), "minutes.qqq.txt");
    click(GetDlgItem(asked, IDOK));
    ASSERT_TRUE(again.result.has_value());
    std::string saved = again.file;
    EXPECT_EQ(saved.substr(saved.size() - 4), ".TXT") << saved;
    EXPECT_NE(descriptions().find(" minutes.qqq.txt\r\n"), std::string::npos) << descriptions();
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreFileTypes, WithoutPromptingAnUnknownExtensionGetsTheCurrentType) {
    start_in_docs({{"PROF.EDITOR.Open.Main", RecordBuilder().flag(155, 0).bytes()}});
    std::string saved = save("notes.qqq");
    EXPECT_EQ(prompt(), 0);
    EXPECT_EQ(saved.substr(saved.size() - 4), ".TXT") << saved;
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreFileTypes, TheApplicationsTypesAreKeptAndTheConfiguredOnesShownInTheirPlace) {
    start_in_docs();
    DialogRun run;
    HWND dialog = save_as(run);
    ASSERT_TRUE(dialog);
    DLGCONTEXT* c = dialog_context(context_of(dialog));
    ASSERT_TRUE(c);
    cancel(dialog);
    auto profile = read_record("PROF.EDITOR.Open.Main");
    ASSERT_TRUE(profile);
    const std::vector<std::string> own{"Text (*.txt)", "All Files (*.*)"};
    EXPECT_EQ(profile->items(4054), own);
    EXPECT_EQ(profile->items(1237), own) << "copied while the user had configured none";

    // Configured types stay; each attach keeps the application's types
    // anew; with 1242 the dialog shows the configured ones.
    write_records({{"PROF.EDITOR.Open.Main", RecordBuilder()
                                                    .list(1237, {"Letters (*.ltr)", "(*.txt)", "Open (*.doc"})
                                                    .list(4054, {"stale (*.x)"})
                                                    .flag(1242, 1)
                                                    .flag(1244, 0)
                                                    .bytes()}});
    DialogRun configured;
    const char* other = "Pictures (*.bmp)\0*.bmp\0";
    dialog = save_as(configured, other);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(combo_items(GetDlgItem(dialog, 1136)), (std::vector<std::string>{"Letters", "*.txt", "Open"}));
    type_into_name(dialog, "note");
    ok(dialog);
    ASSERT_TRUE(configured.result.has_value());
    EXPECT_STREQ(configured.file, "C:\\DOCS\\NOTE.LTR");
    EXPECT_EQ(configured.ofn.lpstrFilter, other) << "the application's own filter pointer";
    expect_own_structure(configured);
    profile = read_record("PROF.EDITOR.Open.Main");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->items(4054), std::vector<std::string>{"Pictures (*.bmp)"});
    EXPECT_EQ(profile->items(1237), (std::vector<std::string>{"Letters (*.ltr)", "(*.txt)", "Open (*.doc"}));
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreFileTypes, ThePickListGivesBackTheTypesChosen) {
    start_in_docs();
    auto ask = core<decltype(&FNASKTYPESPROC)>("FNASKTYPESPROC");
    auto make = module_export<decltype(&MSTR_CREATE)>("VTLLIBS", "MSTR_CREATE");
    auto count = module_export<decltype(&MSTR_GETCOUNT)>("VTLLIBS", "MSTR_GETCOUNT");
    auto item = module_export<decltype(&MSTR_GETINDEX)>("VTLLIBS", "MSTR_GETINDEX");
    HANDLE chosen = 0;
    std::optional<int> result;
    app_->run([&] { chosen = make(nullptr); });
    app_->post([&] {
        result = DialogBoxParam(GetModuleHandle("VTLLIB"), MAKEINTRESOURCE(2059), app_->window(),
                                reinterpret_cast<DLGPROC>(ask), static_cast<LPARAM>(chosen));
    });
    HWND picker = find_top_window("#32770", "Select file types");
    ASSERT_TRUE(picker);
    HWND list = GetDlgItem(picker, 4062);
    EXPECT_EQ(list_items(list).size(), 6u);
    EXPECT_EQ(list_selected_items(list), std::vector<int>{0});
    click_list_item(list, 3);
    click(GetDlgItem(picker, IDOK));
    ASSERT_EQ(result, 1);
    ASSERT_EQ(count(chosen), 2);
    EXPECT_STREQ(item(chosen, 0), "Word documents (*.doc)");
    EXPECT_STREQ(item(chosen, 1), "Text files (*.txt)");

    app_->post([&] {
        result = DialogBoxParam(GetModuleHandle("VTLLIB"), MAKEINTRESOURCE(2059), app_->window(),
                                reinterpret_cast<DLGPROC>(ask), static_cast<LPARAM>(chosen));
    });
    picker = find_top_window("#32770", "Select file types");
    ASSERT_TRUE(picker);
    click(GetDlgItem(picker, IDCANCEL));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(count(chosen), 2) << "nothing added";
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
