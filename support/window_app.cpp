// Windows and their applications: finding a window's application, and
// cutting a title to the application's name.
#include "support/dialogs.h"
#include "support/strings.h"

WINEXPORT HINSTANCE WINAPI WIN_GETAPPINST(HWND window, HWND* top, LPSTR moduleName) {
    HWND start = window;
    if (!start) {
        HWND active = GetActiveWindow();
        if (active && GetWindowTask(active) == GetCurrentTask()) start = active;
    }
    HWND top_level = start;
    while (HWND parent = GetParent(top_level)) top_level = parent;
    if (top) *top = top_level;
    HINSTANCE instance = GetWindowWord(window, GWW_HINSTANCE);
    if (moduleName) {
        char path[VTL_PATH_FIELD] = "";
        GetModuleFileName(instance, path, MAX_PATH);
        STRSLASHTOBACKSLASH(path);
        LPCSTR base = path;
        for (LPCSTR p = path; *p; ++p)
            if (*p == '\\') base = p + 1;
        lstrcpy(moduleName, base);
    }
    return instance;
}

WINEXPORT int WINAPI WIN_SHAVEAPPTITLE(LPSTR title) {
    if (!title) return 0;
    int length = lstrlen(title);
    // The cut comes at the first character from the second on that is
    // neither a letter nor a digit and touches a space: before it when the
    // space precedes it ("Notepad - X"), after it when the space follows
    // ("Setup: Disk 1").
    int cut = -1;
    for (int i = 1; i < length && cut < 0; ++i) {
        if (IsCharAlphaNumeric(title[i])) continue;
        if (title[i - 1] == ' ') cut = i;
        else if (title[i + 1] == ' ') cut = i + 1;
    }
    if (cut < 0) return length;
    while (cut > 1 && title[cut - 1] == ' ') --cut;
    if (cut <= 1) return 0;
    title[cut] = '\0';
    return cut;
}
