// What vtlrc stores for each statement, read back through the platform's
// resource table: string blocks, dialog and menu templates, bitmaps, icons,
// RCDATA and version resources.
#include <cstring>

#include "platform/win.h"
#include "pure/rc_tables.h"

namespace {

using vtl::test::bytes;
using vtl::test::LoadedResources;
using vtl::test::RcWorkspace;
namespace resfmt = vtl::resfmt;

// Compiles small resource scripts and checks the stored data byte by byte or field by field. Each
// test hands a script to the workspace, loads the resulting blob into LoadedResources and asks for
// an entry by type and name. Raw byte comparisons pin the exact layout, while parsed dialogs and
// menus are used where single fields matter. Files that a script refers to must be written to the
// workspace before the script is compiled. Version resources are walked by read_version_block,
// which rebuilds their tree from the stored lengths.
class RcFormats : public ::testing::Test {
protected:
    // The test framework builds a new fixture object for each test, so every test works with its
    // own workspace object.
    RcWorkspace ws;
};

TEST_F(RcFormats, StringsAreGatheredInBlocksOfSixteen) {
    LoadedResources r(ws.compile(R"(
STRINGTABLE DISCARDABLE
BEGIN
    1, "A"
    3 "BC"
END
STRINGTABLE { 0x20, "block three" }
)").blob);
    // Block 1 holds ids 0..15: length bytes, absent strings empty.
    auto expected = bytes({0, 1, 'A', 0, 2, 'B', 'C'});
    // The seven bytes above cover ids 0 to 3: one empty, two for "A", one empty, three for "BC".
    // Ids 4 to 15 add twelve zero length bytes.
    expected.resize(7 + 12, 0);
    EXPECT_EQ(r.data(RT_STRING, MAKEINTRESOURCE(1)), expected);
    // Id 0x20 is 32, and 32 / 16 + 1 gives block 3, where it is the first string.
    auto block3 = r.data(RT_STRING, MAKEINTRESOURCE(3));
    // One length byte and 11 characters for the string, then a zero length byte for each of the
    // other 15 ids.
    ASSERT_EQ(block3.size(), 1u + 11 + 15);
    EXPECT_EQ(block3[0], 11);
    EXPECT_EQ(std::string(block3.begin() + 1, block3.begin() + 12), "block three");
    // Ids 16 to 31 have no strings, so their block is left out instead of being stored empty.
    EXPECT_EQ(r.table().find(RT_STRING, MAKEINTRESOURCE(2)), nullptr);
}

TEST_F(RcFormats, StringLiteralsResolveEscapesAndTheAnsiCharacterSet) {
    struct Case {
        const char* literal;
        // A std::string and not a char pointer, because one case has a zero byte in the middle of
        // its text.
        std::string stored;
    };
    // An unknown escape such as \W keeps its backslash, a doubled quote gives one quote, and \a is
    // stored as byte 8. Script text in UTF-8 is converted to code page 1252, where the euro sign
    // is 0x80.
    const Case cases[] = {
        {R"("say ""hi""")", "say \"hi\""},
        {R"("a\tb\nc\\d")", "a\tb\nc\\d"},
        {R"("\x41\101\0z")", std::string("AA\0z", 4)},
        {R"("C:\WINDOWS")", "C:\\WINDOWS"},
        {R"("&Open\aCtrl+O")", "&Open\x08" "Ctrl+O"},
        {"\"caf\xC3\xA9 \xE2\x82\xAC\"", "caf\xE9 \x80"},  // UTF-8 script text
        {"\"caf\xE9\"", "caf\xE9"},                        // already ANSI
    };
    for (const auto& c : cases) {
        LoadedResources r(ws.compile(std::string("STRINGTABLE BEGIN 5 ") + c.literal + " END").blob);
        auto block = r.data(RT_STRING, MAKEINTRESOURCE(1));
        // String 5 comes after five empty strings of one byte each, so its length is at index 5
        // and its text starts at 6. The size must be checked before that length is read.
        ASSERT_GT(block.size(), 5u) << c.literal;
        EXPECT_EQ(std::string(block.begin() + 6, block.begin() + 6 + block[5]), c.stored) << c.literal;
    }
}

TEST_F(RcFormats, DialogTemplateHasTheWin16Layout) {
    LoadedResources r(ws.compile(R"(
1 DIALOG 1, 2, 30, 40
STYLE 0x80000000L
CAPTION "C"
FONT 8, "F"
BEGIN
    PUSHBUTTON "OK", 1, 3, 4, 5, 6
END
)").blob);
    // The style was written as 0x80000000, and the FONT statement adds 0x40 to it. Numbers are
    // stored low byte first and nothing is aligned: the strings start at offset 13, straight after
    // the one-byte item count and the four coordinates.
    EXPECT_EQ(r.data(RT_DIALOG, MAKEINTRESOURCE(1)),
              bytes({0x40, 0, 0, 0x80,                    // style with DS_SETFONT
                     1,                                   // items
                     1, 0, 2, 0, 30, 0, 40, 0,            // x, y, cx, cy
                     0, 0, 'C', 0,                        // no menu, dialog class, caption
                     8, 0, 'F', 0,                        // font
                     3, 0, 4, 0, 5, 0, 6, 0, 1, 0,        // item rectangle and id
                     0, 0, 0x01, 0x50,                    // BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE | WS_CHILD
                     0x80, 'O', 'K', 0, 0}));             // button class, text, no extra bytes
}

TEST_F(RcFormats, ControlStatementsGetTheirDefaultStyles) {
    struct Case {
        const char* statement;
        // A predefined control class is stored as this one byte; zero means that the class is
        // given by class_name instead.
        std::uint8_t class_byte;
        const char* class_name;
        std::uint32_t style;
    };
    // CONTROL statements start from 0x50000000, child and visible, while the named statements add
    // bits of their own. Class names match in any case and with or without quotes, so EDIT and
    // "static" both give a class byte.
    const Case cases[] = {
        {"LTEXT \"t\", 10, 1, 2, 3, 4", 0x82, "", 0x50020000},
        {"RTEXT \"t\", 10, 1, 2, 3, 4", 0x82, "", 0x50020002},
        {"CTEXT \"t\", 10, 1, 2, 3, 4", 0x82, "", 0x50020001},
        {"PUSHBUTTON \"t\", 10, 1, 2, 3, 4", 0x80, "", 0x50010000},
        {"DEFPUSHBUTTON \"t\", 10, 1, 2, 3, 4", 0x80, "", 0x50010001},
        {"CHECKBOX \"t\", 10, 1, 2, 3, 4", 0x80, "", 0x50010002},
        {"AUTOCHECKBOX \"t\", 10, 1, 2, 3, 4", 0x80, "", 0x50010003},
        {"RADIOBUTTON \"t\", 10, 1, 2, 3, 4", 0x80, "", 0x50010004},
        {"AUTORADIOBUTTON \"t\", 10, 1, 2, 3, 4", 0x80, "", 0x50010009},
        {"STATE3 \"t\", 10, 1, 2, 3, 4", 0x80, "", 0x50010005},
        {"AUTO3STATE \"t\", 10, 1, 2, 3, 4", 0x80, "", 0x50010006},
        {"GROUPBOX \"t\", 10, 1, 2, 3, 4", 0x80, "", 0x50000007},
        {"EDITTEXT 10, 1, 2, 3, 4", 0x81, "", 0x50810000},
        {"LISTBOX 10, 1, 2, 3, 4", 0x83, "", 0x50A00001},
        {"COMBOBOX 10, 1, 2, 3, 4", 0x85, "", 0x50010001},
        {"SCROLLBAR 10, 1, 2, 3, 4", 0x84, "", 0x50000000},
        {"ICON \"t\", 10, 1, 2, 3, 4", 0x82, "", 0x50000003},
        {"CONTROL \"t\", 10, \"Button\", BS_AUTOCHECKBOX | WS_TABSTOP, 1, 2, 3, 4", 0x80, "", 0x50010003},
        {"CONTROL \"t\", 10, EDIT, ES_MULTILINE, 1, 2, 3, 4", 0x81, "", 0x50000004},
        {"CONTROL \"t\", 10, \"VTLToolBarClass\", 0, 1, 2, 3, 4", 0, "VTLToolBarClass", 0x50000000},
        // A style argument is ORed in; NOT clears a default bit.
        {"EDITTEXT 10, 1, 2, 3, 4, ES_AUTOHSCROLL | NOT WS_BORDER", 0x81, "", 0x50010080},
        {"LTEXT \"t\", 10, 1, 2, 3, 4, SS_NOPREFIX | NOT WS_GROUP", 0x82, "", 0x50000080},
        {"PUSHBUTTON \"t\", 10, 1, 2, 3, 4, NOT WS_VISIBLE | WS_DISABLED", 0x80, "", 0x48010000},
        {"CONTROL \"t\", 10, \"static\", SS_ICON | NOT WS_VISIBLE, 1, 2, 3, 4", 0x82, "", 0x40000003},
    };
    for (const auto& c : cases) {
        // Each statement is compiled alone in a dialog of its own, so a failure points at one
        // table row. The two headers supply names such as ES_AUTOHSCROLL.
        LoadedResources r(ws.compile(std::string("#include \"platform/win/user.h\"\n"
                                                 "#include \"platform/win/controls.h\"\n"
                                                 "1 DIALOG 0, 0, 100, 100\nBEGIN\n    ") +
                                     c.statement + "\nEND\n")
                              .blob);
        auto t = r.dialog(MAKEINTRESOURCE(1));
        // Has to stop the test on failure, since the first item is used right after it.
        ASSERT_EQ(t.items.size(), 1u) << c.statement;
        const auto& item = t.items[0];
        EXPECT_EQ(item.class_byte, c.class_byte) << c.statement;
        EXPECT_EQ(item.class_name, c.class_name) << c.statement;
        // For EDITTEXT with ES_AUTOHSCROLL | NOT WS_BORDER, the default 0x50810000 loses
        // 0x00800000 and gains 0x80, which gives 0x50010080.
        EXPECT_EQ(item.style, c.style) << std::hex << c.statement;
        EXPECT_EQ(item.id, 10) << c.statement;
        // The first and last numbers of the rectangle are enough to show that no argument was
        // shifted, also in statements that have no text.
        EXPECT_EQ(item.x, 1);
        EXPECT_EQ(item.cy, 4);
    }
}

TEST_F(RcFormats, DialogOptionsAndControlTexts) {
    LoadedResources r(ws.compile(R"(
#include "platform/win/user.h"
#include "platform/win/controls.h"
#define IDC_STATIC -1
About DIALOG DISCARDABLE 10, 20, 200, 100
CAPTION "About Vantrel"
MENU AboutMenu
CLASS "VTLDialog"
BEGIN
    ICON 103, IDC_STATIC, 5, 6
    ICON AppIcon, 11, 5, 6
    CONTROL 7, 12, "static", SS_ICON, 1, 2, 3, 4
END
Plain DIALOG 0, 0, 10, 10
BEGIN
    EDITTEXT 1, 0, 0, 1, 1
END
)").blob);
    // The script calls it About; lookup by name doesn't depend on case.
    auto t = r.dialog("about");
    // No STYLE: the default popup style, with a title bar for the caption.
    EXPECT_EQ(t.style, 0x80C80000u);
    EXPECT_EQ(t.x, 10);
    EXPECT_EQ(t.cy, 100);
    EXPECT_EQ(t.caption, "About Vantrel");
    EXPECT_FALSE(t.menu.is_ordinal);
    // Menu names are resource names and are stored in upper case, whereas the window class just
    // below keeps the case of the script.
    EXPECT_EQ(t.menu.name, "ABOUTMENU");
    EXPECT_EQ(t.class_name, "VTLDialog");
    EXPECT_FALSE(t.has_font);
    ASSERT_EQ(t.items.size(), 3u);
    // The id is a 16-bit field, so the -1 of IDC_STATIC is stored as 0xFFFF.
    EXPECT_EQ(t.items[0].id, 0xFFFF);
    // A number in place of the text refers to a resource by ordinal, while a bare word such as
    // AppIcon is kept as an upper-case name.
    EXPECT_TRUE(t.items[0].text.is_ordinal);
    EXPECT_EQ(t.items[0].text.ordinal, 103);
    // ICON may leave out its size, which is then stored as zero.
    EXPECT_EQ(t.items[0].cx, 0);
    EXPECT_EQ(t.items[1].text.name, "APPICON");
    EXPECT_TRUE(t.items[2].text.is_ordinal);
    EXPECT_EQ(t.items[2].text.ordinal, 7);

    // Without a caption the default style lacks 0x00400000, the bit by which it differs from the
    // 0x80C80000 above.
    EXPECT_EQ(r.dialog("PLAIN").style, 0x80880000u);
}

TEST_F(RcFormats, MenuTemplateMarksTheEndOfEachLevel) {
    LoadedResources r(ws.compile(R"(
1 MENU
BEGIN
    POPUP "F"
    BEGIN
        MENUITEM "O", 5
        MENUITEM SEPARATOR
    END
    MENUITEM "H", 9, HELP
END
)").blob);
    // Entries vary in size: a popup has no id word and its items follow it directly, so a reader
    // must test the 0x10 flag before it looks for an id. The popup "F" isn't the last entry of its
    // level and so has no 0x80, while the separator that ends the inner level has it.
    EXPECT_EQ(r.data(RT_MENU, MAKEINTRESOURCE(1)),
              bytes({0, 0, 0, 0,                   // version, header size
                     0x10, 0, 'F', 0,              // popup, no id
                     0, 0, 5, 0, 'O', 0,           // item 5
                     0x80, 0, 0, 0, 0,             // separator, last of the popup
                     0x80, 0x40, 9, 0, 'H', 0}));  // MF_HELP | MF_END
}

TEST_F(RcFormats, AcceleratorTableEntriesAndTheLastMark) {
    LoadedResources r(ws.compile(R"(
#include "platform/win/keys.h"
KEYS ACCELERATORS
BEGIN
    "a", 1
    "a", 2, VIRTKEY, ALT
    "^C", 3, ASCII, ALT
    VK_F1, 4, VIRTKEY, SHIFT, CONTROL, NOINVERT
    65, 5
END
)").blob);
    // Each entry takes five bytes: flags, a key word and an id word. The flags add up from 0x01
    // for VIRTKEY, 0x02 for NOINVERT, 0x04 for SHIFT, 0x08 for CONTROL and 0x10 for ALT, so the F1
    // entry has 0x0F. "^C" becomes character code 3.
    EXPECT_EQ(r.data(RT_ACCELERATOR, "KEYS"),
              bytes({0x00, 'a', 0, 1, 0,            // a character
                     0x11, 'A', 0, 2, 0,            // its key: the upper-case letter's
                     0x10, 3, 0, 3, 0,              // Ctrl+C as a character, with Alt
                     0x0F, 0x70, 0, 4, 0,           // F1 with Shift and Ctrl, not inverted
                     0x80, 65, 0, 5, 0}));          // a character code; the last entry
}

TEST_F(RcFormats, MenuItemOptionsAndNestedPopups) {
    LoadedResources r(ws.compile(R"(
Main MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&Open...\tCtrl+O", 100, CHECKED
        MENUITEM "&Close", 101, GRAYED, INACTIVE
        POPUP "&Recent", MENUBREAK
        BEGIN
            MENUITEM "1", 110, MENUBARBREAK
        END
    END
END
)").blob);
    auto items = r.menu("MAIN");
    ASSERT_EQ(items.size(), 1u);
    // This popup is the last entry of its level, yet its flags equal kMfPopup alone: the parsed
    // menu doesn't report the end mark among the flags.
    EXPECT_EQ(items[0].flags, resfmt::kMfPopup);
    EXPECT_EQ(items[0].text, "&File");
    const auto& file = items[0].items;
    ASSERT_EQ(file.size(), 3u);
    // The \t of the script is stored as a real tab character.
    EXPECT_EQ(file[0].text, "&Open...\tCtrl+O");
    EXPECT_EQ(file[0].id, 100);
    EXPECT_EQ(file[0].flags, resfmt::kMfChecked);
    // GRAYED and INACTIVE are separate bits, and INACTIVE is the one that sets kMfDisabled.
    EXPECT_EQ(file[1].flags, resfmt::kMfGrayed | resfmt::kMfDisabled);
    EXPECT_EQ(file[2].flags, resfmt::kMfPopup | resfmt::kMfMenuBreak);
    ASSERT_EQ(file[2].items.size(), 1u);
    EXPECT_EQ(file[2].items[0].flags, resfmt::kMfMenuBarBreak);
    EXPECT_EQ(file[2].items[0].id, 110);
}

// A 1x1 24-bit BMP file.
std::string tiny_bmp() {
    // A 40-byte info header: its size 0x28, width 1, height 1, one plane and 24 bits per pixel
    // make 16 bytes, and the other fields are zero. Explicit lengths are needed because the
    // literals contain zero bytes.
    std::string info = std::string("\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0", 16) + std::string(24, '\0');
    // Three colour bytes and one of padding, since bitmap rows are filled up to a multiple of four
    // bytes.
    std::string pixels("\x10\x20\x30\0", 4);
    // The 14-byte file header ends with the offset of the pixels, 0x36 = 54 = 14 + 40.
    std::string header = std::string("BM", 2) + std::string(4, '\0') + std::string(4, '\0') +
                         std::string("\x36\0\0\0", 4);
    return header + info + pixels;
}

// An icon or cursor file with one 16-byte directory entry and 4 bytes of
// image.
std::string tiny_icon(int type) {
    std::string s("\0\0", 2);
    s += static_cast<char>(type);
    // The high byte of the type, then the image count 1 as a word.
    s += std::string("\0\x01\0", 3);
    // The directory entry ends with the image size 4 and the image offset 0x16 = 22, which is the
    // 6-byte header plus the 16-byte entry.
    s += std::string(8, '\x01') + std::string("\x04\0\0\0\x16\0\0\0", 8) + "IMG!";
    return s;
}

TEST_F(RcFormats, FilesBecomeBitmapIconAndCursorResources) {
    std::string bmp = tiny_bmp();
    ws.write("art/tool.bmp", bmp);
    ws.write("art/app.ico", tiny_icon(1));
    ws.write("art/hand.cur", tiny_icon(2));
    ws.write("raw.bin", "RAW\x01");
    LoadedResources r(ws.compile(R"(
Toolbar BITMAP "art\\tool.bmp"
576 BITMAP MOVEABLE art/tool.bmp
103 ICON art\app.ico
Hand CURSOR "art/hand.cur"
Blob RCDATA raw.bin
)").blob);
    // A bitmap resource starts at the info header, so the 14-byte file header is dropped.
    auto expected = bytes(bmp.substr(14));
    EXPECT_EQ(r.data(RT_BITMAP, "TOOLBAR"), expected);
    EXPECT_EQ(r.data(RT_BITMAP, MAKEINTRESOURCE(576)), expected);
    // Icon and cursor files are stored whole, directory and image together, under the group type.
    // This is why no separate RT_ICON entry may exist for 103 below.
    EXPECT_EQ(r.data(RT_GROUP_ICON, MAKEINTRESOURCE(103)), bytes(tiny_icon(1)));
    EXPECT_EQ(r.data(RT_GROUP_CURSOR, "Hand"), bytes(tiny_icon(2)));
    EXPECT_EQ(r.data(RT_RCDATA, "BLOB"), bytes(std::string("RAW\x01")));
    EXPECT_EQ(r.table().find(RT_ICON, MAKEINTRESOURCE(103)), nullptr);
}

TEST_F(RcFormats, RcDataHoldsWordsDwordsAndUnterminatedStrings) {
    LoadedResources r(ws.compile(R"(
1 RCDATA
BEGIN
    1, 0x1234, -1, 5L, "ab", "c\0"
END
Table 300 { 7 8 }
)").blob);
    // Plain numbers take a word, only 5L takes a double word, and strings get no terminator. The
    // zero after c is the one the script wrote itself.
    EXPECT_EQ(r.data(RT_RCDATA, MAKEINTRESOURCE(1)),
              bytes({1, 0, 0x34, 0x12, 0xFF, 0xFF, 5, 0, 0, 0, 'a', 'b', 'c', 0}));
    // The type can be a number as well, and values may be separated by spaces alone.
    EXPECT_EQ(r.data(MAKEINTRESOURCE(300), "TABLE"), bytes({7, 0, 8, 0}));
}

// A block of a version resource as the Win16 layout stores it.
struct VersionBlock {
    std::string key;
    std::vector<std::uint8_t> value;
    std::vector<VersionBlock> children;
};

// Reads the block at offset at, and its children by recursion. A block is a length word, a value
// length word, a key ending in zero, the value and then the child blocks, with value and children
// starting on multiples of four. The offset has to be that of a block's length word.
VersionBlock read_version_block(const std::vector<std::uint8_t>& data, size_t at) {
    VersionBlock b;
    auto u16 = [&](size_t p) { return static_cast<size_t>(data[p] | data[p + 1] << 8); };
    size_t end = at + u16(at);
    size_t value_length = u16(at + 2);
    size_t p = at + 4;
    while (data[p]) b.key.push_back(static_cast<char>(data[p++]));
    // Steps over the terminator and rounds up to four. For the root, the 15-letter key starts at
    // 4, so p is 19 here and (19 + 4) & ~3 gives 20.
    p = (p + 1 + 3) & ~size_t(3);
    b.value.assign(data.begin() + p, data.begin() + p + value_length);
    p = (p + value_length + 3) & ~size_t(3);
    // Whatever the block's length still covers after its value consists of children; a block
    // without any leaves the loop at once.
    while (p < end) {
        b.children.push_back(read_version_block(data, p));
        // A child's length doesn't include the padding behind it, so the next child is found by
        // rounding up again.
        p = (p + u16(p) + 3) & ~size_t(3);
    }
    return b;
}

TEST_F(RcFormats, VersionInfoHasTheWin16Layout) {
    LoadedResources r(ws.compile(R"(
1 VERSIONINFO
FILEVERSION 1, 2, 3, 4
PRODUCTVERSION 2, 0
FILEFLAGSMASK 0x3FL
FILEOS 0x10001L
FILETYPE 1
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040904E4"
        BEGIN
            VALUE "CompanyName", "Maker"
            VALUE "FileVersion", "1.0\0"
        END
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x409, 1252
    END
END
)").blob);
    auto data = r.data(RT_VERSION, MAKEINTRESOURCE(1));
    ASSERT_GE(data.size(), 4u);
    // The root's length must cover the whole resource, with no bytes left over after it.
    EXPECT_EQ(static_cast<size_t>(data[0] | data[1] << 8), data.size());
    VersionBlock root = read_version_block(data, 0);
    EXPECT_EQ(root.key, "VS_VERSION_INFO");
    ASSERT_EQ(root.value.size(), resfmt::kFixedFileInfoSize);
    auto dword = [&](int i) {
        std::uint32_t v;
        // Copied because the byte buffer isn't a 32-bit object; the comparison relies on a host
        // that stores the low byte first.
        std::memcpy(&v, root.value.data() + 4 * i, 4);
        return v;
    };
    EXPECT_EQ(dword(0), resfmt::kVsSignature);
    // Versions are packed as two words per double word, the earlier number in the high half: 1, 2
    // gives 0x00010002.
    EXPECT_EQ(dword(2), 0x00010002u);
    EXPECT_EQ(dword(3), 0x00030004u);
    // PRODUCTVERSION named only two numbers, and the missing ones are stored as zero.
    EXPECT_EQ(dword(4), 0x00020000u);
    EXPECT_EQ(dword(5), 0u);
    EXPECT_EQ(dword(6), 0x3Fu);
    EXPECT_EQ(dword(8), 0x10001u);
    EXPECT_EQ(dword(9), 1u);

    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].key, "StringFileInfo");
    ASSERT_EQ(root.children[0].children.size(), 1u);
    const auto& table = root.children[0].children[0];
    EXPECT_EQ(table.key, "040904E4");
    ASSERT_EQ(table.children.size(), 2u);
    EXPECT_EQ(table.children[0].key, "CompanyName");
    // The length 6 takes in the terminator, which is stored although the script doesn't write one.
    EXPECT_EQ(table.children[0].value, bytes(std::string("Maker", 6)));
    // Here the script already ends the text with \0, and no second terminator is added: 4 bytes,
    // not 5.
    EXPECT_EQ(table.children[1].value, bytes(std::string("1.0", 4)));
    EXPECT_EQ(root.children[1].key, "VarFileInfo");
    ASSERT_EQ(root.children[1].children.size(), 1u);
    EXPECT_EQ(root.children[1].children[0].key, "Translation");
    // Numbers are stored as words, low byte first; 1252 is 0x04E4.
    EXPECT_EQ(root.children[1].children[0].value, bytes({0x09, 0x04, 0xE4, 0x04}));
}

TEST_F(RcFormats, NamesAreUpperCaseAndTypesMayBeNamed) {
    LoadedResources r(ws.compile(R"(
"Quoted Name" RCDATA { 1 }
mixedCase MyType { 2 }
)").blob);
    // Entries are expected in the order of the script, which is what the indexes below rely on.
    const auto& entries = r.table().entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name_name, "QUOTED NAME");
    EXPECT_EQ(entries[1].type_name, "MYTYPE");
    EXPECT_EQ(entries[1].name_name, "MIXEDCASE");
    // The lookup ignores case for the type name as well as for the resource name.
    EXPECT_EQ(r.data("mytype", "MixedCase"), bytes({2, 0}));
}

}  // namespace
