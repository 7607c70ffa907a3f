// The result fields of a file dialog and the items of its directory tree,
// built without a dialog.
#include <gtest/gtest.h>

#include <cstring>

#include "commdlg/directory_tree.h"
#include "commdlg/file_result.h"

namespace vtl::platform::commdlg {
namespace {

// Checks how chosen paths become the fields a file dialog returns, and how a directory becomes the
// rows of a tree. A FileResult is built from one path or from a directory with names, and
// write_file_result then copies it into the caller's buffers if the path fits. The tests touch no
// disk and share no state.
TEST(FileResults, OneFile) {
    struct Case {
        const char* path;
        UINT offset, extension;
        const char* title;
    };
    // Offsets count from 0: in the first path the name starts at 8 and the extension at 15, just
    // after the dot. Without an extension the value is the path's length, as 9 for "C:\README". A
    // dot in a directory does not count.
    const Case cases[] = {
        {"C:\\DOCS\\README.TXT", 8, 15, "README.TXT"},
        {"C:\\README", 3, 9, "README"},
        {"C:\\A.B\\C", 7, 8, "C"},
        {"C:\\A.", 3, 5, "A."},
    };
    for (const Case& c : cases) {
        FileResult r = single_file_result(c.path);
        EXPECT_EQ(r.file, c.path);
        EXPECT_EQ(r.offset, c.offset) << c.path;
        EXPECT_EQ(r.extension, c.extension) << c.path;
        EXPECT_EQ(r.title, c.title);
    }
}

TEST(FileResults, SeveralFiles) {
    FileResult r = multiple_file_result("C:\\DOCS", {"A.TXT", "B.TXT"});
    EXPECT_EQ(r.file, "C:\\DOCS A.TXT B.TXT");
    // "C:\DOCS" and the space take 8 characters, so the first name starts at 8. Several files have
    // no single extension, hence 0.
    EXPECT_EQ(r.offset, 8u);
    EXPECT_EQ(r.extension, 0u);
    EXPECT_EQ(multiple_file_result("C:\\", {"A.TXT"}).file, "C:\\ A.TXT");
}

TEST(FileResults, WritingNeedsRoomForTheTerminator) {
    char file[19];
    char title[4];
    OPENFILENAME ofn{};
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    // This path has 18 characters and needs 19 bytes with its null, exactly the size of the
    // buffer.
    FileResult fits = single_file_result("C:\\DOCS\\README.TXT");
    ASSERT_TRUE(write_file_result(ofn, fits));
    EXPECT_STREQ(file, "C:\\DOCS\\README.TXT");
    EXPECT_EQ(ofn.nFileOffset, 8u);
    EXPECT_STREQ(title, "REA") << "a short title buffer takes what fits";
    ofn.nMaxFile = 18;
    EXPECT_FALSE(write_file_result(ofn, fits));
    // On failure the first two bytes of the file buffer hold the size needed, as a WORD. They are
    // copied out because the buffer is a char array.
    WORD needed = 0;
    std::memcpy(&needed, file, sizeof needed);
    EXPECT_EQ(needed, 19);
}

TEST(DirectoryTree, ItemsFromTheRootToTheSubdirectories) {
    // The subdirectories are given out of order and come back sorted. Texts are in lower case,
    // while paths keep the case they came in.
    auto items = tree_items("C:\\DOCS\\LETTERS", {"WORK", "OLD"});
    ASSERT_EQ(items.size(), 5u);
    std::vector<std::string> texts, paths;
    for (const auto& i : items) {
        texts.push_back(i.text);
        paths.push_back(i.path);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"c:\\", "docs", "letters", "old", "work"}));
    EXPECT_EQ(paths, (std::vector<std::string>{"C:\\", "C:\\DOCS", "C:\\DOCS\\LETTERS", "C:\\DOCS\\LETTERS\\OLD",
                                               "C:\\DOCS\\LETTERS\\WORK"}));
    EXPECT_EQ(items[2].kind, kTreeCurrentFolder);
    EXPECT_EQ(items[1].kind, kTreeOpenFolder);
    EXPECT_EQ(items[3].kind, kTreeClosedFolder);
    // The indent is the depth below the root: docs is at 1, and the children of letters are at 3.
    EXPECT_EQ(items[1].indent, 1);
    EXPECT_EQ(items[4].indent, 3);
}

TEST(DirectoryTree, AtTheRootTheRootIsCurrent) {
    auto items = tree_items("D:\\", {"A"});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "d:\\");
    EXPECT_EQ(items[0].kind, kTreeCurrentFolder);
    // The root already ends in a backslash, so no second one is put before the name.
    EXPECT_EQ(items[1].path, "D:\\A");
    EXPECT_EQ(items[1].indent, 1);
}

}  // namespace
}  // namespace vtl::platform::commdlg
