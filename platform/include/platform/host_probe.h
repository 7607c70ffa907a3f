// What the test harness and the desktop read of the machine beyond the
// Windows functions: the menus, popups and message boxes showing, logs of
// what programs asked for (message boxes, beeps, WinExec, WinHelp, drawing
// calls), the caret, drops of files, PNG files, and a few switches that
// let a test reach a failure path. Call it from the host task, as every
// host call. The machine's other insides are not exported.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win.h"

namespace vtl::host {

// ---- Menus

// One item of a menu as the machine keeps it.
struct MenuItemRecord {
    UINT id = 0;       // the command id (0 for a popup)
    std::string text;  // with its '&' marks and "\t" accelerator text
    HMENU popup = 0;
    UINT flags = 0;    // MF_CHECKED, MF_GRAYED, MF_OWNERDRAW, ...
    LPARAM data = 0;   // an owner-drawn item's value, a bitmap item's bitmap
    bool separator = false;
};
// The items of a menu, in order; empty for an unknown menu.
std::vector<MenuItemRecord> menu_item_records(HMENU menu);

struct OpenPopup {
    HWND window = 0;
    HMENU menu = 0;
};
// The popups shown now, the outermost first.
std::vector<OpenPopup> open_menu_popups();
// Where an item of a popup showing, or of a window's menu bar, lies on the
// screen; false when there is no such item.
bool popup_item_screen_rect(HWND popup, int position, RECT& out);
bool menu_bar_item_screen_rect(HWND hwnd, int position, RECT& out);
// The system menu box of a window, on the screen (empty when it has none).
RECT system_menu_box_on_screen(HWND hwnd);
// An accelerator table from entries (LoadAccelerators reads them from a
// resource).
HACCEL create_accelerator_table(const std::vector<ACCEL>& entries);

// ---- Message boxes and beeps

struct MessageBoxRecord {
    HWND owner = 0;
    std::string caption;
    std::string text;
    UINT style = 0;
    HWND window = 0;  // the box's dialog while it shows
    int result = 0;   // 0 while it shows
};
struct BeepRecord {
    UINT type = 0;
    bool from_message_box = false;
};
// Every message box since the machine booted, and the ones showing now
// (the oldest first).
const std::vector<MessageBoxRecord>& message_box_log();
std::vector<MessageBoxRecord> open_message_boxes();
const std::vector<BeepRecord>& beep_log();
// The next message boxes are answered with these ids as soon as they show.
void script_message_box_answer(int id);
// The control ids of a message box's text and icon.
inline constexpr WORD kMessageBoxTextId = 0xFFFF;
inline constexpr WORD kMessageBoxIconId = 0xFFFE;

// ---- Input and the caret

// Forgets the last button press, so that the next press is not taken as
// the second click of a double click.
void forget_last_click();
// The window the caret belongs to (0 for none) and whether it shows.
HWND caret_window();
bool caret_shown();

// ---- Drawing calls of the controls

struct DrawRecord {
    HWND hwnd = 0;     // the window of the device context (0 for memory DCs)
    std::string op;    // "TextOut", "DrawText", "FrameRect", "InvertRect", ...
    RECT rect{};       // where, in the DC's coordinates
    std::string text;  // the text drawn, mnemonic prefixes removed
};
// The most recent drawing calls, oldest first (a bounded log).
const std::vector<DrawRecord>& drawing_record();
void clear_drawing_record();

// ---- The shell

struct ExecRecord {
    std::string command_line;
    UINT show = 0;
    UINT result = 0;
    HTASK caller = 0;
};
// The programs the machine was asked to start since it booted, oldest first.
const std::vector<ExecRecord>& exec_log();
// Drops names on hwnd at a point in its client coordinates: the drop goes
// to hwnd or to its nearest ancestor that accepts files, which receives
// WM_DROPFILES. Returns that window, or 0 when none accepts files.
HWND post_drop(HWND hwnd, const std::vector<std::string>& names, POINT client_point);

struct HelpCall {
    HWND owner = 0;
    std::string file;  // as given
    UINT command = 0;
    LPARAM data = 0;
    std::string key;  // HELP_KEY and HELP_PARTIALKEY: the keyword
};
// The calls made to WinHelp since the machine booted.
const std::vector<HelpCall>& help_calls();
// What the help window shows, when there is one.
struct HelpViewerState {
    HWND window = 0;
    std::string file;
    std::string title;  // of the file (the window's title)
    bool showing_topic = false;
    std::uint32_t topic = 0;  // the context id shown
    std::string topic_title;
    std::string text;   // the topic's text, or the message shown instead
    std::string error;  // the last message shown instead of a topic, or empty
};
std::optional<HelpViewerState> help_viewer_state();
// The help program's entry point (WINHELP.EXE), for a test that starts it
// as a task of its own.
int help_program_main(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);

// ---- Icons and resources

// The colour image of an icon or cursor, width * height pixels of
// 0x00RRGGBB, the top row first.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};
bool icon_image(HICON icon, IconImage& out);
// Registers a module of the machine that carries nothing but compiled
// resources (what vtlrc makes of a script), under a DOS path of the system
// directory, for tests of the resource functions. Returns its instance, 0
// when it cannot be registered. The blob must stay until shutdown.
HINSTANCE register_resource_module(const std::string& dos_path, const std::uint8_t* resources, size_t size);
// Whether a module file of the host would pass the loader's checks; error
// says why not. search_path receives the file's library search path
// (empty when it has none).
bool module_file_passes_checks(const std::string& host_path, std::string& search_path, std::string& error);

// ---- Switches for tests of failure paths

// While error is not 0, DdeInitialize fails with it.
void set_dde_initialize_failure(UINT error);
// Who tells the user of a critical error (a drive not ready). The default
// writes "Cannot read from drive X:" to the machine's standard error.
using CriticalErrorReporter = std::function<void(char drive_letter)>;
void set_critical_error_reporter(CriticalErrorReporter reporter);
// Behave as if the host file system had no extended attributes.
void xattr_pretend_unsupported(bool pretend);
// Walk every path component by component, as on kernels that cannot
// resolve a path beneath a directory in one call.
void opener_force_walk(bool walk);

// ---- Files of the host

// PNG files of 0x00RRGGBB pixels (eight bits per channel, no alpha).
bool write_png(const std::string& path, const std::uint32_t* pixels, int width, int height, int stride,
               std::string* error = nullptr);
// Reads a PNG of any colour type as 0x00RRGGBB pixels (alpha dropped).
bool read_png(const std::string& path, std::vector<std::uint32_t>& pixels, int& width, int& height);

}  // namespace vtl::host

#pragma GCC visibility pop
