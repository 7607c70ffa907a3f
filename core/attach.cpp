// The hand-over of a common dialog to the attachment. Nothing is attached
// yet: the dialog is counted, so that the hand-over can be seen, and left
// as it is.
#include "core/detection.h"
#include "core/globals.h"
#include "core/vtllib.h"

namespace vtl::core {

BOOL attach_dialog(HWND, LPARAM) {
    ++g.attachRequests;
    return FALSE;
}

}  // namespace vtl::core

DWORD WINAPI VTL_GETATTACHREQUESTS() { return vtl::core::g.attachRequests; }
