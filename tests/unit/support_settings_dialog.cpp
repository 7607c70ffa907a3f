// Settings values in dialog controls: how each kind of control shows them,
// how they are read back, and the checks that refuse bad input.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "harness/test_windows.h"
#include "harness/user_actions.h"
#include "support/strlist.h"
#include "support/strings.h"
#include "support_database_fixture.h"

namespace vtl::test {
namespace {

using Texts = std::vector<std::string>;

// The values behind the form, with one field for each pairing of key type and control that the
// tests cover.
struct Form {
    WORD check;
    WORD amount;
    DWORD price;
    char name[16];
    HANDLE paths;
    WORD choice;
    char pick[16];
    DWORD total;
    HANDLE recent;
};

// Each number is both the id of a key and that of its control, which is how a value finds its
// place in the window.
enum : WORD { kCheck = 101, kAmount, kPrice, kName, kPaths, kChoice, kPick, kTotal, kRecent };

// A string list with a split text is shown as one line in an edit control, as for kPaths; without
// one its items fill a list box, as for kRecent. There the 6 limits the length of an item and the
// 3 their number. Keys are handled in table order, which decides what has been read when a check
// fails.
const PARAMKEY kFormKeys[] = {
    {.id = kCheck, .type = PARAM_FLAG, .offset = offsetof(Form, check), .size = 2},
    {.id = kAmount, .minimum = 1, .maximum = 50000, .type = PARAM_NUMBER, .flags = PARAM_THOUSANDS,
     .offset = offsetof(Form, amount), .size = 2},
    {.id = kPrice, .type = PARAM_DECIMAL, .flags = PARAM_DOLLAR, .offset = offsetof(Form, price), .size = 4},
    {.id = kName, .type = PARAM_TEXT, .flags = PARAM_NOTBLANK, .offset = offsetof(Form, name), .size = 16},
    {.id = kPaths, .split = ";", .minimum = 20, .maximum = 10, .type = PARAM_STRLIST, .offset = offsetof(Form, paths),
     .size = 2},
    {.id = kChoice, .type = PARAM_NUMBER, .offset = offsetof(Form, choice), .size = 2},
    {.id = kPick, .type = PARAM_TEXT, .offset = offsetof(Form, pick), .size = 16},
    {.id = kTotal, .minimum = -1, .maximum = -1, .type = PARAM_LONG, .flags = PARAM_THOUSANDS,
     .offset = offsetof(Form, total), .size = 4},
    {.id = kRecent, .minimum = 6, .maximum = 3, .type = PARAM_STRLIST, .offset = offsetof(Form, recent), .size = 2},
    {.type = PARAM_END},
};

class SupportSettingsDialog : public SupportFilesTest {
protected:
    void SetUp() override {
        SupportFilesTest::SetUp();
        // No database and no section: only the dialog side is used. The object works directly on
        // form_, so the tests set and check values there.
        settings_ = PARAM_CREATE(0, kFormKeys, &form_, nullptr, nullptr);
    }
    void TearDown() override {
        PARAM_DESTROY(settings_);
        SupportFilesTest::TearDown();
    }
    // The form's window, with one control per key, belongs to a task of
    // its own, so that the message boxes of the checks run there and can be
    // answered; in_task runs a body in that task.
    void in_task(std::function<void()> body) {
        // Kept in a member because the posted message only says that there is something to run.
        // The body must have finished before in_task is called again, since that call replaces it.
        body_ = std::move(body);
        // The first call builds the task and its window; later calls in the same test find the
        // controls as they were left.
        if (!window_) {
            host::start_task("C:\\FORM.EXE", [this](HINSTANCE, HINSTANCE) {
                // Only the private message is handled here. The empty result leaves all others to
                // the default handling.
                window_ = create_test_window("Form", [this](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                    if (msg != kRunBody) return {};
                    body_();
                    return 0;
                }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 0, 0, 400, 300);
                auto add = [&](const char* cls, WORD id, DWORD style) {
                    CreateWindow(cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 80, 60, window_, static_cast<HMENU>(id), 0,
                                 nullptr);
                };
                add("BUTTON", kCheck, BS_AUTOCHECKBOX);
                add("EDIT", kAmount, 0);
                add("EDIT", kPrice, 0);
                add("EDIT", kName, 0);
                add("EDIT", kPaths, 0);
                add("LISTBOX", kChoice, 0);
                add("COMBOBOX", kPick, CBS_DROPDOWN);
                add("STATIC", kTotal, SS_LEFT);
                add("LISTBOX", kRecent, 0);
                return run_message_loop();
            });
            // Lets the new task run until its window exists and it waits for messages; before that
            // there is no window to post to.
            host::run_until_idle();
        }
        // Posted, not sent, so in_task can return while the body is still held up in a message
        // box. Locals that a body captures by reference must therefore live until the box has been
        // answered.
        host::post(window_, kRunBody, 0, 0);
        host::run_until_idle();
    }
    static constexpr UINT kRunBody = WM_USER + 1;
    HWND control(WORD id) const { return GetDlgItem(window_, id); }
    void set(WORD id, const char* text) { SetWindowText(control(id), text); }

