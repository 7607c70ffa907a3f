// History lists as a person meets them: the files chosen in File Open and
// Save As recorded in the dialog's named list, lists shared between
// applications, permanent lists, and deleting lists and profiles from the
// launcher's task.
#include <algorithm>
#include <filesystem>

#include "core/vtllib.h"
#include "scenario/core_dialog_fixture.h"

namespace vtl::test {
namespace {

using Texts = std::vector<std::string>;

constexpr char kList[] = "DB.Letter Writer";

class CoreHistory : public CoreDialogTest {
protected:
    // Opens the dialog (Save As with save) in C:\DOCS, chooses name with OK.
    void choose(const std::string& name, DWORD flags = OFN_HIDEREADONLY, bool save = false, TaskAgent* in = nullptr) {
        DialogRun run;
        prepare(run, flags);
        if (in) run.ofn.hwndOwner = in->window();
        run.ofn.lpstrFilter = "All Files (*.*)\0*.*\0";
        run.ofn.lpstrInitialDir = "C:\\DOCS";
        HWND dialog = open(run, save, in);
        ASSERT_TRUE(dialog);
        type_into_name(dialog, name);
        ok(dialog);
        ASSERT_TRUE(run.result.has_value()) << name;
        EXPECT_TRUE(*run.result) << name;
    }
    Texts files(const std::string& record = kList) const {
        auto r = read_record(record);
        return r ? r->items(1120) : Texts{"<no record>"};
    }
    Texts directories(const std::string& record = kList) const {
        auto r = read_record(record);
        return r ? r->items(1013) : Texts{"<no record>"};
    }
    void docs(std::initializer_list<const char*> names) {
        for (const char* n : names) write_host_file(std::string("C:\\DOCS\\") + n, "x");
    }
    bool has_record(const std::string& name) const {
        auto names = record_names();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // A call in the launcher's task that may ask; its result once it
    // returned.
    template <typename F>
    std::optional<BOOL> in_launcher(F call, std::initializer_list<const char*> answers = {}) {
        std::optional<BOOL> result;
        launcher_->post([&] { result = call(); });
        for (const char* answer : answers) {
            auto box = current_message_box();
            if (!box) break;
            asked_.push_back(box->text);
            answer_message_box(answer);
        }
        host::run_until_idle();
        return result;
    }
    Texts asked_;
};

TEST_F(CoreHistory, TheChosenFileAndItsDirectoryGoOnTopInLowerCaseAndShiftRecordsNothing) {
    docs({"LETTER.TXT", "PLAN.TXT"});
    write_host_file("C:\\WORK\\BUDGET.TXT", "x");
    // Text files open with the editor, as on the default machine: a new
    // MEMO.TXT saved under "All Files" is not asked about.
    write_host_file("C:\\WINDOWS\\WIN.INI", "[windows]\r\n\r\n[Extensions]\r\ntxt=editor.exe ^.txt\r\n");
    write_host_file("C:\\WINDOWS\\EDITOR.EXE", "");
    start();
    choose("letter.txt");
    EXPECT_EQ(files(), Texts{"c:\\docs\\letter.txt"});
    EXPECT_EQ(directories(), Texts{"c:\\docs"});
    choose("C:\\WORK\\MEMO.TXT", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, true);
    choose("plan.txt");
    EXPECT_EQ(files(), (Texts{"c:\\docs\\plan.txt", "c:\\work\\memo.txt", "c:\\docs\\letter.txt"}));
    EXPECT_EQ(directories(), (Texts{"c:\\docs", "c:\\work"}));
    choose("LETTER.TXT");
    EXPECT_EQ(files().front(), "c:\\docs\\letter.txt") << "a listed file moves to the top";
    {
        KeysHeld shift({VK_SHIFT});
        choose("plan.txt");
    }
    EXPECT_EQ(files(), (Texts{"c:\\docs\\letter.txt", "c:\\docs\\plan.txt", "c:\\work\\memo.txt"}));
    // The stored form, byte for byte (the store rounds the block up).
    const auto want = RecordBuilder()
                          .list(1120, {"c:\\docs\\letter.txt", "c:\\docs\\plan.txt", "c:\\work\\memo.txt"})
                          .list(1013, {"c:\\docs", "c:\\work"})
                          .bytes();
    auto got = record_bytes(kList);
    ASSERT_GE(got.size(), want.size());
    got.resize(want.size());
    EXPECT_EQ(got, want);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreHistory, AtTheLimitTheOldestGoesAndWithoutKey101AListedFileKeepsItsPlace) {
    Texts twenty;
    for (int i = 19; i >= 0; --i) twenty.push_back("c:\\docs\\f" + std::to_string(i) + ".txt");
    docs({"NEW.TXT", "F5.TXT"});
    start(configured_editor({{kList, RecordBuilder().list(1120, twenty).list(1013, {"c:\\docs"}).bytes()},
                             {"PROF.EDITOR.Open.Main", RecordBuilder().flag(101, 0).bytes()}}));
    choose("new.txt");
    Texts expected = twenty;
    expected.pop_back();
    expected.insert(expected.begin(), "c:\\docs\\new.txt");
    EXPECT_EQ(files(), expected);
    choose("f5.txt");
    EXPECT_EQ(files(), expected) << "key 101 off: the order stays";
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreHistory, ThreeFilesOfAMultipleSelectionGiveTheirDirectoryAndTheLastOnTop) {
    docs({"A.TXT", "B.TXT", "C.TXT"});
    start();
    choose("a.txt b.txt c.txt", OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT);
    EXPECT_EQ(files(), (Texts{"c:\\docs\\c.txt", "c:\\docs\\b.txt", "c:\\docs\\a.txt"}));
    EXPECT_EQ(directories(), Texts{"c:\\docs"});
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

TEST_F(CoreHistory, APermanentListKeepsItsFilesOutAndAGoneOneIsDroppedFromKey123) {
    docs({"LETTER.TXT", "PLAN.TXT"});
    start({{"System Config",
            RecordBuilder().list(124, {"EDITOR\tLetter Writer"}).list(203, {"Letter Writer", "Archive"}).bytes()},
           {"PROF.EDITOR.Open.Main", RecordBuilder().list(123, {"Gone", "Archive"}).bytes()},
           {"DB.Archive", RecordBuilder().list(1120, {"C:\\DOCS\\LETTER.TXT"}).list(1013, {}).bytes()}});
    choose("letter.txt");
    EXPECT_EQ(files(), Texts{}) << "the permanent list holds it";
    EXPECT_EQ(directories(), Texts{"c:\\docs"});
    choose("plan.txt");
    EXPECT_EQ(files(), Texts{"c:\\docs\\plan.txt"});
    auto profile = read_record("PROF.EDITOR.Open.Main");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->items(123), Texts{"Archive"});
    EXPECT_EQ(files("DB.Archive"), Texts{"C:\\DOCS\\LETTER.TXT"}) << "a permanent list is only read";
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreHistory, TwoApplicationsSharingAListSeeEachOthersFilesAfterEvent0) {
    docs({"LETTER.TXT", "PLAN.TXT"});
    start({{"System Config", RecordBuilder()
                                 .list(124, {"EDITOR\tLetter Writer", "REPORTS\tReport Maker"})
                                 .list(203, {"Letter Writer", "Report Maker", "Shared"})
                                 .bytes()},
           {"PROF.EDITOR.Open.Main", RecordBuilder().text(203, "Shared").bytes()},
           {"PROF.REPORTS.Open.Main", RecordBuilder().text(203, "Shared").bytes()}});
    TaskAgent reports("C:\\APPS\\REPORTS.EXE");
    reports.run([&] { SetWindowText(reports.window(), "Report Maker"); });
    DialogRun other;
    prepare(other);
    other.ofn.hwndOwner = reports.window();
    other.ofn.lpstrInitialDir = "C:\\DOCS";
    HWND second = open(other, false, &reports);
    ASSERT_TRUE(second);
    choose("letter.txt");
    host::advance_clock(20);
    host::run_until_idle();
    // The other dialog read the list again: what it records now keeps the
    // file the first one recorded.
    type_into_name(second, "plan.txt");
    ok(second);
    ASSERT_TRUE(other.result.has_value());
    EXPECT_EQ(files("DB.Shared"), (Texts{"c:\\docs\\plan.txt", "c:\\docs\\letter.txt"}));
    EXPECT_EQ(uninit(), 1);
}

class CoreHistoryLists : public CoreHistory {
protected:
    void start_with_lists() {
        std::vector<std::uint8_t> some = RecordBuilder().list(1120, {"c:\\a.txt"}).list(1013, {"c:\\"}).bytes();
        start({{"System Config", RecordBuilder()
                                     .list(124, {"EDITOR\tLetter Writer"})
                                     .list(203, {"Letter Writer", "Spare", "Floating"})
                                     .bytes()},
               {"APP.EDITOR", RecordBuilder().text(204, "Main").list(207, {"Main"}).list(107, {"Open"}).bytes()},
               {"PROF.EDITOR.Open.Main",
                RecordBuilder().text(203, "Letter Writer").list(100, {"Floating\t10 10 200 100"}).bytes()},
               {"DB.Letter Writer", some},
               {"DB.Spare", some},
               {"DB.Floating", some}});
    }
    std::optional<BOOL> delete_list(const char* name, WORD ask, std::initializer_list<const char*> answers) {
        auto del = core<decltype(&HIST_DELETELIST)>("HIST_DELETELIST");
        return in_launcher([&] { return del(name, ask); }, answers);
    }
    Texts registry() const {
        auto r = read_record("System Config");
        return r ? r->items(203) : Texts{};
    }
};

TEST_F(CoreHistoryLists, AListInUseIsDeletedOnlyWhenTheUserSaysYesToTheQuestionNamingItsApplication) {
    start_with_lists();
    EXPECT_EQ(delete_list("letter writer", 0, {"No"}), 0);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], "List 'letter writer' is being used by the following application(s)...\nLetter Writer\n"
                         "\nDo you still want to delete this list?");
    EXPECT_EQ(delete_list("Floating", 0, {"Cancel"}), 0) << "used only as a floater";
    EXPECT_NE(asked_.back().find("Letter Writer\n"), std::string::npos);
    EXPECT_TRUE(has_record("DB.Letter Writer"));
    EXPECT_TRUE(has_record("DB.Floating"));
    EXPECT_EQ(delete_list("Letter Writer", 0, {"Yes"}), 1);
    EXPECT_FALSE(has_record("DB.Letter Writer"));
    EXPECT_EQ(registry(), (Texts{"Spare", "Floating"}));
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreHistoryLists, AnUnusedListIsAskedForWithAskAndGoesWithItsRegistryEntry) {
    start_with_lists();
    EXPECT_EQ(delete_list("Spare", 1, {"No"}), 0);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], "Do you want to delete the list 'Spare'?");
    EXPECT_TRUE(has_record("DB.Spare"));
    EXPECT_EQ(delete_list("SPARE", 1, {"Yes"}), 1);
    EXPECT_FALSE(has_record("DB.Spare"));
    EXPECT_EQ(registry(), (Texts{"Letter Writer", "Floating"}));
    auto users = core<decltype(&HIST_GETUSERS)>("HIST_GETUSERS");
    EXPECT_EQ(*in_launcher([&] { return static_cast<BOOL>(users("Spare")); }), 0) << "no one uses it";
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreHistoryLists, ADeletedListIsReadAgainByTheOpenDialogAndItsNextRecordingRegistersItAgain) {
    start_with_lists();
    docs({"LETTER.TXT"});
    DialogRun run;
    prepare(run);
    run.ofn.lpstrInitialDir = "C:\\DOCS";
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(delete_list("Letter Writer", 0, {"Yes"}), 1);
    EXPECT_FALSE(has_record("DB.Letter Writer"));
    host::advance_clock(20);
    host::run_until_idle();
    type_into_name(dialog, "letter.txt");
    ok(dialog);
    ASSERT_TRUE(run.result.has_value());
    // The dialog read the deleted list (nothing) before recording: the old
    // entry c:\a.txt does not come back, and the list its profile still
    // names is registered again instead of being left for the next start
    // to delete.
    EXPECT_EQ(files(), Texts{"c:\\docs\\letter.txt"});
    EXPECT_EQ(registry(), (Texts{"Spare", "Floating", "Letter Writer"}));
    EXPECT_EQ(uninit(), 1);
}

