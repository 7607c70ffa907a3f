// Help calls.
#include "platform/shell.h"
#include "support/dialogs.h"

WINEXPORT BOOL WINAPI HELP_SHOW(HWND owner, LPCSTR helpFile, DWORD context) {
    WinHelp(owner, helpFile, context ? HELP_CONTEXT : HELP_INDEX, static_cast<LPARAM>(context));
    return TRUE;
}

// Callers take 0 as: no help window is active.
WINEXPORT BOOL WINAPI HELP_INHELP() { return FALSE; }
