// Tools of the core that come later: each tells the user so.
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
