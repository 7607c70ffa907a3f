// The module's start and end, and the use count of QDC_CREATE.
#include "transdial/qdc.h"
#include "resources/vtlqdc.h"
#include "support/memory.h"

namespace {
HINSTANCE module_instance = 0;
int use_count = 0;

// Tells the user that a tool of this library is not there yet.
void show_not_available(HWND owner) {
    char text[128];
    if (!LoadString(module_instance, IDS_QDC_NOTAVAILABLE, text, sizeof text)) text[0] = 0;
    MessageBox(owner, text, "Vantrel", MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}
}  // namespace

WINEXPORT int LibMain(HINSTANCE instance, WORD dataSegment, WORD heapSize, LPSTR) {
    if (heapSize) UnlockSegment(dataSegment);
    module_instance = instance;
    use_count = 0;
    vtl::support::pool_reset();
    return 1;
}

WINEXPORT int WEP(int) { return 1; }

BOOL WINAPI QDC_CREATE(HWND, LPCSTR) {
    ++use_count;
    return 1;
}

void WINAPI QDC_DESTROY() {
    if (use_count > 0) --use_count;
}

SHORT WINAPI QDC_NEWDIALOG(HWND window) {
    show_not_available(window);
    return 0;
}

SHORT WINAPI QDC_UPDATE(HWND window) {
    show_not_available(window);
    return 0;
}

// No dialog is taught yet, so none is found.
LPVOID WINAPI QDC_FIND(HWND, LPCSTR) { return nullptr; }

void WINAPI QDC_FREE(LPVOID) {}
