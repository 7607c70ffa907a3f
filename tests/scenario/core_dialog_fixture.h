// Scenario tests of the dialogs the core attaches to: a program of the
// machine (a task agent) opens File Open or Save As with a structure the
// test fills, and the test reads the structure back when the dialog ends.
#pragma once

#include <cstring>
#include <optional>
#include <string>

#include "core/vtllib.h"
#include "platform/commdlg.h"
#include "scenario/core_fixture.h"
#include "support/dialogs.h"
#include "support/events.h"
#include "support/settings.h"

namespace vtl::test {

// One run of a common file dialog in an application's task.
struct DialogRun {
    OPENFILENAME ofn{};
    OPENFILENAME given{};  // the structure as the application passed it
    char file[260] = "";
    std::optional<BOOL> result;
    HWND dialog = 0;
};

class CoreDialogTest : public CoreTest {
protected:
    static constexpr const char* kFilter = "Text Files (*.TXT)\0*.TXT\0All Files (*.*)\0*.*\0";

    // Boots, starts the core and an application whose main window has a
    // title.
    // Records given are stored before the core starts.
    void start(const std::map<std::string, std::vector<std::uint8_t>>& records = {},
               const std::function<void(host::MachineConfig&)>& adjust = nullptr,
               const char* module = "C:\\APPS\\EDITOR.EXE") {
        boot_core(adjust);
        if (!records.empty()) write_records(records);
        ASSERT_EQ(init(), 1);
        app_ = std::make_unique<TaskAgent>(module);
        app_->run([&] { SetWindowText(app_->window(), "Letter Writer - NOTES.TXT"); });
    }

    // A structure for the application's main window with the filter and
    // the file buffer of run.
    void prepare(DialogRun& run, DWORD flags = OFN_HIDEREADONLY, LPCSTR title = nullptr) {
        run.ofn.lStructSize = OPENFILENAME_SIZE_WIN16;
        run.ofn.hwndOwner = app_->window();
        run.ofn.lpstrFilter = kFilter;
        run.ofn.nFilterIndex = 1;
        run.ofn.lpstrFile = run.file;
        run.ofn.nMaxFile = sizeof run.file;
        run.ofn.lpstrTitle = title;
        run.ofn.Flags = flags;
    }

    // Opens the dialog in the application (its structure as prepared) and
    // finds it; 0 when none came up.
    HWND open(DialogRun& run, bool save = false, TaskAgent* in = nullptr) {
        TaskAgent& app = in ? *in : *app_;
        run.given = run.ofn;
        run.result.reset();
        app.post([&run, save] { run.result = save ? GetSaveFileName(&run.ofn) : GetOpenFileName(&run.ofn); });
        run.dialog = dialog_of(app);
        return run.dialog;
    }

    // The top-level dialog of a task, or 0.
    static HWND dialog_of(TaskAgent& app) {
        HWND found = 0;
        for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w && !found; w = GetWindow(w, GW_HWNDNEXT)) {
            char cls[16] = "";
            GetClassName(w, cls, sizeof cls);
            if (std::strcmp(cls, "#32770") == 0 && GetWindowTask(w) == app.task() && IsWindowVisible(w)) found = w;
        }
        return found;
    }

    void type_into_name(HWND dialog, const std::string& text) {
        HWND name = GetDlgItem(dialog, 1152);
        SetFocus(name);
        SendMessage(name, EM_SETSEL, 0, MAKELPARAM(0, -1));
        type_text(text);
    }
    // Two dialogs open at once are put apart, so that a click reaches the
    // one meant.
    void side_by_side(HWND left, TaskAgent& leftApp, HWND right, TaskAgent& rightApp) {
        leftApp.run([&] { SetWindowPos(left, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER); });
        rightApp.run([&] { SetWindowPos(right, HWND_TOP, 300, 200, 0, 0, SWP_NOSIZE); });
    }
    void ok(HWND dialog) { click(GetDlgItem(dialog, IDOK)); }
    void cancel(HWND dialog) { click(GetDlgItem(dialog, IDCANCEL)); }

    // The fields of the structure the application passed that the common
    // dialog does not return are back as they were.
    static void expect_own_structure(const DialogRun& run) {
        const OPENFILENAME &now = run.ofn, &was = run.given;
        EXPECT_EQ(now.lpstrFilter, was.lpstrFilter);
        EXPECT_EQ(now.lpstrFile, was.lpstrFile);
        EXPECT_EQ(now.nMaxFile, was.nMaxFile);
        EXPECT_EQ(now.lpstrInitialDir, was.lpstrInitialDir);
        EXPECT_EQ(now.lpstrTitle, was.lpstrTitle);
        EXPECT_EQ(now.lpfnHook, was.lpfnHook);
        EXPECT_EQ(now.Flags & ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT), was.Flags & ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT));
        EXPECT_EQ(now.hwndOwner, was.hwndOwner);
        EXPECT_EQ(now.lpstrFileTitle, was.lpstrFileTitle);
        EXPECT_EQ(now.lpstrDefExt, was.lpstrDefExt);
        EXPECT_EQ(now.lCustData, was.lCustData);
    }

    // The context of a dialog (its "VTLAppProp"), 0 when not attached.
    LPARAM context_of(HWND dialog) const {
        return module_export<decltype(&PROP_GET)>("VTLLIBS", "PROP_GET")(dialog, "VTLAppProp");
    }

    static DLGCONTEXT* dialog_context(LPARAM prop) { return reinterpret_cast<DLGCONTEXT*>(prop); }

    // What the configuration dialog does: the profile written, event 7.
    void change_profile(DLGCONTEXT* c, const std::function<void(PROFILEBLOCK&)>& edit) {
        auto write = module_export<decltype(&PARAM_WRITE)>("VTLLIBS", "PARAM_WRITE");
        app_->run([&] {
            edit(c->profile);
            write(c->profileSettings);
        });
        host::run_until_idle();
        trigger(VTL_EVENT_CONFIG, 0);
    }
    // Triggers an event in the application's task.
    void trigger(WORD id, LPARAM parameter) {
        auto fire = module_export<decltype(&EVENT_TRIGGER)>("VTLLIBS", "EVENT_TRIGGER");
        app_->run([&] { fire(id, parameter); });
        host::run_until_idle();
    }

    // "System Config" naming the editor as a configured application, with
    // the records of it given.
    static std::map<std::string, std::vector<std::uint8_t>> configured_editor(
        std::map<std::string, std::vector<std::uint8_t>> records) {
        records["System Config"] =
            RecordBuilder().list(124, {"EDITOR\tLetter Writer"}).list(203, {"Letter Writer"}).bytes();
        return records;
    }

    std::unique_ptr<TaskAgent> app_;
};

}  // namespace vtl::test
