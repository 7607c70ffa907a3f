// Boots a machine over temporary host directories for a test, and offers
// what scenario tests use to drive it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "harness/temp_dir.h"
#include "platform/host.h"

namespace vtl::test {

// The configuration of a test machine: drive C: on a temporary directory
// with WINDOWS and WINDOWS\SYSTEM, a virtual clock, Windows 3.1.
host::MachineConfig test_machine_config(const std::filesystem::path& c_drive);

// Copies a built module (a test module, else a deliverable) onto the machine's
// drive at a DOS path such as "C:\\WINDOWS\\SYSTEM\\TESTLIB.DLL".
void install_module(const std::filesystem::path& c_drive, const std::string& file_name, const std::string& dos_dir);
// Installs every one of Vantrel's own modules in C:\VTL, as its installer
// and the default machine do.
void install_vantrel(const std::filesystem::path& c_drive);

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Boots with the configuration changed by adjust, if given; tests that
    // need a different machine call it again after shut_down().
    void boot(const std::function<void(host::MachineConfig&)>& adjust = nullptr);
    void shut_down();
    std::filesystem::path c_drive() const { return c_->path(); }
    std::filesystem::path host_path(const std::string& relative) const { return c_->path() / relative; }

private:
    std::unique_ptr<TempDir> c_;
    bool booted_ = false;
};

// Finds the first top-level window of a class and title (either may be
// null), or 0.
HWND find_top_window(const char* class_name, const char* title);
// Finds a child window by control id below parent (depth first), or 0.
HWND find_child_by_id(HWND parent, int id);

}  // namespace vtl::test
