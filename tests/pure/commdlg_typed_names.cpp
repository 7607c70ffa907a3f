// The file-name edit's text taken apart without DOS: what it asks for,
// the DOS rules for names and paths, the default extension and the names
// of a multiple selection.
#include <gtest/gtest.h>

#include "commdlg/typed_names.h"

namespace vtl::platform::commdlg {
namespace {

// Checks the functions that judge and split typed file names, using nothing but strings. They
// classify a text, split it into directory and name, test it against the DOS rules, add a default
// extension and break up a multiple selection. Most tests walk a table and print the failing
// input; none depends on another.
TEST(TypedNames, WhatATextAsksFor) {
    struct Case {
        const char* text;
        TypedKind kind;
    };
    // Only the form of the text decides. A bare drive, a trailing backslash or a last part of ".."
    // must be a directory, whereas "c:sub" could be either, so it stays MaybeFile.
    const Case cases[] = {
        {"", TypedKind::Empty},
        {"*.txt", TypedKind::Pattern},
        {"sub\\r?adme.*", TypedKind::Pattern},
        {"c:*.doc", TypedKind::Pattern},
        {"c:", TypedKind::Directory},
        {"c:\\", TypedKind::Directory},
        {"sub\\", TypedKind::Directory},
        {"..", TypedKind::Directory},
        {"sub\\..", TypedKind::Directory},
        {"readme.txt", TypedKind::MaybeFile},
        {"c:sub", TypedKind::MaybeFile},
        {"..\\a.txt", TypedKind::MaybeFile},
        // A wildcard in a directory is no pattern of files.
        {"s*b\\a.txt", TypedKind::MaybeFile},
    };
    for (const Case& c : cases) EXPECT_EQ(classify_typed_name(c.text), c.kind) << c.text;
}

TEST(TypedNames, SplitAtTheLastSeparator) {
    // The separator stays with the directory, so directory and name joined give the text back. A
    // drive's colon separates as well when no backslash follows it.
    EXPECT_EQ(split_typed_name("c:\\docs\\*.txt").directory, "c:\\docs\\");
    EXPECT_EQ(split_typed_name("c:\\docs\\*.txt").name, "*.txt");
    EXPECT_EQ(split_typed_name("c:*.txt").directory, "c:");
    EXPECT_EQ(split_typed_name("a.txt").directory, "");
    EXPECT_EQ(split_typed_name("a.txt").name, "a.txt");
}

TEST(TypedNames, DosNames) {
    struct Case {
        const char* name;
        bool valid;
    };
    // A name has 1 to 8 characters, then at most one dot and up to 3 more, so "123456789" and
    // "a.1234" are each one too long. Device names are refused in either case and with an
    // extension, but only as the whole base name: "console" passes.
    const Case cases[] = {
        {"a", true},         {"readme.txt", true}, {"12345678.123", true}, {"readme.", true},  {"$a~1#_!.{}", true},
        {"", false},         {".txt", false},      {"123456789", false},   {"a.1234", false},  {"a.b.c", false},
        {"a b", false},      {"a|b", false},       {"a*", false},          {"a?.txt", false},  {"a+b", false},
        {"a,b", false},      {"a;b", false},       {"a=b", false},         {"a[b]", false},    {"a\"b", false},
        {"con", false},      {"CON.TXT", false},   {"lpt1", false},        {"nul.", false},    {"console", true},
    };
    for (const Case& c : cases) EXPECT_EQ(is_valid_dos_name(c.name), c.valid) << c.name;
}

TEST(TypedNames, DosPaths) {
    struct Case {
        const char* path;
        bool valid;
    };
    // The name rules hold for directories too, so the 11 characters of "toolongname" fail. "." and
    // ".." pass as parts. An empty part is refused in the middle or at a doubled leading
    // backslash, but a single trailing backslash is accepted. The drive must be a letter.
    const Case cases[] = {
        {"c:\\docs\\a.txt", true}, {"\\docs\\a.txt", true}, {"docs\\", true},      {"..\\..\\a", true},
        {"c:", true},              {"c:a.txt", true},       {".\\a.txt", true},    {"c:\\", true},
        {"1:\\a", false},          {"docs\\\\a", false},    {"\\\\server\\a", false}, {"toolongname\\a", false},
        {"a:b:c", false},          {"docs\\a b", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_valid_dos_path(c.path), c.valid) << c.path;
}

TEST(TypedNames, DefaultExtension) {
    struct Case {
        const char* name;
        const char* extension;
        const char* result;
    };
    // The default is cut to three characters, so "text" adds ".tex". A dot at the end asks for no
    // extension and is itself removed. Only a dot in the last part counts, which is why
    // "sub.dir\memo" still gets one.
    const Case cases[] = {
        {"memo", "txt", "memo.txt"},
        {"memo", "text", "memo.tex"},
        {"memo.doc", "txt", "memo.doc"},
        {"memo.", "txt", "memo"},
        {"memo", nullptr, "memo"},
        {"memo", "", "memo"},
        {"sub.dir\\memo", "txt", "sub.dir\\memo.txt"},
        {"c:memo", "txt", "c:memo.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(with_default_extension(c.name, c.extension), c.result) << c.name;
}

TEST(TypedNames, TheNamesOfAMultipleSelection) {
    EXPECT_EQ(split_names("  a.txt   b.txt\tc "), (std::vector<std::string>{"a.txt", "b.txt", "c"}));
    // Blanks alone give an empty list, so a caller cannot count on a first name.
    EXPECT_TRUE(split_names("   ").empty());
}

}  // namespace
}  // namespace vtl::platform::commdlg
