// VTL_GETOPENFILENAME: a common Open dialog for the system's own use, with
// COMMDLG looked up at run time. The service flag tells the attach of the
// dialog it opens that it is a service dialog (a reduced menu, no
// history); it is cleared when the call returns, so that a dialog that
// never appeared leaves no mark on the next dialog any program opens.
#include "core/globals.h"
#include "core/vtllib.h"
#include "platform/commdlg.h"

using vtl::core::g;

BOOL WINAPI VTL_GETOPENFILENAME(LPVOID openFileName, WORD flags) {
    if (!openFileName) return FALSE;
    HINSTANCE commdlg = LoadLibrary("COMMDLG.DLL");
    if (commdlg <= 32) return FALSE;
    using GetOpenFileNameProc = BOOL(WINAPI*)(OPENFILENAME*);
    auto getOpenFileName = reinterpret_cast<GetOpenFileNameProc>(GetProcAddress(commdlg, "GetOpenFileName"));
    BOOL result = FALSE;
    if (getOpenFileName) {
        g.serviceDialogFlag = flags;
        result = getOpenFileName(static_cast<OPENFILENAME*>(openFileName));
        g.serviceDialogFlag = 0;
    }
    FreeLibrary(commdlg);
    return result;
}
