// Ids of the shell's resources and its private messages.
#pragma once

#define IDI_PROGMAN 1
#define IDI_GROUP 2

#define IDM_MAIN 1

#define IDM_NEW 101
#define IDM_OPEN 102
#define IDM_DELETE 103
#define IDM_PROPERTIES 104
#define IDM_RUN 105
#define IDM_EXIT 106
#define IDM_CASCADE 201
#define IDM_TILE 202
#define IDM_ARRANGE 203
#define IDM_AUTO_ARRANGE 401
#define IDM_MINIMIZE_ON_USE 402
#define IDM_SAVE_ON_EXIT 403
#define IDM_HELP_CONTENTS 501
#define IDM_HELP_SEARCH 502
#define IDM_HELP_USING 503
#define IDM_ABOUT 504
// Window > 1 Main, 2 StartUp, ...: one command a group, in order.
#define IDM_GROUP_FIRST 300
#define IDM_GROUP_LAST 399

#define IDD_NEW 10
#define IDC_NEW_GROUP 1001
#define IDC_NEW_ITEM 1002

#define IDD_GROUP 11
#define IDC_GROUP_NAME 1101

#define IDD_ITEM 12
#define IDC_ITEM_NAME 1201
#define IDC_ITEM_COMMAND 1202
#define IDC_ITEM_DIRECTORY 1203

#define IDD_RUN 13
#define IDC_RUN_COMMAND 1301

// The item list of a group window.
#define IDC_GROUP_ITEMS 1

// Strings
#define IDS_TITLE 1
#define IDS_EXIT_WINDOWS 2
#define IDS_CANNOT_FIND 3
#define IDS_NOT_WINDOWS_PROGRAM 4
#define IDS_CANNOT_RUN 5
#define IDS_NO_ASSOCIATION 6
#define IDS_DELETE_ITEM 7
#define IDS_DELETE_GROUP 8
#define IDS_INVALID_NAME 9
#define IDS_INVALID_COMMAND 10
#define IDS_GROUP_EXISTS 11
#define IDS_CANNOT_SAVE 12
#define IDS_INVALID_DIRECTORY 13
#define IDS_NO_GROUP 14
#define IDS_ABOUT 15
