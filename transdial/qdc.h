// The Transdial library VTLQDC: old-style file dialogs of older
// applications, taught once and from then on replaced by a common Open
// dialog.
#pragma once

#include "support/vtlapi.h"

// ---- Start and end (use-counted). `owner` is the launcher's window,
// `dataDirectory` the directory of the conversion records.
VTLAPI BOOL WINAPI QDC_CREATE(HWND owner, LPCSTR dataDirectory);
VTLAPI void WINAPI QDC_DESTROY();

// ---- The wizard that teaches a new dialog, and the configuration of the
// dialogs taught (run by the launcher when the core asks for them).
VTLAPI SHORT WINAPI QDC_NEWDIALOG(HWND window);
VTLAPI SHORT WINAPI QDC_UPDATE(HWND window);

// ---- The record of a taught dialog, for the core library: found by the
// dialog's window and caption (null: none) when it is enabled, its use
// count raised; QDC_FREE lowers it again (null: nothing).
VTLAPI LPVOID WINAPI QDC_FIND(HWND window, LPCSTR caption);
VTLAPI void WINAPI QDC_FREE(LPVOID record);
