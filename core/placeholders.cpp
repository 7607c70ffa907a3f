// Tools of the core that come later: each tells the user so. Their
// request types do not exist yet, so the ..._DESTROY partners have
// nothing to free.
#include "core/message_box.h"
#include "core/vtllib.h"

using vtl::core::show_not_available;

int WINAPI VTL_ABOUT(HWND, WORD, WORD) {
    show_not_available();
    return IDOK;
}

SHORT WINAPI MAIN_PREFERENCECONFIG(HWND, WORD, HWND) {
    show_not_available();
    return 0;
}

SHORT WINAPI CONFIG_EDITEX(LPVOID) {
    show_not_available();
    return 0;
}

void WINAPI CONFIG_DESTROY(LPVOID) {}

SHORT WINAPI FILEFIND_SHOWEX(LPVOID) {
    show_not_available();
    return 0;
}

void WINAPI FILEFIND_DESTROY(LPVOID) {}

SHORT WINAPI FILEFUNC_SHOW(LPVOID) {
    show_not_available();
    return 0;
}

void WINAPI FILEFUNC_DESTROY(LPVOID) {}
