// Resource ids of the core library VTLLIB.
#pragma once

// ---- Strings
#define IDS_UNKNOWNAPPLICATION 6
#define IDS_LISTINUSE 15
#define IDS_LISTINUSEQUESTION 16
#define IDS_DELETELIST 17
#define IDS_POPUPMENUITEM 22
#define IDS_NOBROWSER 23
#define IDS_CANNOTCREATEDIR 34
#define IDS_NOVIEWER 144
#define IDS_DATABASEREPAIRED 145
#define IDS_DATABASEREADONLY 146
#define IDS_USEASSHOWN 149
#define IDS_TOOMANYLISTS 160
#define IDS_NOTAVAILABLE 9999

// ---- Bitmaps
#define IDB_ICONSTRIP 576

// ---- Warning dialogs
#define IDD_LFNLOCKED 6007
#define IDD_LFNPENDING 6008
#define IDD_OVERTHEHILL 6009
#define IDD_BACKTOWIN31 6010
#define IDD_NOWWIN95 6011
#define IDD_CRASHED 6012

// ---- File types
#define IDD_SELECTTYPES 2059
#define IDD_FILETYPE 6005
#define IDC_TYPE_PICKLIST 4062
#define IDC_TYPE_CHOICES 8015
#define IDC_TYPE_NAME 8016

// Controls of the warning dialogs. The check boxes carry the ids of the
// global settings they edit.
#define IDC_WARNING_TEXT 100
#define IDC_HELP 232
#define IDC_KEY_LFNWARNING 8011
#define IDC_KEY_NOAGEWARNING 8014
#define IDC_KEY_CRASHDETECT 8015
#define IDC_KEY_CHECKVERSION 8016
