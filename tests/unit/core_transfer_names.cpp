// The name arithmetic of rename, copy and move: wildcard merge, the
// destination a typed Name gives, and where a dialog stands after a
// directory was renamed.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "core/transfer_names.h"

namespace {

using namespace vtl::core;

// The part before the dot and the extension merge separately, pattern character by pattern
// character: "?" copies the source's character at that place, "*" copies the rest of the part, and
// a plain character replaces what stood there. In "?x*" the "Q" is copied, "x" takes the place of
// "u" and "*" brings "arterly report". That pattern has no dot, so the source's extension is
// dropped.
TEST(CoreTransferNames, WildcardsTakeTheSourcesCharactersPartByPart) {
    struct Case {
        const char* source;
        const char* pattern;
        const char* merged;
    };
    const Case cases[] = {
        {"Quarterly report.doc", "*.TXT", "Quarterly report.TXT"},
        {"Quarterly report.doc", "?x*", "Qxarterly report"},
        {"Quarterly report.doc", "*.*", "Quarterly report.doc"},
        {"Quarterly report.doc", "*", "Quarterly report"},
        {"Quarterly report.doc", "New.doc", "New.doc"},
        {"Quarterly report.doc", "??.?", "Qu.d"},
        {"AB.C", "????Z.?x?", "ABZ.Cx"},           // "?" past the source's end adds nothing
        {"NOEXT", "*.*", "NOEXT"},                  // an empty extension leaves no dot
        {"a.b.c", "*.x", "a.b.x"},                  // the extension follows the last dot
        {"Report.doc", "*A*.*", "Report.doc"},      // "*" ends the part
        {"", "?.?", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(merge_wildcard_name(c.source, c.pattern), c.merged) << c.source << " " << c.pattern;
}

TEST(CoreTransferNames, ATypedNameIsTakenFromTheSourcesDirectory) {
    // Stands in for the lookup of a drive's current directory. It knows nothing of C, so the
    // "C:rel" row can succeed just because the source's own directory serves for its drive.
    auto current_of = [](char drive) -> std::optional<std::string> {
        if (drive == 'D' || drive == 'd') return std::string("D:\\WORK\\NOW");
        return std::nullopt;
    };
    struct Case {
        const char* name;
        std::optional<std::string> absolute;
    };
    // Names are resolved against C:\DOCS. Surplus ".." steps stop at the root, "/" and doubled
    // separators become one backslash, and a closing backslash is kept, since it marks the name as
    // a directory. For "d:.." the lookup gives D:\WORK\NOW and ".." takes NOW off, which leaves
    // D:\WORK.
    const Case cases[] = {
        {"New.doc", "C:\\DOCS\\New.doc"},
        {"SUB\\New.doc", "C:\\DOCS\\SUB\\New.doc"},
        {"..\\New.doc", "C:\\New.doc"},
        {"..\\..\\..\\New.doc", "C:\\New.doc"},
        {".\\A/B//C", "C:\\DOCS\\A\\B\\C"},
        {"\\TOP\\x", "C:\\TOP\\x"},
        {"C:rel", "C:\\DOCS\\rel"},
        {"D:\\", "D:\\"},
        {"D:\\Target\\", "D:\\Target\\"},
        {"D:rel", "D:\\WORK\\NOW\\rel"},
        {"d:..", "D:\\WORK"},
        {"E:rel", std::nullopt},  // that drive's directory cannot be read
        {"SUB\\", "C:\\DOCS\\SUB\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(absolute_name("C:\\DOCS", c.name, current_of), c.absolute) << c.name;
    // A root already ends in a backslash, so joining a name to it must not add a second one.
    EXPECT_EQ(absolute_name("C:\\", "x", current_of), std::optional<std::string>("C:\\x"));
}

TEST(CoreTransferNames, TheDestinationGoesIntoDirectoriesAndStaysWithinAPath) {
    const std::set<std::string> directories = {"C:\\DOCS\\OLD", "D:\\"};
    auto is_directory = [&](const std::string& path) { return directories.count(path) > 0; };
    struct Case {
        std::string absolute;
        std::optional<std::string> destination;
    };
    // 3 + 250 = 253 characters, which fits by itself. Going into it adds a backslash and the 20
    // characters of the source's name, 274 in all.
    const std::string deep = "C:\\" + std::string(250, 'd');
    // The limit counts the finished path. In the last row the typed path has 250 characters, but
    // "*" turns into the 16 of "Quarterly report" and makes it 265. A closing backslash takes the
    // source's name even where the lookup does not know the directory.
    const Case cases[] = {
        {"C:\\DOCS\\New.doc", "C:\\DOCS\\New.doc"},
        {"C:\\DOCS\\OLD", "C:\\DOCS\\OLD\\Quarterly report.doc"},
        {"D:\\", "D:\\Quarterly report.doc"},
        {"C:\\DOCS\\*.TXT", "C:\\DOCS\\Quarterly report.TXT"},
        {"C:\\DOCS\\SUB\\", "C:\\DOCS\\SUB\\Quarterly report.doc"},
        {deep, std::nullopt},                                  // with "\*.*" it would pass 260
        {"C:\\" + std::string(257, 'x'), "C:\\" + std::string(257, 'x')},  // exactly 260
        {"C:\\" + std::string(245, 'x') + "\\*", std::nullopt},  // the merge makes it too long
    };
    // The long path has to count as a directory here. Otherwise no name would be added to it and
    // its 253 characters would be accepted as they stand.
    auto directory_or_deep = [&](const std::string& path) { return path == deep || is_directory(path); };
    for (const Case& c : cases)
        EXPECT_EQ(destination_long_path(c.absolute, "Quarterly report.doc", directory_or_deep), c.destination)
            << c.absolute;
}

TEST(CoreTransferNames, LongNamesThatCannotBeReadBackAreRefused) {
    // Brackets, "+", "=", ";" and "," are allowed in long names, though the old 8.3 names forbid
    // them.
    for (const char* good : {"Quarterly report.doc", "a", "[x]+=;,.txt", "Résumé.doc"})
        EXPECT_TRUE(is_acceptable_long_name(good)) << good;
    // Refused are the empty name, the drive colon, both wildcards, quotes, angle brackets, the bar
    // and a control character.
    for (const char* bad : {"", "a:b", "a*", "a?", "say \"hi\"", "<a>", "a|b", "tab\there"})
        EXPECT_FALSE(is_acceptable_long_name(bad)) << bad;
}

TEST(CoreTransferNames, ADialogFollowsTheDirectoryItWasInOrAbove) {
    struct Case {
        const char* current;
        const char* renamed;
        const char* after;
    };
    // The old name is not passed in, so the result follows from depth. The last component of the
    // renamed path replaces the one at the same depth in the current path, and what lies below it
    // stays: with C:\A\NEWB, the third part of C:\A\OLDB\X\Y changes and X\Y is kept.
    const Case cases[] = {
        {"C:\\A", "C:\\A\\NEWB", "C:\\A\\NEWB"},          // from the parent: into the renamed directory
        {"C:\\A\\OLDB", "C:\\A\\NEWB", "C:\\A\\NEWB"},    // inside it: the same place under the new name
        {"C:\\A\\OLDB\\X\\Y", "C:\\A\\NEWB", "C:\\A\\NEWB\\X\\Y"},
        {"c:\\a\\oldb", "C:\\A\\NEWB", "C:\\a\\NEWB"},    // components kept as the dialog wrote them
        {"C:\\", "C:\\NEWB", "C:\\NEWB"},
    };
    for (const Case& c : cases) EXPECT_EQ(directory_after_rename(c.current, c.renamed), c.after) << c.current;
}

}  // namespace

#include "core/directory_path.h"

namespace {

TEST(CoreDirectoryWalk, APathIsWalkedComponentByComponent) {
    using vtl::core::plan_directory_walk;
    struct Case {
        const char* path;
        // Upper case whatever was typed, or 0 when the path names no drive.
        char drive;
        bool fromRoot;
        std::vector<std::string> components;
        bool wildcards;
    };
    // A drive without a separator after its colon is relative, so "d:Projects" does not start from
    // the root. Runs of separators and a closing one give no empty components, and two leading
    // backslashes mean the root, not a server name. A component with wildcards is still listed;
    // the flag just reports it.
    const Case cases[] = {
        {"C:\\A\\B\\C", 'C', true, {"A", "B", "C"}, false},
        {"d:Projects/2024\\Drafts\\", 'D', false, {"Projects", "2024", "Drafts"}, false},
        {"\\\\Top\\\\\\Sub", 0, true, {"Top", "Sub"}, false},
        {"Long name here\\x", 0, false, {"Long name here", "x"}, false},
        {"C:\\", 'C', true, {}, false},
        {"C:\\New*", 'C', true, {"New*"}, true},
        {"a?b", 0, false, {"a?b"}, true},
        {"", 0, false, {}, false},
    };
    for (const Case& c : cases) {
        auto walk = plan_directory_walk(c.path);
        EXPECT_EQ(walk.drive, c.drive) << c.path;
        EXPECT_EQ(walk.fromRoot, c.fromRoot) << c.path;
        EXPECT_EQ(walk.components, c.components) << c.path;
        EXPECT_EQ(walk.wildcards, c.wildcards) << c.path;
    }
}

}  // namespace

#include "core/file_age.h"

namespace {

TEST(CoreFileAge, AgesCountFourWeekMonthsAndNothingInTheFuture) {
    using vtl::core::FileAge;
    using vtl::core::file_age;
    const long long t = 896702400;  // noon, 1 June 1998
    struct Case {
        long long modified;
        FileAge age;
    };
    // A month is 4 weeks and a year 12 such months, or 336 days. 400 days are 57 weeks and 1 day;
    // 57 weeks are 14 months and 1 week; 14 months are 1 year and 2 months. One day short of a
    // year gives 11 months, 3 weeks and 6 days. A file dated after the present has age zero.
    const Case cases[] = {
        {t - 400LL * 86400, {1, 2, 1, 1, 0, 0, 0}},  // weeks 57, months 14, years 1
        {t - 336LL * 86400, {1, 0, 0, 0, 0, 0, 0}},
        {t - 335LL * 86400 - 1, {0, 11, 3, 6, 0, 0, 1}},
        {t - (3 * 3600 + 4 * 60 + 5), {0, 0, 0, 0, 3, 4, 5}},
        {t, {0, 0, 0, 0, 0, 0, 0}},
        {t + 3600, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        FileAge a = file_age(t, c.modified);
        // Comparing the seven fields as one vector makes a failure print the complete age.
        EXPECT_EQ((std::vector<long>{a.years, a.months, a.weeks, a.days, a.hours, a.minutes, a.seconds}),
                  (std::vector<long>{c.age.years, c.age.months, c.age.weeks, c.age.days, c.age.hours, c.age.minutes,
                                     c.age.seconds}))
            << t - c.modified;
    }
}

TEST(CoreFileAge, CalendarTimesGoBothWays) {
    using namespace vtl::core;
    EXPECT_EQ(seconds_of(1998, 6, 1, 12, 0, 0), 896702400);
    EXPECT_EQ(seconds_of(1970, 1, 1, 0, 0, 0), 0);
    // The values cover the epoch, a leap day in a century year that is divisible by 400, and the
    // last second of 2099.
    for (long long s : {0LL, 896702400LL, 951782400LL /* 29 Feb 2000 */, 4102444799LL}) {
        CalendarTime c = calendar_of(s);
        EXPECT_EQ(seconds_of(c.year, c.month, c.day, c.hour, c.minute, c.second), s);
    }
    CalendarTime leap = calendar_of(951782400LL);
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);
    EXPECT_EQ(leap.weekday, 2);  // a Tuesday
    // Days of the year count from 0: 31 in January plus 28 before the 29th.
    EXPECT_EQ(leap.yearday, 59);
    // Weekdays count from Sunday as 0, and 1 January 1970 was a Thursday.
    EXPECT_EQ(calendar_of(0).weekday, 4);
}

}  // namespace
