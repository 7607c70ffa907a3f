// Ids of the dialog test program's resources.
#pragma once

#define IDM_COPY 100
#define IDM_EXIT 101
#define IDM_STAMP 102
#define IDC_NAME 201
#define IDC_READONLY 202
#define IDC_COLOUR 203
#define IDC_PICTURE 204
#define IDD_SMALL 300
#define IDI_APP 6001
