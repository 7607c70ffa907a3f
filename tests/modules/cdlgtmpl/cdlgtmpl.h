// Resource ids of the test library CDLGTMPL.DLL: file dialog templates of
// a program's own.
#pragma once

// A directory browser: the directory list, the drives, OK, Cancel and
// Help; the file controls are there but hidden.
#define IDD_BROWSE 1536
// Only the file-name edit, the directory list, OK and Cancel.
#define IDD_PICK_NAME 1600
