// Resource ids of the launcher VTL.EXE.
#pragma once

// The icon the launcher shows on the desktop.
#define IDI_VTL 103

// Texts of the launcher's string table.
#define IDS_CONFIGURE_VTL 1
#define IDS_CANNOT_CLOSE_DIALOG 3
#define IDS_ABOUT 5
#define IDS_TRANSDIAL_WIZARD 6
#define IDS_HIDE 7
#define IDS_RUN 8
#define IDS_NO_ASSOCIATION 9
#define IDS_PROGRAM_NOT_FOUND 10
#define IDS_CONFIGURE_TRANSDIAL 13
#define IDS_REPLACE_WARNING 19
#define IDS_GO_TO 20
#define IDS_CANNOT_CLOSE_TOOL 21
