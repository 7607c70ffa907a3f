// Booting, running and shutting down the machine.
#include "kernel/machine.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <mutex>

#include "kernel/component.h"
#include "kernel/module_internal.h"
#include "user/queue.h"

namespace vtl::platform {
namespace {

host::MachineConfig g_config;
bool g_booted = false;
Task* g_host = nullptr;
std::vector<void (*)(Task*)> g_task_end_hooks;

// The clock.
DWORD g_virtual_now = 0;
long long g_boot_time = 0;  // the machine's time at boot, seconds since 1970
std::chrono::steady_clock::time_point g_real_start;

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

const host::MachineConfig& machine_config() { return g_config; }
bool machine_booted() { return g_booted; }

std::string machine_environment_block() {
    std::string block;
    for (auto& [k, v] : g_config.environment) {
        std::string name = k;
        for (auto& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        block += name + "=" + v;
        block.push_back('\0');
    }
    block.push_back('\0');
    return block;
}

void on_task_end(void (*fn)(Task*)) {
    for (auto f : g_task_end_hooks)
        if (f == fn) return;
    g_task_end_hooks.push_back(fn);
}

std::vector<void (*)(Task*, Task*)>& task_create_hooks() {
    static std::vector<void (*)(Task*, Task*)> hooks;
    return hooks;
}

void on_task_create(void (*fn)(Task*, Task*)) {
    auto& hooks = task_create_hooks();
    for (auto f : hooks)
        if (f == fn) return;
    hooks.push_back(fn);
}

void task_created(Task* creator, Task* created) {
    for (auto f : task_create_hooks()) f(creator, created);
}

void end_task_resources(Task* t) {
    // In reverse order of registration: windows go before the files and
    // modules they may still use.
    for (auto it = g_task_end_hooks.rbegin(); it != g_task_end_hooks.rend(); ++it) (*it)(t);
}

DWORD clock_now() {
    if (g_config.virtual_clock) return g_virtual_now;
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_real_start).count());
}
bool clock_is_virtual() { return g_config.virtual_clock; }

long long machine_time() {
    if (!g_config.virtual_clock && g_config.start_time < 0) return static_cast<long long>(std::time(nullptr));
    return g_boot_time + clock_now() / 1000;
}
void clock_set_virtual(DWORD ms) { g_virtual_now = ms; }

}  // namespace vtl::platform

namespace vtl::host {

using namespace vtl::platform;

bool load_machine_config(const std::string& path, MachineConfig& config, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the machine configuration " + path;
        return false;
    }
    std::string base = path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    MachineConfig c;
    // What the machine keeps of its own lives beside its file unless the
    // file names another folder.
    c.state_directory = base.empty() ? "." : base.substr(0, base.size() - 1);
    std::string section, line;
    int lineno = 0;
    auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(lineno) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineno;
        line = trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']') return fail("a section name must end with ]");
            section = lower(trim(line.substr(1, line.size() - 2)));
            if (section != "machine" && section != "drives" && section != "environment")
                return fail("unknown section [" + section + "]");
            continue;
        }
        auto eq = line.find('=');
        if (eq == std::string::npos) return fail("expected key = value");
        std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        if (section == "machine") {
            std::string k = lower(key), v = lower(value);
            if (k == "screen") {
                int w = 0, h = 0;
                if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 320 || h < 200 || w > 4096 || h > 4096)
                    return fail("screen must be WIDTHxHEIGHT, for example 640x480");
                c.screen_width = w;
                c.screen_height = h;
            } else if (k == "windows") {
                if (v == "3.1" || v == "3.10") c.version = WindowsVersion::Win31;
                else if (v == "95") c.version = WindowsVersion::Win95;
                else if (v == "nt") c.version = WindowsVersion::WinNT;
                else return fail("windows must be 3.1, 95 or NT");
            } else if (k == "clock") {
                if (v == "virtual") c.virtual_clock = true;
                else if (v == "real") c.virtual_clock = false;
                else return fail("clock must be virtual or real");
            } else if (k == "colors") {
                if (v == "2") c.colors = 2;
                else if (v == "16") c.colors = 16;
                else if (v == "256") c.colors = 256;
                else return fail("colors must be 2, 16 or 256");
            } else if (k == "ctl3d") {
                if (v == "yes" || v == "1" || v == "true") c.ctl3d = true;
                else if (v == "no" || v == "0" || v == "false") c.ctl3d = false;
                else return fail("ctl3d must be yes or no");
            } else if (k == "date") {
                int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
                int n = std::sscanf(v.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &se);
                if ((n != 3 && n != 6) || y < 1980 || y > 2099 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 ||
                    mi > 59 || se > 59)
                    return fail("date must be YYYY-MM-DD or YYYY-MM-DD HH:MM:SS between 1980 and 2099");
                // The date is the machine's local time, which is the host's.
                std::tm tm{};
                tm.tm_year = y - 1900;
                tm.tm_mon = mo - 1;
                tm.tm_mday = d;
                tm.tm_hour = h;
                tm.tm_min = mi;
                tm.tm_sec = se;
                tm.tm_isdst = -1;
                c.start_time = static_cast<long long>(std::mktime(&tm));
            } else if (k == "state") {
                if (value.empty()) return fail("state needs a host directory");
                c.state_directory = value[0] == '/' ? value : base + value;
            } else {
                return fail("unknown key " + key + " in [machine]");
            }
        } else if (section == "drives") {
            if (key.size() != 1 || !std::isalpha(static_cast<unsigned char>(key[0])))
                return fail("a drive is named by one letter");
            DriveConfig d;
            d.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
            std::vector<std::string> parts;
            for (size_t at = 0;;) {
                size_t comma = value.find(',', at);
                parts.push_back(trim(value.substr(at, comma == std::string::npos ? std::string::npos : comma - at)));
                if (comma == std::string::npos) break;
                at = comma + 1;
            }
            std::string p = parts[0];
            if (p.empty()) return fail("drive " + key + " needs a host directory");
            d.host_path = p[0] == '/' ? p : base + p;
            for (size_t i = 1; i < parts.size(); ++i) {
                std::string opt = lower(parts[i]);
                if (opt == "fixed") d.type = DriveType::Fixed;
                else if (opt == "removable") d.type = DriveType::Removable;
                else if (opt == "remote") d.type = DriveType::Remote;
                else if (opt == "cdrom") d.type = DriveType::CdRom;
                else if (opt.rfind("free=", 0) == 0) {
                    char* end = nullptr;
                    long long n = std::strtoll(opt.c_str() + 5, &end, 10);
                    if (!end || *end || n < 0) return fail("free= takes a number of bytes");
                    d.free_bytes = n;
                } else if (opt == "flush=no" || opt == "flush=yes") {
                    d.flush = opt == "flush=yes";
                } else {
                    return fail("a drive option is fixed, removable, remote, cdrom, free=BYTES or flush=no");
                }
            }
            for (auto& o : c.drives)
                if (o.letter == d.letter) return fail(std::string("drive ") + d.letter + ": is given twice");
            c.drives.push_back(d);
        } else if (section == "environment") {
            c.environment[key] = value;
        } else {
            return fail("unknown section [" + section + "]");
        }
    }
    config = c;
    return true;
}

