/*
 * Prepares a scratch directory as drive C: of a simulated machine, copies module files onto it and
 * starts and stops the machine around a test. SetUp makes just the directory, so a test installs
 * its modules and then calls boot itself. boot and shut_down share booted_, which lets TearDown
 * run shut_down whether or not a machine is up.
 */
#include "harness/machine_fixture.h"

#include <atomic>
#include <fstream>
#include <random>
#include <unistd.h>

#include "harness/test_windows.h"
#include "vantrel_modules.h"

namespace fs = std::filesystem;

namespace vtl::test {

host::MachineConfig test_machine_config(const fs::path& c_drive) {
    fs::create_directories(c_drive / "WINDOWS" / "SYSTEM");
    if (!fs::exists(c_drive / "WINDOWS" / "WIN.INI")) std::ofstream(c_drive / "WINDOWS" / "WIN.INI") << "[windows]\r\n";
    host::MachineConfig c;
    c.virtual_clock = true;
    // Test drives are scratch space: commits need not reach the disk.
    c.drives.push_back(host::DriveConfig{'C', c_drive.string(), host::DriveType::Fixed, -1, false});
    c.environment["PATH"] = "C:\\WINDOWS;C:\\WINDOWS\\SYSTEM";
    return c;
}

void install_module(const fs::path& c_drive, const std::string& file_name, const std::string& dos_dir) {
    fs::path dir = c_drive;
    std::string d = dos_dir;
    // The drive letter is dropped, so any drive lands below c_drive: "C:\\WINDOWS\\SYSTEM" becomes
    // "\\WINDOWS\\SYSTEM", whose empty first part is skipped below.
    if (d.size() >= 2 && d[1] == ':') d = d.substr(2);
    std::string part;
    // The added backslash ends the last part, which would otherwise never reach dir.
    for (char ch : d + "\\") {
        if (ch == '\\') {
            if (!part.empty()) dir /= part;
            part.clear();
        } else {
            part.push_back(ch);
        }
    }
    fs::create_directories(dir);
    fs::path from = fs::path(VTL_TEST_MODULE_DIR) / file_name;
    if (!fs::exists(from)) from = fs::path(VTL_MODULE_DIR) / file_name;
    fs::copy_file(from, dir / file_name, fs::copy_options::overwrite_existing);
}

void install_vantrel(const fs::path& c_drive) {
    for (const char* module : build::kVantrelModules)
        install_module(c_drive, module, std::string("C:\\") + build::kVantrelDirectory);
}

void MachineTest::SetUp() { c_ = std::make_unique<TempDir>(); }

void MachineTest::TearDown() { shut_down(); }

void MachineTest::boot(const std::function<void(host::MachineConfig&)>& adjust) {
    host::MachineConfig config = test_machine_config(c_->path());
    if (adjust) adjust(config);
    std::string error;
    // A failed assertion leaves boot but not the calling test, and booted_ stays false, so
    // shut_down then does nothing.
    ASSERT_TRUE(host::boot(config, &error)) << error;
    booted_ = true;
}

void MachineTest::shut_down() {
    if (booted_) {
        clear_test_handlers();
        host::shutdown();
    }
    booted_ = false;
}

HWND find_top_window(const char* class_name, const char* title) { return FindWindow(class_name, title); }

HWND find_child_by_id(HWND parent, int id) {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (GetWindowWord(c, GWW_ID) == id) return c;
        if (HWND d = find_child_by_id(c, id)) return d;
    }
    return 0;
}

}  // namespace vtl::test
