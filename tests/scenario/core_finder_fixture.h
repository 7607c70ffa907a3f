// Scenario tests of the file finder and the line replace: Vantrel's
// launcher running, the editor's File Open dialog open, and the finder
// asked for as the popup menu asks for it (a finder request posted to the
// launcher window).
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/vtllib.h"
#include "scenario/launcher_fixture.h"
#include "support/dialogs.h"

namespace vtl::test {

class FinderTest : public LauncherTest {
protected:
    static constexpr const char* kListFile = "VTL/CD_FOUND.FIL";

    void write(const std::string& relative, const std::string& text) { write_host_file(relative, text); }
    std::string read(const std::string& relative) const {
        std::ifstream in(host_path(relative), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Boots, starts the launcher and the editor, and opens File Open.
    void start() {
        boot();
        launcher_ = start_launcher();
        ASSERT_TRUE(launcher_);
        ASSERT_GT(WinExec("C:\\WINDOWS\\EDITOR.EXE", SW_SHOWNORMAL), 32u);
        host::run_until_idle();
        editor_ = FindWindow("Editor", nullptr);
        ASSERT_TRUE(editor_);
        open_dialog();
    }
    void open_dialog() {
        ASSERT_TRUE(choose_menu_item(editor_, "File>Open..."));
        open_ = FindWindow(nullptr, "Open");
        ASSERT_TRUE(open_);
    }

    // Posts a finder request for a dialog to the launcher, as the popup
    // menu does; the finder's frame, or 0.
    HWND open_finder(HWND dialog = 0) {
        if (!dialog) dialog = open_;
        auto prop_get = module_export<decltype(&PROP_GET)>("VTLLIBS", "PROP_GET");
        auto* request = static_cast<FILEFINDREQUEST*>(module_export<decltype(&FILEFIND_CREATE)>("VTLLIB", "FILEFIND_CREATE")());
        request->owner = dialog;
        request->context = reinterpret_cast<LPVOID>(prop_get(dialog, "VTLAppProp"));
        request->flags = REQUEST_FREE;
        host::post(launcher_, VTLM_FILEFIND, 0, reinterpret_cast<LPARAM>(request));
        host::run_until_idle();
        finder_ = FindWindow(nullptr, "File Find");
        return finder_;
    }

    HWND item(int id) const { return GetDlgItem(finder_, id); }
    // Types a field's new text as a person does; the texts field is on the
    // second page.
    void set_text(int id, const std::string& text) {
        bool second = id == 162;
        if (second) press_keys("Ctrl+Tab");
        // A combo box is typed into through its edit field.
        HWND field = GetWindow(item(id), GW_CHILD);
        click(field && !second ? field : item(id));
        press_keys(second ? "Ctrl+Home" : "Home");
        press_keys(second ? "Ctrl+Shift+End" : "Shift+End");
        press_key(VK_DELETE);
        type_text(text);
        if (second) press_keys("Ctrl+Tab");
    }
    void set_check(int id, bool on) {
        if ((SendMessage(item(id), BM_GETCHECK, 0, 0) != 0) != on) {
            bool second = id == 158;
            if (second) press_keys("Ctrl+Tab");
            click(item(id));
            if (second) press_keys("Ctrl+Tab");
        }
    }
    // Fills the fields and presses Search!.
    void search(const std::string& files, const std::string& dirs, const std::string& texts = "",
                bool subdirs = true, bool caseSensitive = false) {
        set_text(137, files);
        set_text(213, dirs);
        set_check(138, subdirs);
        set_check(140, !texts.empty());
        set_text(162, texts);
        if (!texts.empty()) set_check(158, caseSensitive);
        click(item(IDOK));
        finish_search();
    }
    // The search lets the machine go idle while it runs (it polls for
    // messages); the clock moves on until its progress dialog has gone or
    // a question waits for the user.
    void finish_search() {
        for (int i = 0; i < 100 && FindWindow(nullptr, "Searching...") && !current_message_box(); ++i)
            host::advance_clock(55);
    }
    std::vector<std::string> found() const { return list_items(item(139)); }
    int index_of(const std::string& text) const {
        auto items = found();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == text) return static_cast<int>(i);
        return -1;
    }
    void close_finder() {
        click(item(IDCANCEL));
        ASSERT_FALSE(IsWindow(finder_));
    }

    HWND launcher_ = 0;
    HWND editor_ = 0;
    HWND open_ = 0;
    HWND finder_ = 0;
};

}  // namespace vtl::test
