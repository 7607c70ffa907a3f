// The hook that finds the common dialogs: the mark of the common-dialog
// module, the scroll bars of the file and directory lists, the hand-over
// at WM_INITDIALOG, and the marks gone with their windows.
//
// A widened list shows its horizontal bar when its items are wider than
// the list (and hides it otherwise, which clears WS_HSCROLL), so the tests
// give the lists a wide extent before reading their style.
#include "core/vtllib.h"
#include "platform/commdlg.h"
#include "scenario/core_fixture.h"
#include "support/dialogs.h"

namespace vtl::test {
namespace {

using CoreHook = CoreTest;

// Returns 0 when no such dialog is open.
HWND find_open_dialog() { return find_top_window("#32770", "Open"); }

TEST_F(CoreHook, TheCommonOpenDialogIsMarkedItsListsWidenedAndHandedOver) {
    boot_core();
    ASSERT_EQ(init(), 1);
    auto is_open = core<decltype(&VTL_ISOPENDIALOG)>("VTL_ISOPENDIALOG");
    auto prop_get = module_export<decltype(&PROP_GET)>("VTLLIBS", "PROP_GET");
    ASSERT_TRUE(is_open && prop_get);
    EXPECT_FALSE(is_open());

    TaskAgent app("C:\\APPS\\EDITOR.EXE");
    char file[260] = "";
    OPENFILENAME ofn{};
    BOOL result = TRUE;
    app.post([&] {
        ofn.lStructSize = OPENFILENAME_SIZE_WIN16;
        ofn.hwndOwner = app.window();
        ofn.lpstrFilter = "All Files (*.*)\0*.*\0";
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        result = GetOpenFileName(&ofn);
    });
    HWND dialog = find_open_dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(prop_get(dialog, "CommonDialog"), 1);
    EXPECT_NE(prop_get(dialog, "VTLAppProp"), 0) << "attached";
    EXPECT_TRUE(is_open());
    for (int id : {1120, 1121}) {
        // The list shows its horizontal bar once its items are wider than
        // the list, and only then.
        HWND list = GetDlgItem(dialog, id);
        EXPECT_FALSE(GetWindowLong(list, GWL_STYLE) & WS_HSCROLL) << id;
        SendMessage(list, LB_SETHORIZONTALEXTENT, 2000, 0);
        LONG style = GetWindowLong(list, GWL_STYLE);
        EXPECT_TRUE(style & WS_HSCROLL) << id;
        EXPECT_FALSE(style & LBS_DISABLENOSCROLL) << id;
    }
    click(GetDlgItem(dialog, IDCANCEL));
    EXPECT_FALSE(result);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(is_open()) << "the mark went with the dialog";
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreHook, OnlyListBoxes1120And1121OfAMarkedParentAreWidened) {
    struct Case {
        const char* why;
        bool marked;
        const char* cls;
        int id;
        bool widened;
    };
    const Case cases[] = {
        {"file list of a marked dialog", true, "listbox", 1120, true},
        {"directory list, class in capitals", true, "LISTBOX", 1121, true},
        {"another list box", true, "listbox", 1122, false},
        {"an edit with the file list's id", true, "edit", 1120, false},
        {"a dialog that is not a common dialog", false, "listbox", 1120, false},
    };
    boot_core();
    ASSERT_EQ(init(), 1);
    auto prop_set = module_export<decltype(&PROP_SET)>("VTLLIBS", "PROP_SET");
    TaskAgent app("C:\\APPS\\EDITOR.EXE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LONG style = 0;
        app.run([&] {
            HWND parent = create_test_window("Dialog", nullptr);
            if (c.marked) prop_set(parent, "CommonDialog", 1);
            HWND child = CreateWindow(c.cls, "", WS_CHILD | WS_VSCROLL | LBS_DISABLENOSCROLL, 0, 0, 50, 50, parent,
                                      static_cast<HMENU>(c.id), app.instance(), nullptr);
            SendMessage(child, LB_SETHORIZONTALEXTENT, 2000, 0);
            style = GetWindowLong(child, GWL_STYLE);
            DestroyWindow(parent);
        });
        EXPECT_EQ((style & WS_HSCROLL) != 0, c.widened);
        EXPECT_EQ((style & LBS_DISABLENOSCROLL) == 0, c.widened);
    }
    EXPECT_FALSE(core<decltype(&VTL_ISOPENDIALOG)>("VTL_ISOPENDIALOG")()) << "marks of destroyed windows are gone";
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreHook, ANegativeCodePassesThroughAndOtherMessagesOnlyChain) {
    boot_core();
    ASSERT_EQ(init(), 1);
    auto hook = core<decltype(&VTL_CALLWNDPROC)>("VTL_CALLWNDPROC");
    auto prop_set = module_export<decltype(&PROP_SET)>("VTLLIBS", "PROP_SET");
    auto prop_get = module_export<decltype(&PROP_GET)>("VTLLIBS", "PROP_GET");
    launcher_->run([&] {
        HWND w = create_test_window("Marked", nullptr);
        prop_set(w, "CommonDialog", 1);
        CWPSTRUCT destroy{0, 0, WM_NCDESTROY, w};
        CWPSTRUCT other{0, 0, WM_SIZE, w};
        EXPECT_EQ(hook(-1, 0, reinterpret_cast<LPARAM>(&destroy)), 0);
        EXPECT_EQ(prop_get(w, "CommonDialog"), 1) << "a negative code does nothing";
        hook(HC_ACTION, 0, reinterpret_cast<LPARAM>(&other));
        EXPECT_EQ(prop_get(w, "CommonDialog"), 1);
        hook(HC_ACTION, 0, reinterpret_cast<LPARAM>(&destroy));
        EXPECT_EQ(prop_get(w, "CommonDialog"), 0);
        DestroyWindow(w);
    });
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
