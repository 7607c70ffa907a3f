// Ids of the editor's resources.
#pragma once

#define IDI_EDITOR 1
#define IDM_MAIN 1

#define IDM_NEW 101
#define IDM_OPEN 102
#define IDM_SAVE 103
#define IDM_SAVE_AS 104
#define IDM_EXIT 105
#define IDM_UNDO 201
#define IDM_CUT 202
#define IDM_COPY 203
#define IDM_PASTE 204
#define IDM_DELETE 205
#define IDM_SELECT_ALL 206

// The edit control that fills the window.
#define IDC_TEXT 1

#define IDS_APP 1
#define IDS_UNTITLED 2
#define IDS_SAVE_CHANGES 3
#define IDS_CANNOT_OPEN 4
#define IDS_CANNOT_SAVE 5
#define IDS_TOO_LARGE 6
#define IDS_NOT_TEXT 7
#define IDS_CREATE_NEW 8
#define IDS_TEXT_FULL 9
#define IDS_DIALOG_FAILED 10
#define IDS_FILTER 11
// The reasons of DOS errors, by error code.
#define IDS_REASON_BASE 100
#define IDS_REASON_OTHER 199
