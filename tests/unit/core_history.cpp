// History lists: the adding rule against a plain model of a list of texts,
// and the files a list shows for its pattern entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/history.h"
#include "platform/host_probe.h"
#include "support/strlist.h"
#include "support_fixture.h"

namespace {

using Texts = std::vector<std::string>;
using vtl::core::add_entry;
using vtl::core::kNoLimit;

std::string lower(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

// What the rule does, written plainly: lower-case copies, newest first,
// an equal entry (case aside) moved only with toTop, never more than the
// limit after an insertion.
void model_add(Texts& list, const std::string& text, unsigned most, bool toTop) {
    std::string t = lower(text);
    auto equal = [&](const std::string& e) { return lower(e) == t; };
    if (std::any_of(list.begin(), list.end(), equal)) {
        if (!toTop) return;
        list.erase(std::remove_if(list.begin(), list.end(), equal), list.end());
    } else if (most != kNoLimit && list.size() >= most) {
        list.resize(most - 1);
    }
    list.insert(list.begin(), t);
}

class CoreHistory : public vtl::test::SupportTest {
protected:
    void TearDown() override {
        for (HANDLE h : lists_) MSTR_DESTROY(h);
        SupportTest::TearDown();
    }
    HANDLE make(const Texts& texts = {}) {
        HANDLE h = MSTR_CREATE(nullptr);
        for (const auto& t : texts) MSTR_ADD(h, t.c_str());
        lists_.push_back(h);
        return h;
    }
    static Texts texts(HANDLE h) {
        Texts out;
        for (LPSTR item = MSTR_FIRST(h); item; item = MSTR_NEXT(item)) out.push_back(item);
        return out;
    }
    std::vector<HANDLE> lists_;
};

TEST_F(CoreHistory, TheAddingRuleKeepsToTheModel) {
    struct Case {
        const char* what;
        Texts start;
        const char* text;
        unsigned most;
        bool toTop;
    };
    const Texts twenty = [] {
        Texts t;
        for (int i = 0; i < 20; ++i) t.push_back("c:\\docs\\f" + std::to_string(i) + ".txt");
        return t;
    }();
    const Case cases[] = {
        {"new entry on an empty list", {}, "C:\\DOCS\\A.TXT", 20, true},
        {"limit 1 keeps only the newest", {"c:\\old.txt"}, "C:\\NEW.TXT", 1, true},
        {"at the limit of 20 the oldest goes", twenty, "C:\\DOCS\\NEW.TXT", 20, true},
        {"above the limit (an older, larger list) it shrinks to the limit", twenty, "C:\\X.TXT", 5, false},
        {"no limit grows", twenty, "C:\\X.TXT", kNoLimit, true},
        {"limit 1024 does not cut 20", twenty, "C:\\X.TXT", 1024, true},
        {"a listed entry moves to the top with toTop", twenty, "c:\\docs\\f7.txt", 20, true},
        {"a listed entry stays where it is without toTop", twenty, "c:\\docs\\f7.txt", 20, false},
        {"an equal entry in other letters counts as listed", {"c:\\a.txt", "C:\\DOCS\\B.TXT"}, "c:\\docs\\b.txt", 20, false},
        {"every equal entry goes when moved", {"c:\\a.txt", "C:\\A.TXT", "c:\\b.txt"}, "c:\\A.txt", 20, true},
        {"pattern and separator entries are entries like others",
         {"$(c:\\docs\\*.txt)", "-", "c:\\a.txt"}, "$(C:\\DOCS\\*.TXT)", 3, true},
        {"a separator added at the limit", {"$(c:\\docs\\*.txt)", "-", "c:\\a.txt"}, "-", 3, false},
        {"a new pattern at the limit drops the last", {"$(c:\\docs\\*.txt)", "-", "c:\\a.txt"}, "$(D:\\*.*)", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HANDLE h = make(c.start);
        Texts expected = c.start;
        model_add(expected, c.text, c.most, c.toTop);
        add_entry(h, c.text, static_cast<WORD>(c.most), c.toTop);
        EXPECT_EQ(texts(h), expected);
    }
}

TEST_F(CoreHistory, ManyAdditionsInAnyCaseStayWithinEveryLimit) {
    std::mt19937 random(17);
    for (unsigned most : {1u, 20u, 1024u, static_cast<unsigned>(kNoLimit)}) {
        SCOPED_TRACE(most);
        HANDLE h = make();
        Texts model;
        for (int i = 0; i < 3000; ++i) {
            std::string text = "C:\\Dir\\File" + std::to_string(random() % 1500) + ".Txt";
            if (random() % 2) text = lower(text);
            bool toTop = random() % 2;
            model_add(model, text, most, toTop);
            add_entry(h, text.c_str(), static_cast<WORD>(most), toTop);
        }
        EXPECT_EQ(texts(h), model);
        if (most != kNoLimit) {
            EXPECT_LE(model.size(), most);
        }
    }
}

class CoreDisplayedFiles : public vtl::test::SupportTest {
protected:
    void SetUp() override {
        SupportTest::SetUp();
        make_list();
    }
    void TearDown() override {
        MSTR_DESTROY(list_.lists.files);
        SupportTest::TearDown();
    }
    // A list object as the core makes it, without a record behind it.
    void make_list() {
        list_ = {};
        list_.lists.files = MSTR_CREATE(nullptr);
    }
    void write(const std::string& relative) { std::ofstream(host_path(relative)) << "x"; }
    Texts shown(const Texts& entries) {
        MSTR_CLEAR(list_.lists.files);
        for (const auto& e : entries) MSTR_ADD(list_.lists.files, e.c_str());
        HANDLE h = vtl::core::displayed_files(&list_);
        Texts out;
        for (LPSTR item = MSTR_FIRST(h); item; item = MSTR_NEXT(item)) out.push_back(item);
        MSTR_DESTROY(h);
        std::sort(out.begin(), out.end());
        return out;
    }
    vtl::core::FILELIST list_{};
};

TEST_F(CoreDisplayedFiles, APatternEntryShowsTheFilesItMatchesAtTheTimeOfTheCall) {
    std::filesystem::create_directories(host_path("DOCS/SUB"));
    write("DOCS/A.TXT");
    write("DOCS/NOTES.DOC");
    write("DOCS/SUB/DEEP.TXT");
    EXPECT_EQ(shown({"$(c:\\docs\\*.txt)", "c:\\other.doc"}), (Texts{"c:\\docs\\A.TXT", "c:\\other.doc"}));
    write("DOCS/B.TXT");
    EXPECT_EQ(shown({"$(c:\\docs\\*.txt)"}), (Texts{"c:\\docs\\A.TXT", "c:\\docs\\B.TXT"}))
        << "a file made just before is there";
}

TEST_F(CoreDisplayedFiles, EntriesThatAreNoPatternsAreShownAsStored) {
    const Texts odd = {"$(", "$()", "$", "$(c:\\docs\\*.txt", "$)", "(c:\\*.*)", ""};
    Texts expected = odd;
    expected.erase(std::find(expected.begin(), expected.end(), "$()"));  // an empty pattern matches nothing
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown(odd), expected);
}

TEST_F(CoreDisplayedFiles, AGoneDirectoryOrADriveNotReadyGivesNothingAndNoMessage) {
    MSTR_DESTROY(list_.lists.files);
    vtl::support::library_stop();
    shut_down();
    boot([&](vtl::host::MachineConfig& config) {
        config.drives.push_back({'E', (c_drive() / "no-such-disk").string(), vtl::host::DriveType::Removable});
    });
    vtl::support::library_start(0);
    make_list();
    std::vector<char> reported;
    vtl::host::set_critical_error_reporter([&](char d) { reported.push_back(d); });
    EXPECT_EQ(shown({"$(c:\\gone\\*.txt)", "$(e:\\*.txt)"}), Texts{});
    EXPECT_TRUE(reported.empty());
    vtl::host::set_critical_error_reporter(nullptr);
}

}  // namespace
