// Message boxes: real dialogs of the machine answered through the harness,
// their buttons, default buttons and results, their owners, the modal
// styles, the log and the beeps.
#include "scenario/dialogs_fixture.h"
#include "platform/host_probe.h"

namespace vtl::test {
namespace {

using MessageBoxes = DialogTest;

// Two tasks wait at once, one in a modal dialog and one in a message box. Answering the box must
// let only its own task go on.
TEST_F(MessageBoxes, OneTaskAnswersAMessageBoxWhileAnotherTasksDialogStaysOpen) {
    boot();
    // Task A shows a modal dialog and keeps it open.
    DialogBuilder d("Transdial", 120, 60);
    d.button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 30);
    // Stays 0 for as long as the dialog has not returned, which the check at the end relies on.
    int dialog_result = 0;
    start_dialog_task(d, [](HWND, UINT, WPARAM, LPARAM) -> std::optional<BOOL> { return {}; }, &dialog_result);
    host::run_until_idle();
    HWND dialog = active_dialog();
    ASSERT_TRUE(dialog);
    // Task B asks a question of its own window.
    EventLog log;
    int answer = 0;
    HWND b_window = 0;
    // The task's code refers to the locals of this test. MessageBox does not return until the box
    // is answered, so answer is still 0 when the machine first becomes idle.
    host::start_task("C:\\B.EXE", [&](HINSTANCE, HINSTANCE) {
        b_window = create_test_window("B", [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_ENABLE) log.add(wParam ? "enabled" : "disabled");
            return {};
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        answer = MessageBox(b_window, "Replace the existing file?", "Vantrel", MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
        log.add("answered " + std::to_string(answer));
        return run_message_loop();
    });
    host::run_until_idle();
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->caption, "Vantrel");
    EXPECT_EQ(box->text, "Replace the existing file?");
    EXPECT_EQ(box->owner, b_window);
    EXPECT_EQ(box->style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL));
    EXPECT_EQ(window_text(box->window), "Vantrel");
    EXPECT_EQ(window_text(GetDlgItem(box->window, host::kMessageBoxTextId)), "Replace the existing file?");
    EXPECT_EQ(GetParent(box->window), b_window);
    EXPECT_FALSE(IsWindowEnabled(b_window));
    ASSERT_TRUE(answer_message_box("Yes"));
    EXPECT_EQ(answer, IDYES);
    // The owner must be enabled again before MessageBox returns, hence "enabled" ahead of
    // "answered 6", 6 being IDYES.
    EXPECT_EQ(log.events, (std::vector<std::string>{"disabled", "enabled", "answered 6"}));
    EXPECT_FALSE(current_message_box());
    EXPECT_TRUE(IsWindowVisible(dialog)) << "the other task's dialog stays open";
    EXPECT_EQ(dialog_result, 0);
    // Passing true also lists the beep a box makes for its icon; without it only the program's own
    // MessageBeep calls are returned.
    EXPECT_EQ(beeps(true), (std::vector<UINT>{MB_ICONQUESTION}));
}

TEST_F(MessageBoxes, ButtonsDefaultsAndKeysGiveTheResultIds) {
    struct Case {
        UINT style;
        const char* action;  // "key:<combination>" or "click:<button text>"
        int expected;
    };
    // Esc gives IDOK on a box with nothing but OK, and IDCANCEL where there is a Cancel button.
    // MB_DEFBUTTON2 on Yes, No, Cancel makes Enter choose No. In the last case Tab moves the focus
    // from Yes to No before Enter presses it.
    const Case cases[] = {
        {MB_OK, "key:Enter", IDOK},
        {MB_OK, "key:Esc", IDOK},
        {MB_OKCANCEL, "key:Esc", IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, "key:Enter", IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, "key:Enter", IDCANCEL},
        {MB_YESNO, "key:Alt+N", IDNO},
        {MB_ABORTRETRYIGNORE, "click:Retry", IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, "key:Enter", IDIGNORE},
        {MB_RETRYCANCEL | MB_ICONEXCLAMATION, "click:Cancel", IDCANCEL},
        {MB_YESNO | MB_ICONSTOP, "key:Tab Enter", IDNO},
    };
    // Each case boots and shuts down a machine of its own, so no box or task is carried into the
    // next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action + (" style " + std::to_string(c.style)));
        boot();
        int answer = 0;
        host::start_task("C:\\ASK.EXE", [&](HINSTANCE, HINSTANCE) {
            answer = MessageBox(0, "Question", nullptr, c.style);
            return 0;
        });
        host::run_until_idle();
        auto box = current_message_box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->caption, "Error") << "a box without caption is an error";
        std::string action = c.action;
        // The prefix decides how the box is answered and is cut off by its length, 6 for "click:"
        // and 4 for "key:". "click:Retry" therefore presses the button with the text "Retry".
        if (action.rfind("click:", 0) == 0) {
            EXPECT_TRUE(answer_message_box(action.substr(6)));
        } else {
            std::string keys = action.substr(4);
            size_t at = 0;
            // Presses the combinations one after another, split at spaces. For "Tab Enter" the
            // space is found at 3, "Tab" is pressed and at becomes 4; no further space is found,
            // so "Enter" is pressed and at becomes 9, the length, which ends the loop.
            while (at < keys.size()) {
                size_t end = keys.find(' ', at);
                press_keys(keys.substr(at, end == std::string::npos ? std::string::npos : end - at));
                at = end == std::string::npos ? keys.size() : end + 1;
            }
        }
        EXPECT_EQ(answer, c.expected);
        EXPECT_FALSE(current_message_box());
        shut_down();
    }
}

