// A machine with Vantrel installed in C:\VTL, the shell and the editor in
// C:\WINDOWS, and what the launcher tests do with it: start the launcher,
// find its icon, open its menu, read the running flag of the settings.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/machine_fixture.h"
#include "harness/user_actions.h"
#include "support/database.h"
#include "support/settings.h"
#include "support_task_agent.h"

namespace vtl::test {

class LauncherTest : public MachineTest {
protected:
    static constexpr const char* kLauncher = "C:\\VTL\\VTL.EXE";
    static constexpr long long kJune1998 = 897033600;  // 1998-06-05

    void SetUp() override {
        MachineTest::SetUp();
        install_vantrel(c_drive());
        install_module(c_drive(), "CTL3D.DLL", "C:\\WINDOWS\\SYSTEM");
        install_module(c_drive(), "PROGMAN.EXE", "C:\\WINDOWS");
        install_module(c_drive(), "EDITOR.EXE", "C:\\WINDOWS");
    }

    // A machine dated in the launcher's own time, so that no start-up
    // warning about the version's age stands in the tests' way.
    void boot(const std::function<void(host::MachineConfig&)>& adjust = nullptr) {
        MachineTest::boot([&](host::MachineConfig& config) {
            config.start_time = kJune1998;
            if (adjust) adjust(config);
        });
    }

    void write_host_file(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories(host_path(relative).parent_path());
        std::ofstream(host_path(relative), std::ios::binary | std::ios::trunc) << text;
    }

    // Starts the launcher with a command line and lets the machine settle;
    // the launcher's window, or 0.
    HWND start_launcher(const std::string& arguments = "") {
        std::string command = kLauncher;
        if (!arguments.empty()) command += " " + arguments;
        if (WinExec(command.c_str(), SW_SHOWNORMAL) <= 32) return 0;
        host::run_until_idle();
        return launcher_window();
    }
    static HWND launcher_window() { return FindWindow("VTLWndClass", "Vantrel"); }

    // The texts of the icon's menu, opened with a click on the icon and
    // closed again.
    std::vector<std::string> icon_menu_texts(HWND launcher) {
        click(launcher);
        std::vector<std::string> texts = open_popup_texts();
        while (menu_is_open()) press_key(VK_ESCAPE);
        return texts;
    }

    // The running flag (key 9002) of "System Config" in the database of a
    // data directory, read in a task of its own through the support
    // library; -1 when the record cannot be read.
    int running_flag(const std::string& data_directory) {
        int flag = -1;
        TaskAgent agent("C:\\VTL\\PROBE.EXE");
        agent.run([&] {
            HINSTANCE libs = LoadLibrary("C:\\VTL\\VTLLIBS.DLL");
            auto create = module_export<decltype(&DB_CREATE)>("VTLLIBS", "DB_CREATE");
            auto destroy = module_export<decltype(&DB_DESTROY)>("VTLLIBS", "DB_DESTROY");
            auto param_create = module_export<decltype(&PARAM_CREATE)>("VTLLIBS", "PARAM_CREATE");
            auto param_read = module_export<decltype(&PARAM_READ)>("VTLLIBS", "PARAM_READ");
            auto param_destroy = module_export<decltype(&PARAM_DESTROY)>("VTLLIBS", "PARAM_DESTROY");
            if (create && destroy && param_create && param_read && param_destroy) {
                HANDLE db = create((data_directory + "\\VTLDB.IDX").c_str(), (data_directory + "\\VTLDB.DB").c_str(), 0, 0);
                PARAMKEY keys[2]{};
                keys[0].id = 9002;
                keys[0].type = PARAM_FLAG;
                keys[0].minimum = 0xFFFF;
                keys[0].offset = 0;
                keys[0].size = 2;
                WORD block[1] = {0xFFFF};
                HANDLE settings = db ? param_create(db, keys, block, "System Config", nullptr) : 0;
                if (settings && param_read(settings) > 0) flag = block[0];
                if (settings) param_destroy(settings);
                if (db) destroy(db);
            }
            FreeLibrary(libs);
        });
        return flag;
    }
};

}  // namespace vtl::test