bool boot(const MachineConfig& config, std::string* error) {
    if (g_booted) {
        if (error) *error = "a machine is already running in this process";
        return false;
    }
    bool has_c = false;
    for (auto& d : config.drives) has_c |= d.letter == 'C';
    if (!has_c) {
        if (error) *error = "the machine needs a drive C:";
        return false;
    }
    g_config = config;
    g_virtual_now = 0;
    g_boot_time = config.start_time >= 0 ? config.start_time : static_cast<long long>(std::time(nullptr));
    g_real_start = std::chrono::steady_clock::now();
    g_host = create_host_task();
    g_booted = true;
    boot_components();
    return true;
}

bool is_booted() { return g_booted; }
const MachineConfig& config() { return g_config; }

// The host's own windows (a test's, the desktop's) answer sends from the
// machine's tasks while the host waits.
void run_until_idle() {
    for (;;) {
        g_host->state = TaskState::WaitIdle;
        block_current();
        if (g_host->incoming.empty()) break;
        process_incoming_sends();
    }
}

void advance_clock(DWORD ms) {
    if (!g_config.virtual_clock) {
        run_until_idle();
        return;
    }
    DWORD target = g_virtual_now + ms;
    run_until_idle();
    // Once the machine is idle, a timer due by now is one its task does not
    // retrieve (the host's own windows' timers wait until the host reads
    // its queue), so the clock moves on to the next timer due later.
    for (;;) {
        DWORD due = 0;
        if (queue_next_timer_due(due, g_virtual_now) && due <= target) {
            if (due > g_virtual_now) g_virtual_now = due;
            run_until_idle();
            continue;
        }
        g_virtual_now = target;
        run_until_idle();
        break;
    }
}

DWORD now() { return clock_now(); }
bool next_timer_due(DWORD& due) { return queue_next_timer_due(due); }

void shutdown() {
    if (!g_booted) return;
    end_session();
    terminate_all_tasks();
    // The host's own windows and resources go last.
    end_task_resources(g_host);
    unload_all_modules();
    shutdown_components();
    destroy_all_tasks();
    g_task_end_hooks.clear();
    g_host = nullptr;
    g_booted = false;
}

HTASK host_task() { return g_host ? g_host->handle : 0; }

bool task_alive(HTASK task) { return find_task(task) != nullptr; }

int task_exit_code(HTASK task) {
    for (auto& t : all_tasks())
        if (t->handle == task) return t->exit_code;
    return 0;
}

std::vector<HTASK> tasks() {
    std::vector<HTASK> out;
    for (auto& t : all_tasks())
        if (!t->is_host && t->state != TaskState::Finished) out.push_back(t->handle);
    return out;
}

LRESULT send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return SendMessage(hwnd, msg, wParam, lParam); }
bool post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return PostMessage(hwnd, msg, wParam, lParam) != 0; }

}  // namespace vtl::host
