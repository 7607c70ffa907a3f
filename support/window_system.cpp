// Tests of the system: the Windows version, CD-ROM drives, message names.
#include "platform/dos.h"
#include "support/dialogs.h"

WINEXPORT BOOL WINAPI ISWIN95(DWORD version) {
    if (!version) version = GetVersion();
    // The low byte of the low word is the major version, its high byte the
    // minor.
    WORD v = LOWORD(version);
    return LOBYTE(v) * 100 + HIBYTE(v) >= 395;
}

WINEXPORT WORD WINAPI ISCDROMDRIVE(WORD drive) {
    WORD first = 0;
    if (!dos_cdrom_count(&first)) return 0;
    return dos_cdrom_drive_check(drive);
}

WINEXPORT LPCSTR WINAPI WINMSG_GETMSGSTR(UINT msg) { return msg >= 0xC000 ? "WM_REGISTERED" : nullptr; }
