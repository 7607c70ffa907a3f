// The file types of a dialog: which extension a typed name gets, the
// extensions the prompt offers, and the type cascade of the popup menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_types.h"
#include "support/strlist.h"
#include "harness/user_actions.h"
#include "support_fixture.h"

namespace {

using vtl::core::ExtensionPlan;
using vtl::core::plan_extension;
using vtl::core::prompt_extensions;

class CoreFileTypes : public vtl::test::SupportTest {};

constexpr char kText[] = "Text (*.txt)\0*.txt\0Documents (*.doc;*.txt)\0*.doc;*.txt\0All (*.*)\0*.*\0";

TEST_F(CoreFileTypes, ATypedNameGetsTheExtensionOfTheCurrentEntryTheDefaultOrNone) {
    struct Case {
        const char* name;
        int index;
        const char* defaultExtension;
        bool prompt;
        ExtensionPlan::Step step;
        const char* extension;
    };
    const Case cases[] = {
        {"notes", 0, nullptr, true, ExtensionPlan::Append, "txt"},
        {"Report for May", 0, "doc", true, ExtensionPlan::Append, "txt"},
        // Several patterns or a wildcard extension: the default extension,
        // cut to three characters, or nothing.
        {"notes", 1, nullptr, true, ExtensionPlan::Keep, ""},
        {"notes", 1, "wri", true, ExtensionPlan::Append, "wri"},
        {"notes", 2, "write", true, ExtensionPlan::Append, "wri"},
        {"notes", 7, nullptr, true, ExtensionPlan::Keep, ""},
        {"notes", 1, "*.q", true, ExtensionPlan::Keep, ""},
        // Known extensions stay; others are asked about, or left when the
        // prompt is off and no extension is to be added.
        {"notes.DOC", 0, nullptr, true, ExtensionPlan::Keep, ""},
        {"notes.qqq", 0, nullptr, true, ExtensionPlan::Ask, ""},
        {"notes.qqq", 1, nullptr, false, ExtensionPlan::Keep, ""},
        {"notes.qqq", 0, nullptr, false, ExtensionPlan::Append, "txt"},
        // Patterns, directories, drives and names asking for no extension.
        {"*.txt", 0, "wri", true, ExtensionPlan::Keep, ""},
        {"no?es", 0, "wri", true, ExtensionPlan::Keep, ""},
        {".profile", 0, "wri", true, ExtensionPlan::Keep, ""},
        {"notes.", 0, "wri", true, ExtensionPlan::Keep, ""},
        {"letters\\", 0, "wri", true, ExtensionPlan::Keep, ""},
        {"a:", 0, "wri", true, ExtensionPlan::Keep, ""},
        {"", 0, "wri", true, ExtensionPlan::Keep, ""},
    };
    for (const Case& c : cases) {
        ExtensionPlan plan = plan_extension(c.name, kText, c.index, c.defaultExtension, c.prompt);
        EXPECT_EQ(plan.step, c.step) << c.name << " " << c.index;
        EXPECT_EQ(plan.extension, c.extension) << c.name << " " << c.index;
    }
    EXPECT_EQ(plan_extension("notes", nullptr, 0, "wri", true).extension, "wri") << "no filter";
}

TEST_F(CoreFileTypes, ThePromptListsEachExtensionOnceInLowerCaseAndNeverAnEmptyOne) {
    constexpr char filter[] = "A\0*.TXT;*.Doc\0B\0a*.txt\0C\0*.*;*\0D\0*.x?s;*.\0";
    EXPECT_EQ(prompt_extensions(filter, nullptr), (std::vector<std::string>{"txt", "doc"}));
    EXPECT_EQ(prompt_extensions(filter, "WRI"), (std::vector<std::string>{"txt", "doc", "wri"}));
    EXPECT_EQ(prompt_extensions(filter, "doc"), (std::vector<std::string>{"txt", "doc"}));
    EXPECT_EQ(prompt_extensions(filter, "*.q"), (std::vector<std::string>{"txt", "doc"}));
    EXPECT_TRUE(prompt_extensions(nullptr, "").empty());
}

class CoreTypeCascade : public vtl::test::SupportTest {};

std::vector<std::string> menu_texts(HMENU menu) {
    std::vector<std::string> out;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[300] = "";
        UINT state = GetMenuState(menu, i, MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            out.push_back("-");
            continue;
        }
        GetMenuString(menu, i, text, sizeof text, MF_BYPOSITION);
        out.push_back(text + std::string("=") + std::to_string(GetMenuItemID(menu, i)));
    }
    return out;
}

