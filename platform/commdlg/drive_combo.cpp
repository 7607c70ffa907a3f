// Filling and drawing the drive combo. An item's data is its drive letter
// and kind: MAKELONG(letter, DriveKind).
#include "commdlg/drive_combo.h"

#include "commdlg/dos_access.h"
#include "commdlg/item_drawing.h"
#include "commdlg/pictures.h"
#include "platform/dos.h"

namespace vtl::platform::commdlg {
namespace {

// Lists the mapped drives in the combo, keeps the current one selected and draws the items. Each
// item's data holds the upper-case drive letter in its low word and the kind in its high word.
// Selection and lookup go by that letter and not by item position or text, and drawing picks its
// picture from the kind.
constexpr int kMargin = 2;
constexpr int kTextGap = 4;

DriveKind kind_of(char drive) {
    int number = drive - 'A';
    // Asked first because a CD-ROM drive attached through MSCDEX otherwise reports itself as a
    // network drive.
    if (dos_cdrom_drive_check(static_cast<WORD>(number))) return DriveKind::CdRom;
    switch (GetDriveType(number)) {
        case DRIVE_REMOVABLE: return DriveKind::Floppy;
        case DRIVE_REMOTE: return DriveKind::Network;
        default: return DriveKind::Fixed;
    }
}

}  // namespace

std::string drive_item_text(char drive) {
    std::string text(1, static_cast<char>(AnsiLowerChar(drive)));
    text += ":";
    // A removable drive is not read only to show its label.
    if (kind_of(drive) != DriveKind::Floppy) {
        // A fixed drive C labelled SYSTEM gives "c: system"; without a label the text stays "c:".
        std::string label = volume_label(drive);
        AnsiLowerBuff(label.data(), static_cast<UINT>(label.size()));
        if (!label.empty()) text += " " + label;
    }
    return text;
}

void fill_drive_combo(const FileDialog& d) {
    HWND combo = GetDlgItem(d.dialog, IDC_CD_DRIVE);
    if (!combo) return;
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    for (char drive : mapped_drives()) {
        std::string text = drive_item_text(drive);
        LRESULT at = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (at >= 0)
            SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(at),
                        MAKELONG(static_cast<WORD>(drive), static_cast<WORD>(kind_of(drive))));
    }
    select_current_drive(d);
}

void select_current_drive(const FileDialog& d) {
    HWND combo = GetDlgItem(d.dialog, IDC_CD_DRIVE);
    if (!combo) return;
    char current = current_drive();
    LRESULT count = SendMessage(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // The comparison is exact, and works because mapped_drives and current_drive both give
        // upper-case letters. When no item matches, the selection stays as it was.
        if (LOWORD(SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == static_cast<WORD>(current)) {
            SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return;
        }
    }
}

char selected_drive(const FileDialog& d) {
    HWND combo = GetDlgItem(d.dialog, IDC_CD_DRIVE);
    if (!combo) return 0;
    LRESULT at = SendMessage(combo, CB_GETCURSEL, 0, 0);
    // CB_ERR is negative and means that nothing is selected.
    if (at < 0) return 0;
    return static_cast<char>(LOWORD(SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(at), 0)));
}

void draw_drive_item(const DRAWITEMSTRUCT& dis) {
    if (static_cast<int>(dis.itemID) < 0) return;
    int x = dis.rcItem.left + kMargin;
    draw_item_text(dis, item_text(dis), x + kPictureWidth + kTextGap, ItemLook{false, true});
    // A mere focus change leaves the picture alone; a full draw or a selection change paints it
    // again.
    if (dis.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        // Centres the picture: an item 6 pixels taller than it leaves 3 above.
        int y = dis.rcItem.top + (dis.rcItem.bottom - dis.rcItem.top - kPictureHeight) / 2;
        draw_drive(dis.hDC, x, y, static_cast<DriveKind>(HIWORD(dis.itemData)));
    }
}

}  // namespace vtl::platform::commdlg
