// The core library's global state: one table in the library's single data
// segment, shared by every task that runs the library's code (the
// launcher's task, and each application task in which a hook or window
// procedure of the core runs).
#pragma once

#include "core/system_config.h"
#include "core/vtllib.h"
#include "support/events.h"

namespace vtl::core {

constexpr int kPathSize = VTL_PATH_FIELD;  // 260 characters and the terminator

struct GlobalState {
    HINSTANCE instance = 0;      // owner of every resource of the library
    HFONT variableFont = 0;      // the stock ANSI_VAR_FONT
    BOOL initialised = FALSE;    // from a successful VTL_INIT to VTL_UNINIT
    // From the moment VTL_INIT has the database open until it completes: a
    // start-up warning may wait for the user, and the Windows session may
    // end meanwhile (VTL_UNINIT then shuts the core down and clears it).
    BOOL starting = FALSE;
    HANDLE startupSettings = 0;  // VTL_INIT's settings object while it is open
    BOOL modulesActive = FALSE;  // VTL_INIT ran in full: the modules must be stopped
    HWND owner = 0;              // the launcher window
    BOOL windowsNT = FALSE;
    UINT trackMessage = 0;
    HBITMAP iconStrip = 0;
    char dataDirectory[kPathSize] = "";
    char programDirectory[kPathSize] = "";
    char helpFile[kPathSize] = "";
    char dataFile[kPathSize] = "";
    char indexFile[kPathSize] = "";
    HANDLE database = 0;
    UINT fileNameOkMessage = 0;
    UINT selChangedMessage = 0;
    HHOOK hook = 0;
    LPEVENTREG lfnLockedEvent = nullptr;
    SystemConfig config{};
    WORD attachedDialogs = 0;
    HANDLE systemSettings = 0;
    // Set when VTL_QUERYEXIT was answered with Exit although long names
    // were pending; VTL_UNINIT then does not ask again.
    BOOL exitConfirmed = FALSE;
    // The context of the dialog whose message is being processed, 0 when
    // none (valid during one message; read again after calls that send).
    LPDLGCONTEXT current = nullptr;
    // The contexts of the file list and of the directory list whose
    // message is being processed.
    LPDLGCONTEXT currentFiles = nullptr;
    LPDLGCONTEXT currentDirs = nullptr;
    // The own procedure of the dialog detached last: messages after
    // WM_DESTROY go there.
    WNDPROC fallbackProc = nullptr;
    // Contexts of destroyed dialogs, freed at the next attach (messages may
    // still arrive for their windows until then).
    LPDLGCONTEXT released = nullptr;
    // The contexts of the dialogs attached now.
    LPDLGCONTEXT attached = nullptr;
    // Left by VTL_GETOPENFILENAME for the dialog it opens (the service
    // dialog's reduced form); taken by the next attach.
    WORD serviceDialogFlag = 0;
};

extern GlobalState g;

// The caption of every message box of the library.
inline constexpr char kProductName[] = "Vantrel";

}  // namespace vtl::core
