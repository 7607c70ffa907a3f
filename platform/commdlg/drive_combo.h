// The drive combo (1137): each mapped drive with its kind and volume label
// ("c: system"), the current drive selected.
#pragma once

#include <string>

#include "commdlg/file_dialog.h"

namespace vtl::platform::commdlg {

// The text of a drive's item: the letter and, for drives that are not
// removable, the volume label, in lower case.
std::string drive_item_text(char drive);

void fill_drive_combo(const FileDialog& d);
// Selects the task's current drive.
void select_current_drive(const FileDialog& d);
// The drive of the selected item, or 0.
char selected_drive(const FileDialog& d);

void draw_drive_item(const DRAWITEMSTRUCT& dis);

}  // namespace vtl::platform::commdlg
