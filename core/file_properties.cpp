// File Properties (2026): one file's long and DOS names, directory, size,
// modification date and age, and its attributes, which Update sets.
#include <cstddef>
#include <string>

#include "core/file_age.h"
#include "core/file_functions.h"
#include "core/globals.h"
#include "core/message_box.h"
#include "core/transfer_names.h"
#include "longnames/lfn.h"
#include "platform/dos.h"
#include "resources/vtllib.h"
#include "support/dialogs.h"
#include "support/fileio.h"
#include "support/memory.h"
#include "support/strings.h"

namespace vtl::core {
namespace {

// What the dialog keeps in its window data.
struct FileProperties {
    // Begins as the name handed to the dialog. show_properties ends by storing the path it worked
    // with, the short one when the long-name lookup gave one, and update sets the attributes
    // through it.
    char path[kPathSize];
    FILESTAT status;
    BYTE attributes;
    WORD hidden;  // the states Update compares with
    WORD system;
    WORD changed;  // an Update set the attributes
    // These handles are filled by DLGLINK_SET from the offsets in kLinks, so a new control needs
    // both a field here and an entry there.
    HWND name, dosName, directory, size, modified;
    HWND years, months, weeks, days, hours, minutes, seconds;
    HWND boxHidden, boxSystem, boxArchive, boxReadOnly;
};

#define PROPERTY_LINK(id, field) {id, static_cast<WORD>(offsetof(FileProperties, field))}
const DLGLINK kLinks[] = {
    PROPERTY_LINK(IDC_PROP_NAME, name),          PROPERTY_LINK(IDC_PROP_DOSNAME, dosName),
    PROPERTY_LINK(IDC_PROP_DIRECTORY, directory), PROPERTY_LINK(IDC_PROP_SIZE, size),
    PROPERTY_LINK(IDC_PROP_MODIFIED, modified),   PROPERTY_LINK(IDC_PROP_YEARS, years),
    PROPERTY_LINK(IDC_PROP_MONTHS, months),       PROPERTY_LINK(IDC_PROP_WEEKS, weeks),
    PROPERTY_LINK(IDC_PROP_DAYS, days),           PROPERTY_LINK(IDC_PROP_HOURS, hours),
    PROPERTY_LINK(IDC_PROP_MINUTES, minutes),     PROPERTY_LINK(IDC_PROP_SECONDS, seconds),
    PROPERTY_LINK(IDC_PROP_HIDDEN, boxHidden),    PROPERTY_LINK(IDC_PROP_SYSTEM, boxSystem),
    PROPERTY_LINK(IDC_PROP_ARCHIVE, boxArchive),  PROPERTY_LINK(IDC_PROP_READONLY, boxReadOnly),
    {DLGLINK_END, 0},
};
#undef PROPERTY_LINK

void set_number(HWND control, long value) { SetWindowText(control, std::to_string(value).c_str()); }

// Uses the same seconds_of scale and the same local clock as local_modification_time, so the two
// results can be subtracted without any time zone correction.
long long machine_now() {
    dosdate_t date{};
    dostime_t time{};
    _dos_getdate(&date);
    _dos_gettime(&time);
    return seconds_of(date.year, date.month, date.day, time.hour, time.minute, time.second);
}

// The DOS date and time of the entry: local time, as the machine's clock.
long long local_modification_time(LPCSTR path) {
    FILEFIND found{};
    // The three flags let the search also match directories, hidden files and system files. An
    // entry that is not found gives 0 as its time.
    if (!FILE_FIRST(path, _A_SUBDIR | _A_HIDDEN | _A_SYSTEM, &found)) return 0;
    // The date packs years since 1980, month and day into 7, 4 and 5 bits; the time packs hour,
    // minute and two-second steps into 5, 6 and 5. For example 0x5A21 is 45, 1, 1, so 1 January
    // 2025, and 0x6C2F is 13, 33, 15, so 13:33:30.
    return seconds_of(1980 + (found.date >> 9), (found.date >> 5) & 15, found.date & 31, found.time >> 11,
                      (found.time >> 5) & 63, (found.time & 31) * 2);
}

void show_modified(HWND control, long long modified) {
    CalendarTime c = calendar_of(modified);
    // STRTIME counts months from 0 and years from 1900, unlike CalendarTime: January 2025 goes in
    // as month 0 and year 125.
    STRTIME t{static_cast<SHORT>(c.second), static_cast<SHORT>(c.minute),    static_cast<SHORT>(c.hour),
              static_cast<SHORT>(c.day),    static_cast<SHORT>(c.month - 1), static_cast<SHORT>(c.year - 1900),
              static_cast<SHORT>(c.weekday), static_cast<SHORT>(c.yearday), 0};
    char text[128] = "";
    _FSTRFTIME(text, sizeof text, "%x %X", &t);
    SetWindowText(control, text);
}

void show_properties(HWND dialog, FileProperties* p) {
    // Has to come first, because the rest of the function writes through the control handles this
    // puts into p.
    DLGLINK_SET(dialog, kLinks, p);
    // Dates and numbers in the machine's [intl] formats as they are now.
    _FSETLOCALE();
    // With no status the OK button, which runs update, is disabled: the attributes have not been
    // read, so there is nothing to compare with or to set. The fields stay unfilled.
    if (!FILE_STAT(p->path, &p->status)) {
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        return;
    }
    std::string path = p->path;
    // Without a record, the name and directory controls are left alone and the path given stays in
    // use below.
    if (LPLFNRECORD names = LFN_FIND(nullptr, p->path, 0)) {
        std::string long_path = names->longName ? names->longName : path;
        if (names->found) {
            SetWindowText(p->name, name_part(long_path).c_str());
        } else {
            char text[128] = "";
            LoadString(g.instance, IDS_NODESCRIPTION, text, sizeof text);
            SetWindowText(p->name, text);
        }
        SetWindowText(p->directory, directory_part(long_path).c_str());
        // Copied into path before LFN_DESTROY releases the record that holds it. The DOS name,
        // date and attributes below are then read through the short path.
        if (names->shortName && *names->shortName) path = names->shortName;
        LFN_DESTROY(names);
    }
    // A path such as "C:\" has three characters and no name part, so the name control gets a fixed
    // text and the DOS name is left empty.
    if (path.size() < 4) {
        SetWindowText(p->name, "(Root Directory)");
    } else {
        std::string dos = name_part(path);
        AnsiUpper(dos.data());
        SetWindowText(p->dosName, dos.empty() ? "(N/A)" : dos.c_str());
    }
    // 0x4000 is the directory bit of the stat mode.
    bool directory = (p->status.mode & 0x4000) != 0;
    if (directory) {
        SetWindowText(p->size, "(Directory)");
    } else {
        char digits[32] = "";
        LONGTOCOMMANUMB(static_cast<DWORD>(p->status.size), digits, sizeof digits);
        SetWindowText(p->size, (std::string(digits) + " bytes").c_str());
    }
    long long modified = local_modification_time(path.c_str());
    show_modified(p->modified, modified);
    WORD attributes = FILE_GETATTRDOS(path.c_str());
    // 0xFFFF reports a failed read and is taken as no attributes, which leaves the four boxes
    // unchecked.
    p->attributes = attributes == 0xFFFF ? 0 : static_cast<BYTE>(attributes);
    // Reduced to 0 or 1, the form in which update reads the boxes, so that the two can be compared
    // directly.
    p->hidden = (p->attributes & _A_HIDDEN) ? 1 : 0;
    p->system = (p->attributes & _A_SYSTEM) ? 1 : 0;
    SendMessage(p->boxHidden, BM_SETCHECK, p->hidden, 0);
    SendMessage(p->boxSystem, BM_SETCHECK, p->system, 0);
    SendMessage(p->boxArchive, BM_SETCHECK, (p->attributes & _A_ARCH) ? 1 : 0, 0);
    SendMessage(p->boxReadOnly, BM_SETCHECK, (p->attributes & _A_RDONLY) ? 1 : 0, 0);
    FileAge age = file_age(machine_now(), modified);
    set_number(p->years, age.years);
    set_number(p->months, age.months);
    set_number(p->weeks, age.weeks);
    set_number(p->days, age.days);
    set_number(p->hours, age.hours);
    set_number(p->minutes, age.minutes);
    set_number(p->seconds, age.seconds);
    lstrcpyn(p->path, path.c_str(), sizeof p->path);
}

bool checked(HWND box) { return SendMessage(box, BM_GETCHECK, 0, 0) != 0; }

// Update: the attributes as the boxes say, after asking when the file
// would be hidden from the Open dialog.
void update(FileProperties* p) {
    WORD hidden = checked(p->boxHidden) ? 1 : 0, system = checked(p->boxSystem) ? 1 : 0;
    // A change of either state in either direction asks first; archive and read-only alone do not.
    // No and Cancel both leave the file and the stored states as they were, and the boxes as the
    // user set them.
    if ((hidden != p->hidden || system != p->system) && message_box(IDS_MAKEHIDDEN, MB_YESNOCANCEL) != IDYES) return;
    // Each flag is a separate bit, so the sum equals a bitwise OR: hidden (2) with read-only (1)
    // gives 3.
    WORD attributes = static_cast<WORD>(hidden * _A_HIDDEN + system * _A_SYSTEM +
                                        (checked(p->boxArchive) ? _A_ARCH : 0) +
                                        (checked(p->boxReadOnly) ? _A_RDONLY : 0));
    // After a failure the stored states still describe the file, so the next Update compares with
    // the right values.
    if (!FILE_SETATTRDOS(p->path, attributes)) {
        message_box(IDS_ATTRIBUTESFAILED, MB_OK);
        return;
    }
    // What was set is what a second Update compares with.
    p->hidden = hidden;
    p->system = system;
    p->attributes = static_cast<BYTE>(attributes);
    p->changed = 1;
    EVENT_TRIGGER(VTL_EVENT_FILESCHANGED, 0);
}

}  // namespace

// Names of up to three characters, such as "C:\", are refused, as are null and files that do not
// exist. TRUE means at least one Update succeeded while the dialog was open, not that it was
// closed with a particular button.
BOOL show_file_properties(LPDLGCONTEXT c, LPCSTR name) {
    if (!name || lstrlen(name) <= 3 || !FILE_EXISTS(name)) return FALSE;
    return DIALOGBOXPARAM3D(g.instance, MAKEINTRESOURCE(IDD_FILEPROPERTIES), c ? c->dialog : g.owner, FNFILEPROC,
                            reinterpret_cast<LPARAM>(name)) == IDOK;
}

}  // namespace vtl::core

