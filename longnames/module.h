#pragma once
#include "longnames/lfn.h"
namespace vtl::lfn {
// The module's instance (LibMain), owner of its resources.
HINSTANCE module_instance();
// What the file system offers; set by LFN_INIT and again at WM_WININICHANGE.
struct SystemTraits { bool longNames = false; bool numericTail = true; };
SystemTraits& system_traits();
// LFN_GETVOLUMEINFORMATION on "C:\\" (128-byte name buffer): flags hold 0x4000.
bool query_long_name_support();
// The numeric-tail test (true unless the system makes aliases without "~").
bool test_numeric_tail();
// Short-name generation: the short path for a path whose last part may be
// long, into out (size bytes).
void make_short_path(LPCSTR path, LPSTR out, int size);
// Dialog 101 for a long name that could not be given to its file; the
// path comes in OEM and is shown in ANSI. 4 (retry) or 5 (ignore).
int ask_retry_long_name(HWND owner, LPCSTR oemPath);

// Frees the record's owned strings and empties it (the record stays).
void clear_record(LPLFNRECORD record);
// The most bytes a service writes into a caller's path buffer.
constexpr unsigned kServicePathSize = MAX_PATH;
// The system's short name (8.3, OEM in and out) for a name, through the
// long-name service 71A8h; false when it has none (Windows 3.1).
bool generate_short_name(LPCSTR name, LPSTR out);
}
