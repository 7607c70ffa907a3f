// Reading the application's OPENFILENAME.
#include "core/structure_fields.h"

namespace vtl::core {

void copy_result_name(const OPENFILENAME& ofn, LPSTR out, int size) {
    if (size <= 0) return;
    out[0] = 0;
    if (!ofn.lpstrFile) return;
    DWORD limit = ofn.nMaxFile < static_cast<DWORD>(size - 1) ? ofn.nMaxFile : static_cast<DWORD>(size - 1);
    DWORD length = 0;
    while (length < limit && ofn.lpstrFile[length]) {
        out[length] = ofn.lpstrFile[length];
        ++length;
    }
    out[length] = 0;
}

bool copy_structure_title(const OPENFILENAME& ofn, LPSTR out, int size) {
    if (!ofn.lpstrTitle || size <= 0) return false;
    int length = 0;
    while (length < size - 1 && ofn.lpstrTitle[length]) {
        out[length] = ofn.lpstrTitle[length];
        ++length;
    }
    out[length] = 0;
    return true;
}

}  // namespace vtl::core