using namespace vtl::core;

BOOL CALLBACK FNFILEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored the record, and again if its allocation failed, hence
    // the tests of p below.
    auto* p = reinterpret_cast<FileProperties*>(GetWindowLong(dialog, DWL_USER));
    switch (message) {
        case WM_INITDIALOG: {
            p = static_cast<FileProperties*>(vtl::support::pool_alloc(sizeof(FileProperties)));
            if (!p) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            // Stored before the controls are filled, so that messages sent meanwhile already find
            // the record.
            SetWindowLong(dialog, DWL_USER, reinterpret_cast<LPARAM>(p));
            lstrcpyn(p->path, reinterpret_cast<LPCSTR>(lParam), sizeof p->path);
            DLG_PREPFONT(dialog);
            show_properties(dialog, p);
            CENTERWINDOW(dialog, GetWindow(dialog, GW_OWNER));
            return TRUE;
        }
        case WM_COMMAND:
            if (!p) return FALSE;
            switch (wParam) {
                // Update leaves the dialog open, so it can be pressed repeatedly; only Cancel
                // closes it and reports whether anything was set.
                case IDOK: update(p); return TRUE;
                case IDCANCEL: EndDialog(dialog, p->changed ? IDOK : IDCANCEL); return TRUE;
                case IDC_HELP: HELP_SHOW(dialog, g.helpFile, IDD_FILEPROPERTIES); return TRUE;
                default: return FALSE;
            }
        // The last message a window gets, so no later one can need the record.
        case WM_NCDESTROY:
            if (p) vtl::support::pool_free(p);
            SetWindowLong(dialog, DWL_USER, 0);
            return FALSE;
        default: return FALSE;
    }
}
