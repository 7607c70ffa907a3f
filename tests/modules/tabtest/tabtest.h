// The tabbed dialog test program: its pages, their controls and the
// requests its main window takes.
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

// Requests: wParam of WM_SHEET holds the SHEET_ flags.
#define WM_SHEET (WM_USER + 1)
#define WM_WIZARD (WM_USER + 2)
#define WM_QUITWITH (WM_USER + 3)  // PostQuitMessage(wParam)
#define WM_SHEETINSHEET (WM_USER + 4)
#define SHEET_MIDDLEDISABLED 0x0001
#define SHEET_STARTONEXTRA 0x0002
#define SHEET_ALLCOMMON 0x0004
