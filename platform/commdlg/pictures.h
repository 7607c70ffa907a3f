// The small pictures of the file dialogs' lists: open and closed folders
// in the directory tree, and a picture for each kind of drive.
#pragma once

#include "platform/win.h"

namespace vtl::platform::commdlg {

// Every picture fits this box.
constexpr int kPictureWidth = 16;
constexpr int kPictureHeight = 13;

enum class DriveKind { Floppy, Fixed, Network, CdRom };

// (x, y) is the top left corner of the picture's box.
void draw_folder(HDC dc, int x, int y, bool open);
void draw_drive(HDC dc, int x, int y, DriveKind kind);

}  // namespace vtl::platform::commdlg