// A dialog whose profile names a list not yet registered, with this many
// lists registered already: the registry holds 400.
class CoreHistoryRegistryLimit : public CoreHistoryLists, public ::testing::WithParamInterface<int> {};

TEST_P(CoreHistoryRegistryLimit, TheFourHundredthListIsCreatedAndTheNextIsRefusedWithTheDialogRecordingNothing) {
    const int registered = GetParam();
    Texts names;
    for (int i = 0; i < registered; ++i) names.push_back("List " + std::to_string(i));
    start({{"System Config", RecordBuilder().list(124, {"EDITOR\tLetter Writer"}).list(203, names).bytes()},
           {"PROF.EDITOR.Open.Main", RecordBuilder().text(203, "New List").bytes()}});
    docs({"LETTER.TXT"});
    DialogRun run;
    prepare(run);
    run.ofn.lpstrInitialDir = "C:\\DOCS";
    app_->post([&] { run.result = GetOpenFileName(&run.ofn); });
    if (registered == 400) {
        auto box = current_message_box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, "The list cannot be created: Vantrel already keeps 400 lists. "
                             "Delete a list you no longer use, then try again.");
        answer_message_box("OK");
    }
    HWND dialog = dialog_of(*app_);
    ASSERT_TRUE(dialog);
    type_into_name(dialog, "letter.txt");
    ok(dialog);
    ASSERT_TRUE(run.result.has_value());
    EXPECT_TRUE(*run.result) << "the dialog works either way";
    Texts now = registry();
    EXPECT_EQ(now.size(), 400u);
    EXPECT_EQ(now.back() == "New List", registered == 399);
    EXPECT_EQ(has_record("DB.New List"), registered == 399) << "nothing written under a name the next start would delete";
    EXPECT_EQ(uninit(), 1);
}

