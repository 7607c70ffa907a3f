// The edit control used through the keyboard and the mouse, with its
// notifications in the Windows order, its limit and its styles.
#include "platform/host_probe.h"
#include "scenario/dialogs_fixture.h"

namespace vtl::test {
namespace {

using EditControls = DialogTest;

constexpr WORD kEdit = 10;

// A code without a name here comes out as its number, so an unexpected one can still be read in a
// failed comparison: EN_HSCROLL, 0x0601, gives "1537".
std::string notification_name(WORD code) {
    switch (code) {
        case EN_SETFOCUS: return "EN_SETFOCUS";
        case EN_KILLFOCUS: return "EN_KILLFOCUS";
        case EN_CHANGE: return "EN_CHANGE";
        case EN_UPDATE: return "EN_UPDATE";
        case EN_MAXTEXT: return "EN_MAXTEXT";
    }
    return std::to_string(code);
}

// A dialog with one edit of the given style and an OK button; the edit's
// notifications go to the log.
HWND open_edit_dialog(DialogTest& t, DWORD style, EventLog& log, int& result) {
    DialogBuilder d("Edit", 200, 100);
    d.edit(kEdit, WS_TABSTOP | style, 5, 5, 150, (style & ES_MULTILINE) ? 60 : 12)
        .button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 80);
    // Both log and result are still in use after this function returns, so the caller must keep
    // them for as long as the dialog runs.
    t.start_dialog_task(d, [&log](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
        if (msg == WM_COMMAND && wParam == kEdit) log.add(notification_name(HIWORD(lParam)));
        if (msg == WM_COMMAND && wParam == IDOK) EndDialog(h, IDOK);
        return {};
    }, &result);
    host::run_until_idle();
    HWND dialog = active_dialog();
    return dialog ? GetDlgItem(dialog, kEdit) : 0;
}

TEST_F(EditControls, TypingInsertsTextWithUpdateBeforeChangeAndTheKeysEditIt) {
    boot();
    EventLog log;
    int result = 0;
    HWND edit = open_edit_dialog(*this, ES_AUTOHSCROLL, log, result);
    ASSERT_TRUE(edit);
    EXPECT_EQ(log.events, (std::vector<std::string>{"EN_SETFOCUS"}));
    log.clear();
    type_text("Hi there");
    EXPECT_EQ(window_text(edit), "Hi there");
    // Eight characters with two notifications each make 16 events.
    ASSERT_EQ(log.events.size(), 16u);
    for (size_t i = 0; i < log.events.size(); i += 2) {
        EXPECT_EQ(log.events[i], "EN_UPDATE");
        EXPECT_EQ(log.events[i + 1], "EN_CHANGE");
    }
    press_keys("Shift+Home");
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 8));
    type_text("Bye");
    EXPECT_EQ(window_text(edit), "Bye");
    press_keys("Ctrl+Z");
    EXPECT_EQ(window_text(edit), "Hi there") << "typing a run of characters is one step to undo";
    // End puts the caret at 8 and Backspace leaves "Hi ther"; Ctrl+Left goes back to 3, the start
    // of the word, where Delete takes the t.
    press_keys("End");
    press_key(VK_BACK);
    press_keys("Ctrl+Left");
    press_key(VK_DELETE);
    EXPECT_EQ(window_text(edit), "Hi her");
    EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));

    // A click puts the caret where the mouse is.
    RECT r;
    GetClientRect(edit, &r);
    click_client(edit, 1, r.bottom / 2);
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 0));
    double_click(edit);
    EXPECT_NE(LOWORD(SendMessage(edit, EM_GETSEL, 0, 0)), HIWORD(SendMessage(edit, EM_GETSEL, 0, 0)))
        << "a double click selects a word";
}

