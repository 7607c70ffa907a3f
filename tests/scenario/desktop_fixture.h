// The desktop program run as a person runs it: its own process, headless,
// driven by a script, on the default machine of a data directory of the
// test's own (or on a machine of the test's), for tests of what a person
// sees when starting Vantrel's desktop.
#pragma once

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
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

// The desktop program running in a process of its own, in a folder, with
// variables added to (or, given as "NAME", removed from) the environment;
// what it prints (both streams) is read as it comes.
class DesktopProcess {
public:
    DesktopProcess(const std::vector<std::string>& args, const fs::path& folder,
                   const std::vector<std::string>& environment = {}) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            dup2(out[1], 2);
            close(out[0]);
            close(out[1]);
            if (chdir(folder.c_str()) != 0) _exit(126);
            for (const std::string& e : environment) {
                if (e.find('=') == std::string::npos) unsetenv(e.c_str());
                else putenv(const_cast<char*>(e.c_str()));
            }
            std::string program = desktop_program().string();
            std::vector<char*> argv{program.data()};
            std::vector<std::string> copies = args;
            for (auto& a : copies) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        out_ = fdopen(out[0], "r");
    }
    ~DesktopProcess() {
        if (pid_ > 0 && !finished_) {
            kill(pid_, SIGKILL);
            finish();
        }
    }
    DesktopProcess(const DesktopProcess&) = delete;
    DesktopProcess& operator=(const DesktopProcess&) = delete;

    // Reads what the program prints until a line contains text; false when
    // it ends first.
    bool wait_for_line(const std::string& text) {
        for (std::string line; read_line(line);)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    void signal(int number) { kill(pid_, number); }
    // Reads the rest and waits for the end: the exit code, or 128 and the
    // signal that ended the program.
    int finish() {
        for (std::string line; read_line(line);) {}
        if (out_) fclose(out_);
        out_ = nullptr;
        int status = 0;
        waitpid(pid_, &status, 0);
        finished_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    }
    const std::string& output() const { return output_; }

private:
    bool read_line(std::string& line) {
        std::array<char, 1024> buf{};
        if (!out_ || !std::fgets(buf.data(), static_cast<int>(buf.size()), out_)) return false;
        line = buf.data();
        output_ += line;
        return true;
    }
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    bool finished_ = false;
    std::string output_;
};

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
    // Runs the program headless on the default machine of a data directory
    // of the test's own, in that directory, with a script and further
    // options; returns its exit code and keeps what it printed.
    int run(const std::string& script_text, std::vector<std::string> options = {}) {
        fs::path script = data_.path() / "script.txt";
        std::ofstream(script, std::ios::trunc) << script_text;
        options.insert(options.begin(), {"--headless", "--script", script.string()});
        DesktopProcess p(options, data_.path(), environment());
        int code = p.finish();
        output_ = p.output();
        return code;
    }
    std::vector<std::string> environment() const { return {"XDG_DATA_HOME=" + data_.path().string()}; }
    bool printed(const std::string& text) const { return output_.find(text) != std::string::npos; }
    fs::path c(const std::string& relative) const { return data_.path() / "vantrel" / "machine" / "c" / relative; }

    TempDir data_;
    std::string output_;
};

}  // namespace vtl::test
