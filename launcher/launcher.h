// The launcher VTL.EXE: the desktop icon that switches Vantrel on. It
// starts the core library with its own window, keeps a message loop
// running for as long as Vantrel is active, gives the user a menu on its
// icon, and runs the modal tools that the core posts to its window.
#pragma once

#include "platform/win.h"

namespace vtl::launcher {

constexpr const char* kClassName = "VTLWndClass";
constexpr const char* kTitle = "Vantrel";
constexpr int kPathSize = MAX_PATH;
constexpr int kTextSize = 300;

// The system menu's own commands of the launcher.
constexpr UINT kCmdAbout = 0xF200;
constexpr UINT kCmdTransdialWizard = 0xF300;
constexpr UINT kCmdHide = 0xF400;
constexpr UINT kCmdRun = 0xF500;
constexpr UINT kCmdConfigureTransdial = 0xF800;
constexpr UINT kCmdConfigure = 0xF900;
constexpr UINT kCmdWeb = 0xFB00;

// The program's state. Every instance of the program shares it; only the
// first instance (the one that runs) ever changes it.
struct Launcher {
    HINSTANCE instance = 0;
    HICON icon = 0;
    HWND window = 0;
    bool running = false;       // the loop runs and the quit command has not destroyed the window
    bool ctl3d = false;         // the 3-D control library was registered
    int tools_open = 0;         // modal tools of the launcher running now (nested)
    bool quit_pending = false;  // the quit command came while the core was starting
    char data_directory[kPathSize] = "";
    char text[kTextSize] = "";  // the string-table text loaded last
};
Launcher& launcher();

// ---- Texts and messages (messages.cpp)
// A text of the string table, in the launcher's text buffer.
const char* load_text(UINT id);
// A message box with a text of the string table and the caption
// "Vantrel".
int show_message(HWND owner, UINT text_id, UINT style);

// ---- Start-up (options.cpp)
struct Options {
    bool hide = false;  // "/HIDE" in the variable "VTL" or on the command line
    bool no3d = false;  // "/NO3D" in the variable "VTL"
};
Options read_options(LPCSTR command_line);
// The value of a DOS environment variable cut to size - 1 characters;
// false (and an empty buffer) when it is not set.
bool environment_value(const char* name, char* buffer, int size);
// The data directory: "VTL_PATH", else WIN.INI's [Vantrel] VTL_Path, else
// the program's own directory.
void find_data_directory(char (&directory)[kPathSize]);
// A relative directory as the absolute one it names from the current
// directory; an absolute one, or one that names no directory, as it is.
void make_absolute(char (&directory)[kPathSize]);
// Makes the directory's drive and the directory itself current.
void enter_directory(const char* directory);

// ---- The window (window.cpp, system_menu.cpp)
LRESULT CALLBACK launcher_window_proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
// The launcher's items above the system's own in the window's system menu.
void extend_system_menu(HWND window);
// A command of the system menu (id already masked); true when it was the
// launcher's.
bool run_command(HWND window, UINT id);

// ---- Quitting (quit.cpp)
// Ends Vantrel and the launcher, unless a file dialog or one of the
// launcher's tools is open or the user chooses to stay.
void quit_command(HWND window);

// Marks a modal tool of the launcher as running for as long as it lives,
// so that the quit command does not shut Vantrel down under it.
class ToolRunning {
public:
    ToolRunning() { ++launcher().tools_open; }
    ~ToolRunning() { --launcher().tools_open; }
    ToolRunning(const ToolRunning&) = delete;
    ToolRunning& operator=(const ToolRunning&) = delete;
};

// ---- Run... (run_dialog.cpp)
void run_program_dialog(HWND window);

// ---- Requests posted by the core (requests.cpp): true when msg is one,
// with its result.
bool handle_request(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace vtl::launcher
