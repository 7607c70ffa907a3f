// A booted machine with the support library started in it, for the unit
// tests that link the library's objects. The library keeps library-wide
// state (pool, heaps, frames, locale), which starts afresh with each
// machine, as it does when the module is loaded on a new machine.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "harness/machine_fixture.h"
#include "support/detail/library.h"

namespace vtl::test {

class SupportTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        if (!win_ini_.empty()) {
            std::filesystem::create_directories(host_path("WINDOWS"));
            std::ofstream(host_path("WINDOWS/WIN.INI"), std::ios::binary) << win_ini_;
        }
        boot();
        vtl::support::library_start(0);
    }
    void TearDown() override {
        vtl::support::library_stop();
        MachineTest::TearDown();
    }

    // The WIN.INI the machine boots with; set it in a derived constructor.
    std::string win_ini_;
};

}  // namespace vtl::test
