// String lists moved into and out of list boxes, combo boxes and edit
// controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/test_windows.h"
#include "support/strlist.h"
#include "support_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Moves texts between one string list and real child windows, then checks both sides. SetUp starts
// the library before it makes the parent window and the list, and TearDown destroys the list
// before the library goes. The controls are children of that parent and are made by each test as
// it needs them.
class SupportStringListWindow : public vtl::test::SupportTest {
protected:
    void SetUp() override {
        SupportTest::SetUp();
        parent_ = vtl::test::create_test_window("parent", nullptr);
        list_ = MSTR_CREATE(nullptr);
    }
    void TearDown() override {
        MSTR_DESTROY(list_);
        SupportTest::TearDown();
    }
    HWND control(const char* class_name, DWORD style, const char* text = "") {
        return CreateWindow(class_name, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 100, parent_, 0, 0, nullptr);
    }
    Texts texts() const {
        Texts out;
        for (LPSTR item = MSTR_FIRST(list_); item; item = MSTR_NEXT(item)) out.push_back(item);
        return out;
    }
    // List and combo boxes use different messages for the same question, so the caller passes the
    // pair that suits the control.
    static Texts list_box_texts(HWND box, UINT count_msg, UINT text_msg) {
        Texts out;
        LRESULT n = SendMessage(box, count_msg, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            // The text message takes no buffer size, so the items read here must stay below 256
            // characters.
            char text[256];
            SendMessage(box, text_msg, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    HWND parent_ = 0;
    HANDLE list_ = 0;
};

TEST_F(SupportStringListWindow, FillsListAndComboBoxesReplacingWhatTheyHeld) {
    for (const char* t : {"pear", "apple", "fig"}) MSTR_ADD(list_, t);
    // The class name is written in different cases because window classes are matched without
    // regard to case.
    HWND plain = control("LISTBOX", 0);
    HWND sorted = control("ListBox", LBS_SORT);
    HWND combo = control("COMBOBOX", CBS_DROPDOWNLIST);
    SendMessage(plain, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("old"));
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("old"));
    EXPECT_TRUE(MSTR_TOWND(list_, plain));
    EXPECT_TRUE(MSTR_TOWND(list_, sorted));
    EXPECT_TRUE(MSTR_TOWND(list_, combo));
    EXPECT_EQ(list_box_texts(plain, LB_GETCOUNT, LB_GETTEXT), (Texts{"pear", "apple", "fig"}));
    // The sorting style takes effect during the fill, so this box does not keep the list's order.
    EXPECT_EQ(list_box_texts(sorted, LB_GETCOUNT, LB_GETTEXT), (Texts{"apple", "fig", "pear"}));
    EXPECT_EQ(list_box_texts(combo, CB_GETCOUNT, CB_GETLBTEXT), (Texts{"pear", "apple", "fig"}));

    HWND button = control("BUTTON", BS_PUSHBUTTON, "OK");
    // A button cannot hold a list, and window 0 fails in the same way.
    EXPECT_FALSE(MSTR_TOWND(list_, button));
    EXPECT_FALSE(MSTR_TOWND(list_, 0));
}

TEST_F(SupportStringListWindow, ReadsListBoxesComboBoxesAndTheNonEmptyLinesOfEdits) {
    HWND box = control("LISTBOX", 0);
    // The long item shows that texts are not cut at a small fixed buffer.
    std::string long_item(2000, 'l');
    for (const char* t : {"one", "", long_item.c_str()}) SendMessage(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    MSTR_ADD(list_, "replaced");
    EXPECT_EQ(MSTR_FROMWND(list_, box), 3);
    // An empty item of a list box is kept, whereas empty lines of an edit control are skipped.
    EXPECT_EQ(texts(), (Texts{"one", "", long_item}));

    HWND combo = control("COMBOBOX", CBS_DROPDOWNLIST);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("c"));
    EXPECT_EQ(MSTR_FROMWND(list_, combo), 1);
    EXPECT_EQ(texts(), Texts{"c"});

    HWND edit = control("EDIT", ES_MULTILINE, "first\r\n\r\nsecond\r\n");
    // The text has two empty lines, one in the middle and one behind the last line break, and
    // neither counts.
    EXPECT_EQ(MSTR_FROMWND(list_, edit), 2);
    EXPECT_EQ(texts(), (Texts{"first", "second"}));
    SetWindowText(edit, "");
    // An empty edit control is a success with 0 items and empties the list. An unsupported class
    // returns -1 and leaves the list alone.
    EXPECT_EQ(MSTR_FROMWND(list_, edit), 0);
    EXPECT_EQ(texts(), Texts{});

    MSTR_ADD(list_, "kept");
    EXPECT_EQ(MSTR_FROMWND(list_, control("STATIC", 0, "text")), -1);
    EXPECT_EQ(texts(), Texts{"kept"});
}

}  // namespace
