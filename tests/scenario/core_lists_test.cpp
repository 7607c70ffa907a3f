// The file and directory lists of an attached dialog: long names shown and
// sorted by, the tree of long directory names with its folder pictures,
// the first-letter search, the keys and clicks that reach the toolbar's
// commands, and the directory kept at a Tab out of the list.
#include <algorithm>
#include <functional>

#include "core/vtllib.h"
#include "harness/screen_probe.h"
#include "scenario/core_dialog_fixture.h"

namespace vtl::test {
namespace {

using Texts = std::vector<std::string>;

// What reaches the toolbar window: its procedure is wrapped by one that
// notes the WM_COMMAND and WM_USER messages.
struct ToolbarMessage {
    UINT message;
    WPARAM wParam;
};
std::vector<ToolbarMessage> g_toolbar_messages;
WNDPROC g_toolbar_procedure = nullptr;
// Takes what the lists ask of the toolbar window (menu requests, and
// commands, which carry no control) without running it: the menus and
// commands are the toolbar window's own tests'.
LRESULT CALLBACK noting_procedure(HWND w, UINT m, WPARAM wParam, LPARAM lParam) {
    if ((m == WM_COMMAND && lParam == 0) || m == WM_USER) {
        g_toolbar_messages.push_back({m, wParam});
        return 0;
    }
    return CallWindowProc(g_toolbar_procedure, w, m, wParam, lParam);
}

// The pixels of one list item drawn by paint into a bitmap of its size.
using Pixels = std::vector<std::vector<COLORREF>>;

class CoreLists : public CoreDialogTest {
protected:
    // C:\DOCS with two files that have long names (one line written by
    // another program with its own data after 0x04) and three without.
    void start_in_docs(std::map<std::string, std::vector<std::uint8_t>> records = {}) {
        for (const char* f : {"ALPHA.TXT", "REPORT.DOC", "NOTES.TXT", "RECIPE.TXT", "ZULU.TXT"})
            write_host_file(std::string("C:\\DOCS\\") + f, "x");
        write_host_file("C:\\DOCS\\DESCRIPT.ION",
                        std::string("REPORT.DOC Report for May.doc\r\nNOTES.TXT Agenda and notes\x04") + "PRG 42\r\n");
        start(records.empty() ? records : configured_editor(records));
    }
    HWND open_in(DialogRun& run, const char* directory, DWORD flags = OFN_HIDEREADONLY) {
        prepare(run, flags);
        run.ofn.lpstrFilter = "All Files (*.*)\0*.*\0";
        run.ofn.lpstrInitialDir = directory;
        HWND dialog = open(run);
        if (dialog) note_toolbar(dialog);
        return dialog;
    }
    void note_toolbar(HWND dialog) {
        DLGCONTEXT* c = dialog_context(context_of(dialog));
        g_toolbar_messages.clear();
        if (!c || !c->toolbarWindow) return;
        HWND window = c->toolbarWindow;
        app_->run([&] {
            g_toolbar_procedure = reinterpret_cast<WNDPROC>(
                SetWindowLong(window, GWL_WNDPROC, reinterpret_cast<LPARAM>(noting_procedure)));
        });
    }
    static std::vector<WPARAM> toolbar_requests(UINT message) {
        std::vector<WPARAM> out;
        for (const ToolbarMessage& m : g_toolbar_messages)
            if (m.message == message) out.push_back(m.wParam);
        return out;
    }