INSTANTIATE_TEST_SUITE_P(Registered, CoreHistoryRegistryLimit, ::testing::Values(399, 400));

TEST_F(CoreHistory, ProfilesAndApplicationsAreRemovedInBothFormsAndNothingElse) {
    auto some = RecordBuilder().flag(4045, 0).bytes();
    start({{"System Config", RecordBuilder()
                                 .list(124, {"EDITOR\tLetter Writer", "OTHER\tOther"})
                                 .list(203, {"Letter Writer", "Other"})
                                 .bytes()},
           {"APP.EDITOR", RecordBuilder().text(204, "Main").flag(1043, 1).list(207, {"Main", "Work"})
                              .list(107, {"Open", "Save As"}).bytes()},
           {"APP.OTHER", RecordBuilder().text(204, "Work").list(207, {"Work"}).list(107, {"Open"}).bytes()},
           {"PROF.EDITOR.Open.Work", some},
           {"PROF.EDITOR.Save As.Work", some},
           {"PROF.EDITOR.Work", some},
           {"PROF.EDITOR.Open.Main", some},
           {"PROF.EDITOR.Main", some},
           {"PROF.OTHER.Open.Work", some}});
    auto remove_profile = core<decltype(&CONFIG_REMOVEPROFILE)>("CONFIG_REMOVEPROFILE");
    EXPECT_EQ(in_launcher([&] { return remove_profile("editor", "WORK"); }), 1);
    auto names = record_names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Texts{"APP.EDITOR", "APP.OTHER", "PROF.EDITOR.Main", "PROF.EDITOR.Open.Main",
                            "PROF.OTHER.Open.Work", "System Config"}));
    auto remove_application = core<decltype(&CONFIG_REMOVEAPPLICATION)>("CONFIG_REMOVEAPPLICATION");
    EXPECT_EQ(in_launcher([&] { return remove_application("EDITOR"); }), 1);
    names = record_names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Texts{"APP.OTHER", "PROF.OTHER.Open.Work", "System Config"}));
    auto system = read_record("System Config");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->items(124), Texts{"OTHER\tOther"});
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreHistory, AFullListIsWrittenSurvivesCompactionAndARebootAndReadsBackWhole) {
    auto long_entry = [](const char* kind, int i) {
        std::string s = std::string("c:\\") + kind + std::to_string(i) + "\\";
        return s + std::string(260 - s.size(), 'x');
    };
    Texts full, dirs;
    for (int i = 0; i < 1024; ++i) full.push_back(long_entry("f", i)), dirs.push_back(long_entry("d", i));
    docs({"NEW.TXT"});
    start(configured_editor({{kList, RecordBuilder().list(1120, full).list(1013, dirs).bytes()},
                             {"PROF.EDITOR.Open.Main", RecordBuilder().number(1247, 1024).number(1248, 1024).bytes()}}));
    choose("new.txt");
    EXPECT_EQ(uninit(), 1);
    // The list was written anew beside the old one; closing compacted the
    // files down to one copy.
    EXPECT_LT(std::filesystem::file_size(host("C:\\VTLDATA\\VTLDB.DB")), 800000u);
    reboot();
    Texts files_now = files(), dirs_now = directories();
    ASSERT_EQ(files_now.size(), 1024u);
    ASSERT_EQ(dirs_now.size(), 1024u);
    EXPECT_EQ(files_now.front(), "c:\\docs\\new.txt");
    EXPECT_TRUE(std::equal(full.begin(), full.end() - 1, files_now.begin() + 1));
    EXPECT_EQ(dirs_now.front(), "c:\\docs");
    EXPECT_TRUE(std::equal(dirs.begin(), dirs.end() - 1, dirs_now.begin() + 1));
}

}  // namespace
}  // namespace vtl::test
