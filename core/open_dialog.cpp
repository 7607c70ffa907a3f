// VTL_GETOPENFILENAME: a common Open dialog for the system's own use,
// with COMMDLG looked up at run time. For now the dialog runs as COMMDLG
// gives it.
#include "core/vtllib.h"
#include "platform/commdlg.h"

BOOL WINAPI VTL_GETOPENFILENAME(LPVOID openFileName, WORD) {
    if (!openFileName) return FALSE;
    HINSTANCE commdlg = LoadLibrary("COMMDLG.DLL");
    if (commdlg <= 32) return FALSE;
    using GetOpenFileNameProc = BOOL(WINAPI*)(OPENFILENAME*);
    auto getOpenFileName = reinterpret_cast<GetOpenFileNameProc>(GetProcAddress(commdlg, "GetOpenFileName"));
    BOOL result = getOpenFileName ? getOpenFileName(static_cast<OPENFILENAME*>(openFileName)) : FALSE;
    FreeLibrary(commdlg);
    return result;
}
