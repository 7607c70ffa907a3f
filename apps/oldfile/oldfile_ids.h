// Ids of the old-style application's resources.
#pragma once

#define IDI_OLDFILE 1
#define IDM_MAIN 1
#define IDM_OPEN 101
#define IDM_EXIT 102

// The application's own Open dialog.
#define IDD_OPEN 100
#define IDC_NAME 100
#define IDC_PATH 101
#define IDC_FILES 102
#define IDC_DIRECTORIES 103

#define IDS_APP 1
#define IDS_NO_FILE 2
#define IDS_CHOSEN 3
#define IDS_NOT_FOUND 4