    Form form_{};
    HANDLE settings_ = 0;
    HWND window_ = 0;
    std::function<void()> body_;
};

TEST_F(SupportSettingsDialog, ControlsShowTheValuesAndGiveThemBack) {
    form_.check = 1;
    form_.amount = 1200;
    // Decimal values are whole hundredths: 1205 is shown as $12.05.
    form_.price = 1205;
    lstrcpy(form_.name, "Ann");
    MSTR_ADD(form_.paths, "c:\\a");
    MSTR_ADD(form_.paths, "d:\\b");
    form_.choice = 1;
    lstrcpy(form_.pick, "pear");
    form_.total = 1234567;
    MSTR_ADD(form_.recent, "first.txt");
    MSTR_SETDATA(MSTR_ADD(form_.recent, "second.txt"), 42);
    BOOL found = FALSE;
    // The list box has to be filled first, because its value is an index: form_.choice = 1 selects
    // "one", and in an empty list there would be nothing to select.
    in_task([&] {
        for (const char* t : {"zero", "one", "two"}) SendMessage(control(kChoice), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        found = PARAM_SETDIALOG(settings_, window_);
    });
    EXPECT_TRUE(found);
    EXPECT_EQ(check_state(control(kCheck)), 1);
    // Taken from the library's locale, so the expected texts do not depend on which separator is
    // set.
    const std::string sep = vtl::support::library_locale().sThousand;
    EXPECT_EQ(window_text(control(kAmount)), "1" + sep + "200");
    EXPECT_EQ(window_text(control(kPrice)), "$12.05");
    EXPECT_EQ(window_text(control(kName)), "Ann");
    EXPECT_EQ(window_text(control(kPaths)), "c:\\a;d:\\b");
    EXPECT_EQ(list_selection(control(kChoice)), 1);
    // The combo box had no items, so the value itself was added to its list.
    EXPECT_EQ(combo_items(control(kPick)), (Texts{"pear"}));
    EXPECT_EQ(window_text(control(kTotal)), "1" + sep + "234" + sep + "567");
    EXPECT_EQ(list_items(control(kRecent)), (Texts{"first.txt", "second.txt"}));
    EXPECT_EQ(SendMessage(control(kRecent), LB_GETITEMDATA, 1, 0), 42) << "the data word goes with the item";

    BOOL read = FALSE;
    in_task([&] {
        SendMessage(control(kCheck), BM_SETCHECK, 0, 0);
        set(kAmount, " 2,500 ");
        set(kPrice, "$12.5");
        set(kName, "  Bob ");
        set(kPaths, "x;y;;z");
        SendMessage(control(kChoice), LB_SETCURSEL, 2, 0);
        set(kPick, "plum");
        set(kTotal, ("70" + sep + "000").c_str());
        // The list already holds first.txt and second.txt, so these make six items. Only the first
        // three are read back, and the long name becomes "a-much".
        for (const char* t : {"a-much-longer-name.txt", "b", "c", "d"})
            SendMessage(control(kRecent), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        read = PARAM_GETDIALOG(settings_, window_);
    });
    EXPECT_TRUE(read);
    EXPECT_EQ(form_.check, 0);
    // The blanks and the separator are dropped before the number is read, and in the same way the
    // name loses the blanks around it.
    EXPECT_EQ(form_.amount, 2500);
    EXPECT_EQ(form_.price, 1250u) << "12.5 is twelve and a half";
    EXPECT_STREQ(form_.name, "Bob");
    Texts paths;
    for (LPSTR item = MSTR_FIRST(form_.paths); item; item = MSTR_NEXT(item)) paths.push_back(item);
    // The empty part between the two semicolons makes no item.
    EXPECT_EQ(paths, (Texts{"x", "y", "z"}));
    EXPECT_EQ(form_.choice, 2);
    EXPECT_STREQ(form_.pick, "plum");
    EXPECT_EQ(form_.total, 70000u);
    Texts recent;
    for (LPSTR item = MSTR_FIRST(form_.recent); item; item = MSTR_NEXT(item)) recent.push_back(item);
    EXPECT_EQ(recent, (Texts{"first.", "second", "a-much"})) << "at most 3 items, each cut to 6 characters";
    EXPECT_EQ(kFormKeys[4].changed, 0) << "the table itself is not touched";
}

TEST_F(SupportSettingsDialog, DecimalsAreReadInHundredths) {
    // One digit after the point counts as tenths, so "12.5" gives 1250 while "12.05" gives 1205.
    // The whole part or the fraction may be missing, and digits after the second are cut, not
    // rounded: "$1000.999" gives 100099.
    const std::pair<const char*, DWORD> cases[] = {
        {"12.5", 1250}, {"12.05", 1205}, {"12.50", 1250}, {"12", 1200}, {".5", 50}, {"$1000.999", 100099},
    };
    for (const auto& [typed, hundredths] : cases) {
        BOOL read = FALSE;
        in_task([&] {
            set(kPrice, typed);
            // Reads this one control only, so the other fields of the form, left empty here, are
            // not checked.
            read = PARAM_GETDIALOGITEM(settings_, window_, kPrice, PARAM_KEYCONTROL);
        });
        EXPECT_TRUE(read) << typed;
        EXPECT_EQ(form_.price, hundredths) << typed;
    }
}

TEST_F(SupportSettingsDialog, BadInputIsRefusedWithTheFocusOnTheField) {
    struct Case {
        WORD id;
        const char* typed;
        const char* caption;
        std::string text;
    };
    const std::string range_text = vtl::support::load_library_text(IDS_PARAM_RANGE);
    // An empty expected text means that only the caption is compared here; the range message is
    // checked separately by the limits it names.
    const Case cases[] = {
        {kAmount, "12a", "INVALID ENTRY", vtl::support::load_library_text(IDS_PARAM_NUMERIC)},
        {kAmount, "50001", "INVALID RANGE", ""},
        {kAmount, "0", "INVALID RANGE", ""},
        {kPrice, "1.2.3", "INVALID ENTRY", vtl::support::load_library_text(IDS_PARAM_NUMERIC)},
        {kName, "   ", "Error", vtl::support::load_library_text(IDS_PARAM_BLANK)},
    };
    for (const Case& c : cases) {
        // Differs from the 77 typed below, so the later check can tell that the amount was really
        // read.
        form_.amount = 9;
        BOOL read = TRUE;
        HWND focus = 0;
        // All three fields first get valid input, then the one under test is overwritten, so just
        // one check can fail in each case.
        in_task([&] {
            set(kAmount, "77");
            set(kPrice, "1");
            set(kName, "ok");
            set(c.id, c.typed);
            read = PARAM_GETDIALOG(settings_, window_);
            // Taken in the form's task right after the refusal, when the focus should already be
            // on the bad field.
            focus = GetFocus();
        });
        auto box = current_message_box();
        ASSERT_TRUE(box) << c.typed;
        EXPECT_EQ(box->caption, c.caption) << c.typed;
        if (!c.text.empty()) {
            EXPECT_EQ(box->text, c.text) << c.typed;
        }
        if (!range_text.empty() && std::string(c.caption) == "INVALID RANGE") {
            EXPECT_NE(box->text.find("between 1 and 50000"), std::string::npos) << box->text;
        }
        // The body is still waiting inside PARAM_GETDIALOG at this point. Only after the answer
        // are read and focus set, so they are checked below and not before.
        answer_message_box(IDOK);
        EXPECT_FALSE(read) << c.typed;
        EXPECT_EQ(focus, control(c.id)) << c.typed;
        // The amount comes before the price and the name in the key table, so its 77 is already
        // stored when one of those is refused.
        if (c.id != kAmount) {
            EXPECT_EQ(form_.amount, 77) << "keys before the failing one are read";
        }
    }

    // Without the blank check an empty required field is taken.
    BOOL read = FALSE;
    in_task([&] {
        set(kName, "");
        // The 0 takes the place of the key's own flags, so PARAM_NOTBLANK does not apply to this
        // call and no message box appears.
        read = PARAM_GETDIALOGITEMEX(settings_, window_, 0, kName, PARAM_KEYCONTROL);
    });
    EXPECT_TRUE(read);
    EXPECT_FALSE(current_message_box());
    EXPECT_STREQ(form_.name, "");
}

}  // namespace
}  // namespace vtl::test