    Pixels capture(HWND list, int item, const std::function<void(HDC, const RECT&)>& paint) {
        Pixels pixels;
        app_->run([&] {
            RECT r;
            SendMessage(list, LB_GETITEMRECT, item, reinterpret_cast<LPARAM>(&r));
            int w = r.right - r.left, h = r.bottom - r.top;
            HDC screen = GetDC(list);
            HDC dc = CreateCompatibleDC(screen);
            HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
            HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
            HGDIOBJ oldFont = 0;
            if (auto font = static_cast<HFONT>(SendMessage(list, WM_GETFONT, 0, 0))) oldFont = SelectObject(dc, font);
            RECT area{0, 0, w, h};
            paint(dc, area);
            pixels.assign(static_cast<size_t>(h), std::vector<COLORREF>(static_cast<size_t>(w)));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y)][static_cast<size_t>(x)] = GetPixel(dc, x, y);
            if (oldFont) SelectObject(dc, oldFont);
            SelectObject(dc, oldBitmap);
            DeleteObject(bitmap);
            DeleteDC(dc);
            ReleaseDC(list, screen);
        });
        return pixels;
    }
    // The item as the dialog draws it (not selected, without focus).
    Pixels drawn(HWND dialog, HWND list, int item) {
        return capture(list, item, [&](HDC dc, const RECT& area) {
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_LISTBOX;
            dis.CtlID = static_cast<UINT>(GetDlgCtrlID(list));
            dis.itemID = static_cast<UINT>(item);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.hwndItem = list;
            dis.hDC = dc;
            dis.rcItem = area;
            dis.itemData = static_cast<DWORD>(SendMessage(list, LB_GETITEMDATA, item, 0));
            SendMessage(dialog, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        });
    }
    // A text on the window colour at x, as an item shows it.
    Pixels text_at(HWND list, int item, const std::string& text, int x) {
        return capture(list, item, [&](HDC dc, const RECT& area) {
            HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
            FillRect(dc, &area, brush);
            DeleteObject(brush);
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            RECT r = area;
            r.left = x;
            DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        });
    }
    // The columns from x on of two drawings are alike.
    static bool same_from(const Pixels& a, const Pixels& b, int x) {
        if (a.size() != b.size() || a.empty()) return false;
        for (size_t y = 0; y < a.size(); ++y)
            for (size_t i = static_cast<size_t>(x); i < a[y].size() && i < b[y].size(); ++i)
                if (a[y][i] != b[y][i]) return false;
        return true;
    }
    static int index_of(const Texts& items, const std::string& name) {
        auto it = std::find(items.begin(), items.end(), name);
        return it == items.end() ? -1 : static_cast<int>(it - items.begin());
    }
    void type_in(HWND list, const std::string& text) {
        app_->run([&] { SetFocus(list); });
        type_text(text);
    }
};

TEST_F(CoreLists, TheFileListShowsLongNamesSortedByThemAndWithoutTypesWhenAsked) {
    start_in_docs();
    DialogRun run;
    HWND dialog = open_in(run, "C:\\DOCS");
    ASSERT_TRUE(dialog);
    HWND files = GetDlgItem(dialog, 1120);
    Texts items = list_items(files);
    EXPECT_EQ(items, (Texts{"notes.txt", "alpha.txt", "descript.ion", "recipe.txt", "report.doc", "zulu.txt"}))
        << "Agenda and notes, alpha.txt, descript.ion, recipe.txt, Report for May.doc, zulu.txt";
    struct Shown {
        const char* dosName;
        const char* text;
    };
    for (Shown s : {Shown{"report.doc", "Report for May.doc"}, Shown{"notes.txt", "Agenda and notes"},
                    Shown{"alpha.txt", "alpha.txt"}}) {
        int i = index_of(items, s.dosName);
        EXPECT_TRUE(same_from(drawn(dialog, files, i), text_at(files, i, s.text, 3), 0)) << s.text;
    }
    host::save_screenshot(screenshot_path("core_lists_long_file_names.png"));
    cancel(dialog);

    // Without file types the names lose their extensions.
    write_records({{"PROF.EDITOR.Open.Main", RecordBuilder().flag(153, 0).bytes()}});
    dialog = open_in(run, "C:\\DOCS");
    ASSERT_TRUE(dialog);
    files = GetDlgItem(dialog, 1120);
    int report = index_of(list_items(files), "report.doc");
    EXPECT_TRUE(same_from(drawn(dialog, files, report), text_at(files, report, "Report for May", 3), 0));
    int alpha = index_of(list_items(files), "alpha.txt");
    EXPECT_TRUE(same_from(drawn(dialog, files, alpha), text_at(files, alpha, "alpha", 3), 0));
    cancel(dialog);

    // Without long names the common dialog's own order and drawing.
    write_records({{"PROF.EDITOR.Open.Main", RecordBuilder().flag(1241, 0).bytes()}});
    dialog = open_in(run, "C:\\DOCS");
    ASSERT_TRUE(dialog);
    files = GetDlgItem(dialog, 1120);
    items = list_items(files);
    EXPECT_EQ(items, (Texts{"alpha.txt", "descript.ion", "notes.txt", "recipe.txt", "report.doc", "zulu.txt"}));
    report = index_of(items, "report.doc");
    EXPECT_FALSE(same_from(drawn(dialog, files, report), text_at(files, report, "Report for May.doc", 3), 0));
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreLists, ALetterSelectsTheNextLongNameStartingWithItAndWrapsRound) {
    start_in_docs();
    DialogRun run;
    HWND dialog = open_in(run, "C:\\DOCS");
    ASSERT_TRUE(dialog);
    HWND files = GetDlgItem(dialog, 1120);
    Texts items = list_items(files);
    type_in(files, "r");
    EXPECT_EQ(list_selection(files), index_of(items, "recipe.txt"));
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1152)), "recipe.txt") << "the dialog hears of the selection";
    type_in(files, "R");
    EXPECT_EQ(list_selection(files), index_of(items, "report.doc"));
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1152)), "Report for May.doc");
    type_in(files, "r");
    EXPECT_EQ(list_selection(files), index_of(items, "recipe.txt")) << "round to the first";
    type_in(files, "a");
    EXPECT_EQ(list_selection(files), index_of(items, "notes.txt")) << "round, by its long name: Agenda and notes";
    type_in(files, "q");
    EXPECT_EQ(list_selection(files), index_of(items, "notes.txt")) << "no name with Q: nothing changes";
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

