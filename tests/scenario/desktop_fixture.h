// The desktop program run on the default machine of a data directory of
// the test's own, driven by a script, for tests of what a person sees
// when starting Vantrel's desktop.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "harness/machine_fixture.h"

namespace vtl::test {

namespace fs = std::filesystem;

// The program is built beside the test programs' folder.
inline fs::path desktop_program() {
    std::array<char, 4096> self{};
    ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) return {};
    return fs::path(std::string(self.data(), static_cast<size_t>(n))).parent_path().parent_path() / "desktop" /
           "vtldesktop";
}

inline std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// At the first start Vantrel, built long ago, warns that it is more than
// a year old; a person ticks "Don't show this again" and answers No.
inline constexpr const char* kAnswerAgeWarning =
    "assert Vantrel Over The Hill Warning\n"
    "key Space\n"
    "key Tab\n"
    "key Space\n";

class DefaultMachine : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(desktop_program())) GTEST_SKIP() << "no desktop program at " << desktop_program();
    }
    // Runs the program on the default machine of a data directory of the
    // test's own; returns its exit status and keeps what it printed.
    int run(const std::string& script_text) {
        fs::path script = data_.path() / "script.txt";
        std::ofstream(script) << script_text;
        std::string command = "XDG_DATA_HOME='" + data_.path().string() + "' timeout 120 '" +
                              desktop_program().string() + "' --headless --script '" + script.string() + "' 2>&1";
        output_.clear();
        FILE* p = popen(command.c_str(), "r");
        if (!p) return -1;
        std::array<char, 512> line{};
        while (std::fgets(line.data(), static_cast<int>(line.size()), p)) output_ += line.data();
        int status = pclose(p);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool printed(const std::string& text) const { return output_.find(text) != std::string::npos; }
    fs::path c(const std::string& relative) const { return data_.path() / "vantrel" / "machine" / "c" / relative; }

    TempDir data_;
    std::string output_;
};

}  // namespace vtl::test
