// The tabbed dialog test program: its pages, their controls and the
// requests its main window takes. TABTEST.EXE calls the dialogs of
// VTLLIBS.DLL; TABSOLO.EXE, built from the same sources, carries them
// itself as the installer does.
#pragma once

// Pages (dialog templates and tab ids).
#define IDD_COMMON 100
#define IDD_GENERAL 101
#define IDD_MEMO 102
#define IDD_EXTRA 103
#define IDD_STEP1 111
#define IDD_STEP2 112
#define IDD_STEP3 113
#define IDD_STEP4 114

// Controls.
#define IDC_COMMON_CHECK 1000
#define IDC_NAME 1001
#define IDC_CHECK 1002
#define IDC_MEMO 1003
#define IDC_EXTRA 1004
#define IDC_STEP 1010

// Pages of the sizes in dialog units below (IDD_SIZED + n), each with a
// marker text (IDC_SIZED_MARK + n) at SIZED_MARK_X, SIZED_MARK_Y; the
// mask bits of WM_SIZED are 1 << n.
#define IDD_SIZED 120
#define SIZED_NARROW 0
#define SIZED_MEDIUM 1
#define SIZED_WIDE 2
#define SIZED_TALL 3
#define SIZED_NARROW_CX 80
#define SIZED_NARROW_CY 40
#define SIZED_MEDIUM_CX 180
#define SIZED_MEDIUM_CY 50
#define SIZED_WIDE_CX 260
#define SIZED_WIDE_CY 40
#define SIZED_TALL_CX 100
#define SIZED_TALL_CY 120
#define IDC_SIZED_MARK 1020
#define SIZED_MARK_X 4
#define SIZED_MARK_Y 6

// Requests: wParam of WM_SHEET holds the SHEET_ flags.
#define WM_SHEET (WM_USER + 1)
#define WM_WIZARD (WM_USER + 2)
#define WM_QUITWITH (WM_USER + 3)  // PostQuitMessage(wParam)
// A property sheet owned by a window of its own ("Owner"), which may be
// destroyed while the sheet is open; wParam holds the SHEET_ flags.
#define WM_OWNED (WM_USER + 4)
// wParam dialogs, each opened, taken to another page and ended with OK by
// the program itself; lParam 0 for the property sheet, 1 for the wizard.
// Logs "rounds N", N the number that returned 1.
#define WM_ROUNDS (WM_USER + 5)
// A dialog titled "Sized" of the pages in the mask lParam; wParam holds
// the TABDLG_ flags (TABDLG_WIZARD).
#define WM_SIZED (WM_USER + 6)
#define SHEET_MIDDLEDISABLED 0x0001
#define SHEET_STARTONEXTRA 0x0002
#define SHEET_ALLCOMMON 0x0004