// The search ends also in a list without a caret item, and in a
// multi-selection list the found file is the only one selected.
TEST_F(CoreLists, TheSearchEndsWithoutACaretAndSelectsOnlyTheFoundFileAmongSeveral) {
    start_in_docs();
    DialogRun run;
    HWND dialog = open_in(run, "C:\\DOCS", OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT);
    ASSERT_TRUE(dialog);
    HWND files = GetDlgItem(dialog, 1120);
    Texts items = list_items(files);
    app_->run([&] {
        SendMessage(files, LB_SETSEL, TRUE, index_of(items, "alpha.txt"));
        SendMessage(files, LB_SETSEL, TRUE, index_of(items, "zulu.txt"));
    });
    type_in(files, "r");
    EXPECT_EQ(list_selected_items(files), std::vector<int>{index_of(items, "recipe.txt")});
    type_in(files, "r");
    EXPECT_EQ(list_selected_items(files), std::vector<int>{index_of(items, "report.doc")});
    cancel(dialog);

    // An empty list and a list whose caret is gone: each item once.
    dialog = open_in(run, "C:\\DOCS");
    ASSERT_TRUE(dialog);
    files = GetDlgItem(dialog, 1120);
    app_->run([&] { SendMessage(files, LB_SETCURSEL, static_cast<WPARAM>(-1), 0); });
    type_in(files, "q");
    EXPECT_EQ(list_selection(files), -1);
    type_in(files, "z");
    EXPECT_EQ(list_selection(files), index_of(items, "zulu.txt"));
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreLists, ARefillKeepsEverySelectedFileOfAMultiSelectionList) {
    start_in_docs();
    DialogRun run;
    HWND dialog = open_in(run, "C:\\DOCS", OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT);
    ASSERT_TRUE(dialog);
    HWND files = GetDlgItem(dialog, 1120);
    DLGCONTEXT* c = dialog_context(context_of(dialog));
    ASSERT_TRUE(c);
    // The common dialog lists the files again in DOS order, with two of
    // them selected; the refill sorts them by long names again.
    app_->run([&] {
        SendMessage(files, LB_RESETCONTENT, 0, 0);
        for (const char* f : {"alpha.txt", "notes.txt", "recipe.txt", "report.doc", "zulu.txt"})
            SendMessage(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f));
        SendMessage(files, LB_SETSEL, TRUE, 3);
        SendMessage(files, LB_SETSEL, TRUE, 4);
        InvalidateRect(files, nullptr, TRUE);
        UpdateWindow(files);
    });
    Texts items = list_items(files);
    std::vector<int> selected = list_selected_items(files);
    Texts names;
    for (int i : selected) names.push_back(items[static_cast<size_t>(i)]);
    EXPECT_EQ(names, (Texts{"report.doc", "zulu.txt"}));
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreLists, InsertAndDeletePostTheFileCommandsToTheToolbar) {
    std::filesystem::create_directories(host("C:\\DOCS\\SUB"));
    start_in_docs();
    DialogRun run;
    HWND dialog = open_in(run, "C:\\DOCS");
    ASSERT_TRUE(dialog);
    HWND files = GetDlgItem(dialog, 1120), dirs = GetDlgItem(dialog, 1121);
    struct Case {
        HWND list;
        const char* keys;
        WPARAM command;
    };
    for (Case k : {Case{files, "Insert", 401}, Case{files, "Shift+Insert", 402}, Case{files, "Alt+Insert", 403},
                   Case{files, "Delete", 400}, Case{dirs, "Insert", 404}, Case{dirs, "Shift+Insert", 401},
                   Case{dirs, "Delete", 400}}) {
        g_toolbar_messages.clear();
        app_->run([&] { SetFocus(k.list); });
        press_keys(k.keys);
        EXPECT_EQ(toolbar_requests(WM_COMMAND), std::vector<WPARAM>{k.command}) << k.keys;
    }
    // An inactive dialog posts nothing.
    DLGCONTEXT* c = dialog_context(context_of(dialog));
    app_->run([&] { SetFocus(files); });
    c->active = 0;
    g_toolbar_messages.clear();
    press_keys("Delete");
    EXPECT_TRUE(toolbar_requests(WM_COMMAND).empty());
    c->active = 1;
    cancel(dialog);

    write_records({{"PROF.EDITOR.Open.Main", RecordBuilder().flag(127, 0).bytes()}});
    dialog = open_in(run, "C:\\DOCS");
    ASSERT_TRUE(dialog);
    app_->run([&] { SetFocus(GetDlgItem(dialog, 1120)); });
    press_keys("Delete");
    press_keys("Insert");
    EXPECT_TRUE(toolbar_requests(WM_COMMAND).empty()) << "key 127 off";
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreLists, ARightClickSelectsTheItemUnderThePointerAndAsksForItsMenu) {
    std::filesystem::create_directories(host("C:\\DOCS\\SUB"));
    start_in_docs();
    DialogRun run;
    HWND dialog = open_in(run, "C:\\DOCS");
    ASSERT_TRUE(dialog);
    HWND files = GetDlgItem(dialog, 1120), dirs = GetDlgItem(dialog, 1121);
    Texts items = list_items(files);
    auto right_click_item = [&](HWND list, int item) {
        RECT r;
        app_->run([&] { SendMessage(list, LB_GETITEMRECT, item, reinterpret_cast<LPARAM>(&r)); });
        click_client(list, r.left + 10, (r.top + r.bottom) / 2, 1);
    };
    right_click_item(files, index_of(items, "zulu.txt"));
    EXPECT_EQ(list_selection(files), index_of(items, "zulu.txt"));
    EXPECT_EQ(toolbar_requests(WM_USER), std::vector<WPARAM>{516});
    g_toolbar_messages.clear();
    int sub = index_of(list_items(dirs), "sub");
    right_click_item(dirs, sub);
    EXPECT_EQ(list_selection(dirs), sub);
    EXPECT_EQ(toolbar_requests(WM_USER), std::vector<WPARAM>{514});
    cancel(dialog);

    // In a multi-selection list a selected file stays selected.
    dialog = open_in(run, "C:\\DOCS", OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT);
    ASSERT_TRUE(dialog);
    files = GetDlgItem(dialog, 1120);
    app_->run([&] {
        SendMessage(files, LB_SETSEL, TRUE, index_of(items, "alpha.txt"));
        SendMessage(files, LB_SETSEL, TRUE, index_of(items, "zulu.txt"));
    });
    right_click_item(files, index_of(items, "zulu.txt"));
    EXPECT_EQ(list_selected_items(files), (std::vector<int>{index_of(items, "alpha.txt"), index_of(items, "zulu.txt")}));
    right_click_item(files, index_of(items, "notes.txt"));
    EXPECT_TRUE(SendMessage(files, LB_GETSEL, index_of(items, "notes.txt"), 0) > 0) << "an unselected one is selected";
    cancel(dialog);

    write_records({{"System Config", RecordBuilder()
                                         .list(124, {"EDITOR\tLetter Writer"})
                                         .list(203, {"Letter Writer"})
                                         .flag(4029, 1)
                                         .bytes()}});
    EXPECT_EQ(uninit(), 1);
    ASSERT_EQ(init(), 1);
    dialog = open_in(run, "C:\\DOCS");
    ASSERT_TRUE(dialog);
    files = GetDlgItem(dialog, 1120);
    right_click_item(files, index_of(items, "zulu.txt"));
    EXPECT_TRUE(toolbar_requests(WM_USER).empty()) << "the right button ignored";
    EXPECT_NE(list_selection(files), index_of(items, "zulu.txt"));
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreLists, AnAltClickViewsTheFileClicked) {
    start_in_docs();
    DialogRun run;
    HWND dialog = open_in(run, "C:\\DOCS");
    ASSERT_TRUE(dialog);
    HWND files = GetDlgItem(dialog, 1120);
    int zulu = index_of(list_items(files), "zulu.txt");
    {
        KeysHeld alt({VK_MENU});
        click_list_item(files, zulu);
    }
    // The file has no viewer on this machine: the viewing entry offers to
    // run it instead.
    auto box = current_message_box();
    ASSERT_TRUE(box) << "the viewer entry answers";
    EXPECT_EQ(box->text, "A viewer does not exist for this file. Would you like to run this file as an application?");
    answer_message_box("No");
    EXPECT_EQ(list_selection(files), zulu);
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

class CoreDirectoryTree : public CoreLists {
protected:
    // C:\DOCS\PROJECTS\MAY, the last two with long names, and two
    // subdirectories of MAY, one of them with a name wider than the list.
    void start_nested(std::map<std::string, std::vector<std::uint8_t>> records = {}) {
        for (const char* d : {"C:\\DOCS\\PROJECTS\\MAY\\DRAFTS", "C:\\DOCS\\PROJECTS\\MAY\\FINAL"})
            std::filesystem::create_directories(host(d));
        write_host_file("C:\\DOCS\\DESCRIPT.ION", "PROJECTS Projects of the Year\r\n");
        write_host_file("C:\\DOCS\\PROJECTS\\DESCRIPT.ION", "MAY Work for May\r\n");
        write_host_file("C:\\DOCS\\PROJECTS\\MAY\\DESCRIPT.ION",
                        "FINAL The final versions that went out to every customer\r\n");
        start(records.empty() ? records : configured_editor(records));
    }
};

TEST_F(CoreDirectoryTree, LongDirectoryNamesAreIndentedWithTheirFoldersAndScrollSideways) {
    start_nested();
    DialogRun run;
    HWND dialog = open_in(run, "C:\\DOCS\\PROJECTS\\MAY");
    ASSERT_TRUE(dialog);
    HWND dirs = GetDlgItem(dialog, 1121);
    EXPECT_EQ(list_items(dirs), (Texts{"c:\\", "docs", "projects", "may", "drafts", "final"}));
    host::save_screenshot(screenshot_path("core_lists_directory_tree.png"));
    // Item, text shown, its level (22 + 4 pixels per level), its picture.
    struct Item {
        int id;
        const char* text;
        int level;
        int image;
    };
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    for (Item it : {Item{0, "c:\\", 0, 0}, Item{1, "docs", 1, 0}, Item{2, "Projects of the Year", 2, 0},
                    Item{3, "Work for May", 3, 1}, Item{4, "drafts", 4, 2},
                    Item{5, "The final versions that went out to every customer", 4, 2}}) {
        int x = 22 + 4 * it.level;
        Pixels shown = drawn(dialog, dirs, it.id);
        EXPECT_TRUE(same_from(shown, text_at(dirs, it.id, it.text, x), x)) << it.text;
        // The folder: 16 x 15 pixels ending 3 pixels before the text; the
        // key colour shows the list's background.
        size_t mid = shown.size() / 2;
        EXPECT_NE(shown[mid][static_cast<size_t>(x - 19 + 6)], window) << it.text;
        EXPECT_EQ(shown[mid][static_cast<size_t>(x - 19)], window) << it.text << ": the key colour";
        // Open folders have their back in the darker shade, closed ones not.
        COLORREF back = shown[mid - 3][static_cast<size_t>(x - 19 + 8)];
        EXPECT_EQ(back == RGB(0x80, 0x80, 0x00), it.image != 2) << it.text;
    }
    LRESULT extent = 0;
    RECT client;
    app_->run([&] {
        extent = SendMessage(dirs, LB_GETHORIZONTALEXTENT, 0, 0);
        GetClientRect(dirs, &client);
    });
    EXPECT_GT(extent, client.right) << "the widest name scrolls sideways";
    cancel(dialog);

    write_records({{"PROF.EDITOR.Open.Main", RecordBuilder().flag(1277, 0).bytes()}});
    dialog = open_in(run, "C:\\DOCS\\PROJECTS\\MAY");
    ASSERT_TRUE(dialog);
    dirs = GetDlgItem(dialog, 1121);
    EXPECT_FALSE(same_from(drawn(dialog, dirs, 3), text_at(dirs, 3, "Work for May", 34), 34)) << "the dialog draws";
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreDirectoryTree, ALetterFindsADirectoryByItsLongNameAndTabKeepsTheHighlight) {
    start_nested();
    DialogRun run;
    HWND dialog = open_in(run, "C:\\DOCS\\PROJECTS\\MAY");
    ASSERT_TRUE(dialog);
    HWND dirs = GetDlgItem(dialog, 1121);
    type_in(dirs, "t");
    EXPECT_EQ(list_selection(dirs), 5) << "The final versions...";
    type_in(dirs, "p");
    EXPECT_EQ(list_selection(dirs), 2) << "Projects of the Year";
    press_keys("Tab");
    EXPECT_NE(GetFocus(), dirs);
    EXPECT_EQ(list_selection(dirs), 2) << "the highlighted directory stays";
    cancel(dialog);

    write_records({{"PROF.EDITOR.Open.Main", RecordBuilder().flag(147, 0).bytes()}});
    dialog = open_in(run, "C:\\DOCS\\PROJECTS\\MAY");
    ASSERT_TRUE(dialog);
    dirs = GetDlgItem(dialog, 1121);
    type_in(dirs, "p");
    EXPECT_EQ(list_selection(dirs), 2);
    press_keys("Tab");
    EXPECT_EQ(list_selection(dirs), 3) << "the common dialog goes back to the current directory";
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
