// The host side of the emulated machine: booting and shutting down a
// machine from a configuration, running it, and reaching it from outside
// (the desktop program, scripts and tests). The thread that boots a machine
// becomes its "host task": it holds the processor whenever the machine is
// not running, so it may call any Windows function between runs.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/win.h"

namespace vtl::host {

enum class WindowsVersion { Win31, Win95, WinNT };
enum class DriveType { Removable = 2, Fixed = 3, Remote = 4, CdRom = 5 };

struct DriveConfig {
    char letter = 'C';
    std::string host_path;  // the host directory behind the drive
    DriveType type = DriveType::Fixed;
    long long free_bytes = -1;  // the bytes free at boot, used up by writes; negative for the host's own
    bool flush = true;  // the commit service flushes to the host's disk (flush=no: it does not)
};

struct MachineConfig {
    int screen_width = 640;
    int screen_height = 480;
    WindowsVersion version = WindowsVersion::Win31;
    bool virtual_clock = true;
    std::vector<DriveConfig> drives;
    std::map<std::string, std::string> environment;  // the DOS environment of every task
    std::string windows_directory = "C:\\WINDOWS";
    std::string system_directory = "C:\\WINDOWS\\SYSTEM";
    int colors = 16;            // colours of the display: 2 (monochrome), 16 or 256 (NUMCOLORS)
    bool ctl3d = true;          // CTL3D.DLL is installed in the system directory
    long long start_time = -1;  // the machine's time at boot (seconds since 1970, UTC); negative for the host's
    // The host folder where the machine keeps what its drives cannot hold
    // (the short names of directories whose extended attribute is too
    // small for them); empty for none.
    std::string state_directory;
};

// Reads a machine configuration file (INI form; see docs/machine-config.md).
// Relative host paths are taken relative to the file's directory.
bool load_machine_config(const std::string& path, MachineConfig& config, std::string& error);

bool boot(const MachineConfig& config, std::string* error = nullptr);
// Ends the Windows session (WM_QUERYENDSESSION, WM_ENDSESSION to every task),
// ends every task still running, frees every module and resource.
void shutdown();
bool is_booted();
const MachineConfig& config();

// Asks every task's windows whether the session may end, then tells them
// the outcome, as ExitWindows does. Returns whether all agreed.
bool end_session();
// Whether a program of the machine ended the session (ExitWindows), and
// the code it gave; the host then shuts the machine down.
bool session_ended(int* code = nullptr);
// Ends the session without asking, as when a session told to end does not:
// every top-level window gets WM_ENDSESSION (TRUE), those of tasks caught
// in a modal loop included, then every task is ended; session_ended then
// reports code.
void end_session_by_force(int code);

// Lets the machine run until every task waits for input with nothing to
// deliver and no timer due.
void run_until_idle();
// Virtual clock: advances the time by ms, delivering every timer that falls
// due on the way, and runs until idle. Real clock: runs until idle.
void advance_clock(DWORD ms);
DWORD now();
// The time of the next timer that will fall due, or false when none.
bool next_timer_due(DWORD& due);

// Starts a task that runs fn as its WinMain, with a pseudo module of the
// given file name (for example "C:\\TESTAPP.EXE"). The task runs until its
// first yield before this returns. Returns the task.
HTASK start_task(const std::string& module_path, std::function<int(HINSTANCE instance, HINSTANCE previous)> fn,
                 const std::string& command_line = "");
bool task_alive(HTASK task);
int task_exit_code(HTASK task);
std::vector<HTASK> tasks();
HTASK host_task();

// Messages sent from outside are sent by the host task: the receiver runs
// in its own task while the host waits.
LRESULT send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
bool post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace vtl::host

namespace vtl::host {

// Input into the machine's system queue, as a mouse and a keyboard give it.
// Buttons: 0 left, 1 right, 2 middle. Points are screen coordinates.
void input_mouse_move(int x, int y);
void input_mouse_button(int button, bool down, int x, int y);
void input_key(WORD vk, bool down);

}  // namespace vtl::host

// ---- The screen

namespace vtl::host {

// Paints what waits to be painted on the desktop and in the host task's
// own windows (other tasks paint theirs when they run).
void update_screen();
// The screen as it is after update_screen: width * height pixels of
// 0x00RRGGBB, the top row first. Valid until the machine shuts down.
const std::uint32_t* framebuffer(int& width, int& height);
// Grows whenever a pixel of the screen may have changed, so that a
// front-end shows the screen again only when it differs from what it
// showed.
std::uint64_t frame_serial();
// Writes a PNG of the whole screen, or of one window's rectangle (frame
// included) as it shows on the screen. false with no file when the window
// is unknown or the file cannot be written.
bool save_screenshot(const std::string& png_path, HWND window = 0);

// The mouse cursor as it is to be drawn over the screen: screen pixel p
// under cursor pixel i becomes (p & and_mask[i]) ^ xor_mask[i].
struct CursorImage {
    int width = 0;
    int height = 0;
    int hot_x = 0;
    int hot_y = 0;
    std::vector<std::uint32_t> and_mask;
    std::vector<std::uint32_t> xor_mask;
};
// The current cursor; false when it is hidden or none is set.
bool cursor_image(CursorImage& out);

}  // namespace vtl::host

#pragma GCC visibility pop