// MB_YESNO offers nothing that Esc could stand for, so the box must still be open after the key.
// It is then answered by button id instead of by text, which also lets the task finish.
TEST_F(MessageBoxes, EscapeDoesNothingWithoutACancelButton) {
    boot();
    int answer = 0;
    host::start_task("C:\\ASK.EXE", [&](HINSTANCE, HINSTANCE) {
        answer = MessageBox(0, "Keep it?", "Question", MB_YESNO);
        return 0;
    });
    host::run_until_idle();
    press_key(VK_ESCAPE);
    EXPECT_TRUE(current_message_box());
    EXPECT_TRUE(answer_message_box(IDYES));
    EXPECT_EQ(answer, IDYES);
}

TEST_F(MessageBoxes, ATaskModalBoxWithoutOwnerDisablesTheTasksWindowsAndScriptedAnswersComeFirst) {
    boot();
    HWND first = 0, second = 0;
    bool disabled_during = false;
    std::vector<int> answers;
    host::start_task("C:\\TASK.EXE", [&](HINSTANCE, HINSTANCE) {
        first = create_test_window("First", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        second = create_test_window("Second", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        // The task waits here until the first box is answered, so both windows can be examined
        // while they are disabled and the second box does not exist yet.
        answers.push_back(MessageBox(0, "Stop?", "INVALID RANGE", MB_OKCANCEL | MB_TASKMODAL | MB_ICONSTOP));
        answers.push_back(MessageBox(0, "Scripted", "Vantrel", MB_YESNOCANCEL));
        MessageBeep(MB_ICONEXCLAMATION);
        return run_message_loop();
    });
    host::run_until_idle();
    disabled_during = !IsWindowEnabled(first) && !IsWindowEnabled(second);
    EXPECT_TRUE(disabled_during);
    // Scripted before the first box is answered, because the task goes straight on to the second
    // one. The box already open does not use the script up: it still takes OK, and the IDNO waits
    // for the next box, giving IDOK and then IDNO.
    host::script_message_box_answer(IDNO);
    answer_message_box("OK");
    EXPECT_EQ(answers, (std::vector<int>{IDOK, IDNO}));
    EXPECT_TRUE(IsWindowEnabled(first));
    EXPECT_TRUE(IsWindowEnabled(second));
    // Boxes answered by script are recorded like those answered by hand, oldest first.
    auto history = message_box_history();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].caption, "INVALID RANGE");
    EXPECT_EQ(history[1].text, "Scripted");
    EXPECT_EQ(beeps(), (std::vector<UINT>{MB_ICONEXCLAMATION})) << "beeps of the program itself";
    // The box without an icon beeps with 0, between the stop icon's beep and the program's own.
    EXPECT_EQ(beeps(true), (std::vector<UINT>{MB_ICONSTOP, 0, MB_ICONEXCLAMATION}));
}

}  // namespace
}  // namespace vtl::test
