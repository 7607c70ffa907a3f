// Resource ids of the long-name library VTLLFN.
#pragma once

// The warning for a long name that could not be given to its file, and
// its help.
#define IDD_LFN_WARNING 101
#define IDI_LFN_WARNING 102
#define IDD_LFN_WARNING_HELP 103
#define IDI_LFN_WARNING_HELP 104
#define IDC_LFN_FILENAME 1000
#define IDC_LFN_HELP 8