TEST_F(CoreTypeCascade, FilesAreGroupedBySubmenusInTheOrderTheirTypesFirstAppear) {
    HANDLE files = MSTR_CREATE(nullptr);
    for (const char* f : {"{{SEP}}", "c:\\docs\\a.txt", "c:\\docs\\b.DOC", "{{sep2}}", "c:\\c.txt", "c:\\readme",
                          "c:\\docs.v2\\makefile"})
        MSTR_ADD(files, f);
    HANDLE cascade = TYPES_CREATE();
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(TYPES_UPDATE(cascade, menu, files, MAKELONG(0, 0x1000)));
    ASSERT_EQ(MSTR_GETCOUNT(cascade), 3);
    EXPECT_STREQ(MSTR_GETINDEX(cascade, 0), "*.txt");
    EXPECT_STREQ(MSTR_GETINDEX(cascade, 1), "*.doc");
    EXPECT_STREQ(MSTR_GETINDEX(cascade, 2), "*.") << "names without an extension";
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    std::vector<std::string> labels;
    for (int i = 0; i < 3; ++i) {
        HMENU sub = GetSubMenu(menu, i);
        EXPECT_EQ(static_cast<LPARAM>(sub), MSTR_GETDATA(MSTR_GETINDEX(cascade, i)));
        char text[32] = "";
        GetMenuString(menu, i, text, sizeof text, MF_BYPOSITION);
        labels.push_back(text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"*.txt", "*.doc", "*."}));
    // The leading separator has no submenu and is left out; the one after
    // b.DOC goes with it. Ids count every entry, separators included.
    EXPECT_EQ(menu_texts(GetSubMenu(menu, 0)),
              (std::vector<std::string>{"c:\\docs\\a.txt=4097", "c:\\c.txt=4100"}));
    EXPECT_EQ(menu_texts(GetSubMenu(menu, 1)), (std::vector<std::string>{"c:\\docs\\b.DOC=4098", "-"}));
    EXPECT_EQ(menu_texts(GetSubMenu(menu, 2)),
              (std::vector<std::string>{"c:\\readme=4101", "c:\\docs.v2\\makefile=4102"}));

    // A second update of the same cascade adds to the submenus it has.
    HANDLE more = MSTR_CREATE("d.TXT");
    TYPES_UPDATE(cascade, menu, more, MAKELONG(0, 0x1000));
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 0)), 3);
    EXPECT_FALSE(TYPES_UPDATE(0, menu, files, 0));
    DestroyMenu(menu);
    TYPES_DESTROY(cascade);
    TYPES_DESTROY(0);
    MSTR_DESTROY(files);
    MSTR_DESTROY(more);
}

TEST_F(CoreTypeCascade, OwnerDrawnItemsCarryTheirTexts) {
    HANDLE files = MSTR_CREATE("c:\\a.txt");
    MSTR_ADD(files, "{{SEP}}");
    HANDLE cascade = TYPES_CREATE();
    HMENU menu = CreatePopupMenu();
    TYPES_UPDATE(cascade, menu, files, MAKELONG(MF_OWNERDRAW, 0x1000));
    auto labels = vtl::test::menu_items(menu);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_TRUE(labels[0].owner_draw);
    EXPECT_STREQ(reinterpret_cast<LPCSTR>(labels[0].data), "*.txt");
    auto items = vtl::test::menu_items(labels[0].submenu);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].owner_draw);
    EXPECT_EQ(items[0].id, 0x1000u);
    EXPECT_STREQ(reinterpret_cast<LPCSTR>(items[0].data), "c:\\a.txt");
    EXPECT_TRUE(items[1].owner_draw) << "the menu draws it as a line";
    EXPECT_STREQ(reinterpret_cast<LPCSTR>(items[1].data), "{{SEP}}");
    DestroyMenu(menu);
    TYPES_DESTROY(cascade);
    MSTR_DESTROY(files);
}

}  // namespace
