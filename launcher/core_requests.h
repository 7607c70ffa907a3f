// The requests the core posts to the launcher window, as far as the
// launcher reads them: the core allocates each, fills it and, when its
// flag says so, leaves freeing it to the launcher after the tool ran.
#pragma once

#include "platform/win.h"

namespace vtl::launcher {

// WM_USER+2: a configuration to run.
struct ConfigRequest {
    LPVOID context;  // the file dialog's context, or null
    HWND owner;
    LPCSTR application;
    LPCSTR dialog;
    LPCSTR profile;
    WORD style;
    WORD flags;  // 0x10: the launcher frees the request
};
constexpr WORD kConfigFreeAfterUse = 0x10;

// WM_USER+4: the file finder.
struct FileFindRequest {
    HWND owner;
    LPVOID context;
    DWORD flags;  // bit 0: the launcher frees the request
};

// WM_USER+5: the file-list editor.
struct HistoryRequest {
    WORD reserved;
    HWND owner;
    DWORD flags;  // bit 0: the launcher frees the request
    LPCSTR list;
};

// WM_USER+9: a rename, copy or move.
struct FileFunctionRequest {
    HWND owner;
    WORD names;
    DWORD flags;  // bit 0: the launcher frees the request
    WORD operation;
};

constexpr DWORD kFreeAfterUse = 0x0001;

}  // namespace vtl::launcher
