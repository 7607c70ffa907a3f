// History lists as a person meets them: the files chosen in File Open and
// Save As recorded in the dialog's named list, lists shared between
// applications, permanent lists, and deleting lists and profiles from the
// launcher's task.
#include <algorithm>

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
