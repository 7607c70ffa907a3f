// The strings of COMMDLG's resources (platform/resources/commdlg.rc).
// Plain defines: the resource compiler reads this file too.
#pragma once

#define IDS_CD_TITLE_OPEN 100
#define IDS_CD_TITLE_SAVE 101
#define IDS_CD_FILE_NOT_FOUND 110
#define IDS_CD_PATH_NOT_FOUND 111
#define IDS_CD_INVALID_NAME 112
#define IDS_CD_REPLACE 113
#define IDS_CD_CREATE 114
#define IDS_CD_NOT_READY 115
#define IDS_CD_IN_USE 116
#define IDS_CD_READ_ONLY 117
#define IDS_CD_CANNOT_CREATE 118
#define IDS_CD_LIST_FULL 119
