// Directory lists in list boxes and combo boxes (LB_DIR, CB_DIR,
// DlgDirList, DlgDirListComboBox and the DlgDirSelect functions).
#include "user/controls/controls.h"

namespace vtl::platform::controls {

LRESULT list_directory(HWND, UINT, LPCSTR, bool) { return LB_ERR; }

}  // namespace vtl::platform::controls

int WINAPI DlgDirList(HWND, LPSTR, int, int, UINT) { return 0; }
BOOL WINAPI DlgDirSelect(HWND, LPSTR, int) { return FALSE; }
BOOL WINAPI DlgDirSelectEx(HWND, LPSTR, int, int) { return FALSE; }
int WINAPI DlgDirListComboBox(HWND, LPSTR, int, int, UINT) { return 0; }
BOOL WINAPI DlgDirSelectComboBox(HWND, LPSTR, int) { return FALSE; }
BOOL WINAPI DlgDirSelectComboBoxEx(HWND, LPSTR, int, int) { return FALSE; }
