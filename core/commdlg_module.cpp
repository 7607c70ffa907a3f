// Whether a window belongs to the common-dialog module, by the file name
// of its instance's module.
#include <cstring>

#include "core/detection.h"
#include "core/globals.h"

namespace vtl::core {

bool is_common_dialog_module(HWND window, BOOL* is32Bit) {
    char path[kPathSize] = "";
    HINSTANCE instance = static_cast<HINSTANCE>(GetWindowWord(window, GWW_HINSTANCE));
    if (!GetModuleFileName(instance, path, kPathSize - 1)) return false;
    const char* name = std::strrchr(path, '\\');
    if (!name) name = std::strrchr(path, '/');
    if (!name) return false;
    ++name;
    if (lstrcmpi(name, "commdlg.dll") == 0) return true;
    if (lstrcmpi(name, "comdlg32.dll") == 0) {
        if (is32Bit) *is32Bit = TRUE;
        return true;
    }
    return false;
}

}  // namespace vtl::core
