// What the test library CDLGHOOK.DLL records and how it is set up. It
// attaches to the common file dialogs as a program that enhances them
// does: a system-wide WH_CALLWNDPROC hook watches their creation, changes
// the file list's style while it is created, and at WM_INITDIALOG puts
// its own directory, file and filter into the caller's OPENFILENAME,
// subclasses the dialog and hooks it; the subclass puts the caller's
// directory and file back once COMMDLG has read them, and everything else
// when the dialog is destroyed. When the dialog is first shown it
// subclasses the file and directory lists, to see them refilled.
#pragma once

#include "platform/commdlg.h"

#define CDLGHOOK_MAX_EVENTS 512

enum CdlgHookSource { kSeenByCallWndProc = 0, kSeenBySubclass = 1, kSeenByHookProc = 2, kSeenByListSubclass = 3 };

struct CdlgHookEvent {
    int source;
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    // WM_NCCREATE: what CREATESTRUCT says and what the window carries.
    WORD id;
    HWND parent;
    char class_name[16];
    char module_file[80];
    // At the hook procedure: lpstrFile as the caller's structure holds it.
    char file[80];
};

struct CdlgHookSetup {
    const char* initial_dir;  // put into the structure at WM_INITDIALOG
    const char* file;
    const char* filter;
    DWORD filter_index;
    int refusals;             // "commdlg_FileNameOK" answers refused before one is let through
};

// Exports (by name): BOOL CDLGHOOK_INSTALL(const CdlgHookSetup*),
// BOOL CDLGHOOK_REMOVE(), int CDLGHOOK_EVENTCOUNT(),
// BOOL CDLGHOOK_EVENT(int, CdlgHookEvent*).
using CdlgHookInstall = BOOL (*)(const CdlgHookSetup*);
using CdlgHookRemove = BOOL (*)();
using CdlgHookEventCount = int (*)();
using CdlgHookEventAt = BOOL (*)(int, CdlgHookEvent*);
