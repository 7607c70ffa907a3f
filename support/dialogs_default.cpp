// Dialogs that need no procedure of their own: centred, and ended by any
// push button with its id.
#include "support/dialogs.h"

WINEXPORT int WINAPI DIALOGBOXDEFAULT(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return DIALOGBOXPARAMDEFAULT(instance, templateName, parent, proc, 0);
}

WINEXPORT int WINAPI DIALOGBOXPARAMDEFAULT(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                                           LPARAM init) {
    return DIALOGBOXPARAM3D(instance, templateName, parent, proc ? proc : FNDLGDEFAULTPROC, init);
}

WINEXPORT BOOL WINAPI FNDLGDEFAULTPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            CENTERWINDOW(dialog, 0);
            return TRUE;
        case WM_COMMAND: {
            // Only a click of a push button ends the dialog: menu commands,
            // accelerators and Escape without a Cancel button name no
            // control, and check boxes and radio buttons are no push
            // buttons.
            DWORD style = 0;
            if (GETWINDOWTYPE(static_cast<HWND>(LOWORD(lParam)), &style) == WINDOWTYPE_BUTTON &&
                (style & 0xF) <= BS_DEFPUSHBUTTON && HIWORD(lParam) == BN_CLICKED)
                EndDialog(dialog, wParam);
            break;
        }
    }
    return FALSE;
}