TEST_F(EditControls, TheLimitStopsTypingButNotSetText) {
    boot();
    EventLog log;
    int result = 0;
    HWND edit = open_edit_dialog(*this, ES_AUTOHSCROLL, log, result);
    ASSERT_TRUE(edit);
    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    log.clear();
    // Five of the seven characters fit; f and g are refused, each with one EN_MAXTEXT and one
    // beep.
    type_text("abcdefg");
    EXPECT_EQ(window_text(edit), "abcde");
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "EN_MAXTEXT"), 2);
    EXPECT_EQ(beeps().size(), 2u);
    log.clear();
    SetWindowText(edit, "a much longer text");
    EXPECT_EQ(window_text(edit), "a much longer text") << "WM_SETTEXT is not held to the limit";
    EXPECT_EQ(log.events, (std::vector<std::string>{"EN_UPDATE", "EN_CHANGE"}));
    // Text set by the program is no edit by the user: it clears the modify flag and the undo
    // buffer, though it notifies as typing does.
    EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
    EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0));
    // An end of 0xFFFF reaches past the text and so selects all of it. The lower limit of 3 does
    // not cut the 18 characters already there; the replacement removes them and then has room for
    // three of the four new ones.
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    SendMessage(edit, EM_LIMITTEXT, 3, 0);
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("wxyz"));
    EXPECT_EQ(window_text(edit), "wxy") << "EM_REPLACESEL is held to the limit";
}

TEST_F(EditControls, ASingleLineWithoutAutoScrollTakesOnlyWhatFitsItsWidth) {
    boot();
    EventLog log;
    int result = 0;
    HWND edit = open_edit_dialog(*this, 0, log, result);
    ASSERT_TRUE(edit);
    // Without ES_AUTOHSCROLL typing stops at the right edge. How many characters fit depends on
    // the font, so only loose bounds are checked; setting the text is not held to the width.
    type_text(std::string(200, 'w'));
    std::string text = window_text(edit);
    EXPECT_LT(text.size(), 200u);
    EXPECT_GT(text.size(), 5u);
    SetWindowText(edit, std::string(200, 'w').c_str());
    EXPECT_EQ(window_text(edit).size(), 200u);
}

TEST_F(EditControls, MultiLineEditsAnswerLineMessagesAndEnterPressesTheDefaultButton) {
    boot();
    EventLog log;
    int result = 0;
    HWND edit = open_edit_dialog(*this, ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, log, result);
    ASSERT_TRUE(edit);
    SetWindowText(edit, "one\r\ntwo\r\nthree");
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 1, 0), 5);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 3, 0), -1);
    EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 5, 0), 3);
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, 12, 0), 2);
    // EM_GETLINE reads the buffer's size from its first word, then writes the text over it without
    // a closing zero, so the string below is built from a length.
    char line[16] = {};
    *reinterpret_cast<WORD*>(line) = sizeof line;
    EXPECT_EQ(SendMessage(edit, EM_GETLINE, 2, reinterpret_cast<LPARAM>(line)), 5);
    EXPECT_EQ(std::string(line, 5), "three");
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(7, 2));
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(2, 7));
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, 0xFFFF, 0), 0) << "the selection starts on line 0";
    press_keys("Ctrl+End");
    press_keys("Ctrl+Enter");
    type_text("four");
    EXPECT_EQ(window_text(edit), "one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(result, 0);
    press_key(VK_RETURN);
    EXPECT_EQ(result, IDOK) << "without ES_WANTRETURN, Enter belongs to the dialog";
}

TEST_F(EditControls, StylesConvertCaseHidePasswordsAndRefuseChanges) {
    struct Case {
        DWORD style;
        const char* typed;
        const char* text;
        // What TextOut draws, which differs from the stored text for a password.
        const char* shown;
    };
    const Case cases[] = {
        {ES_UPPERCASE, "Abc", "ABC", "ABC"},
        {ES_LOWERCASE, "Abc", "abc", "abc"},
        {ES_PASSWORD, "Abc", "Abc", "***"},
        {ES_READONLY, "Abc", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + std::string(" ") + std::to_string(c.style));
        // Each case gets a boot of its own, paired with the shut_down at the end of the round, so
        // no dialog is carried over to the next style.
        boot();
        EventLog log;
        int result = 0;
        HWND edit = open_edit_dialog(*this, ES_AUTOHSCROLL | c.style, log, result);
        ASSERT_TRUE(edit);
        type_text(c.typed);
        EXPECT_EQ(window_text(edit), c.text);
        host::clear_drawing_record();
        InvalidateRect(edit, nullptr, TRUE);
        UpdateWindow(edit);
        bool drawn = false;
        // The whole drawn string has to match. For ES_READONLY that is an empty string, so the
        // edit must call TextOut even when it has no text.
        for (auto& d : host::drawing_record())
            if (d.hwnd == edit && d.op == "TextOut" && d.text == c.shown) drawn = true;
        EXPECT_TRUE(drawn) << "the edit shows " << c.shown;
        shut_down();
    }
}

}  // namespace
}  // namespace vtl::test
