// Folders and drives drawn with GDI, in the colours of the 16-colour
// palette.
#include "commdlg/pictures.h"

#include <initializer_list>

namespace vtl::platform::commdlg {
namespace {

constexpr COLORREF kOutline = RGB(0, 0, 0);
constexpr COLORREF kFolderFace = RGB(255, 255, 0);
constexpr COLORREF kFolderBack = RGB(128, 128, 0);
constexpr COLORREF kDriveFace = RGB(192, 192, 192);
constexpr COLORREF kDriveShade = RGB(128, 128, 128);
constexpr COLORREF kLight = RGB(0, 255, 0);

// Draws with a black pen and a brush of the colour, and puts the old
// objects back.
class OutlinedFill {
public:
    OutlinedFill(HDC dc, COLORREF fill)
        : dc_(dc), pen_(CreatePen(PS_SOLID, 1, kOutline)), brush_(CreateSolidBrush(fill)),
          old_pen_(SelectObject(dc, pen_)), old_brush_(SelectObject(dc, brush_)) {}
    ~OutlinedFill() {
        // The old objects go back before the new ones are deleted, because GDI must not delete a
        // pen or brush that is still selected into a device context.
        SelectObject(dc_, old_pen_);
        SelectObject(dc_, old_brush_);
        DeleteObject(pen_);
        DeleteObject(brush_);
    }
    // A copy would put back and delete the same pen and brush a second time.
    OutlinedFill(const OutlinedFill&) = delete;
    OutlinedFill& operator=(const OutlinedFill&) = delete;

private:
    // Initialisers run in the order of these members, so pen_ and brush_ must stay above old_pen_
    // and old_brush_, whose values come from selecting the new objects.
    HDC dc_;
    HPEN pen_;
    HBRUSH brush_;
    HGDIOBJ old_pen_;
    HGDIOBJ old_brush_;
};

void polygon(HDC dc, COLORREF fill, std::initializer_list<POINT> points) {
    OutlinedFill fill_with(dc, fill);
    Polygon(dc, points.begin(), static_cast<int>(points.size()));
}

// Rectangle stops short of right and bottom: a box from x to x + 16 covers columns x to x + 15,
// just the picture's width.
void box(HDC dc, COLORREF fill, int left, int top, int right, int bottom) {
    OutlinedFill fill_with(dc, fill);
    Rectangle(dc, left, top, right, bottom);
}

}  // namespace

void draw_folder(HDC dc, int x, int y, bool open) {
    // The tab and the back of the folder.
    polygon(dc, open ? kFolderBack : kFolderFace,
            {{x, y + 2}, {x + 1, y + 1}, {x + 5, y + 1}, {x + 6, y + 2}, {x + 14, y + 2}, {x + 14, y + 12},
             {x, y + 12}});
    if (open) {
        // The front leans forward out of the back.
        polygon(dc, kFolderFace, {{x + 3, y + 5}, {x + 16, y + 5}, {x + 13, y + 12}, {x, y + 12}});
    } else {
        // LineTo leaves out its end point, so the line covers columns x + 1 to x + 13 and meets
        // the folder's right outline. It takes the pen dc holds, as polygon() has put its own
        // away.
        MoveToEx(dc, x + 1, y + 4, nullptr);
        LineTo(dc, x + 14, y + 4);
    }
}

void draw_drive(HDC dc, int x, int y, DriveKind kind) {
    switch (kind) {
        case DriveKind::Floppy:
            box(dc, kDriveFace, x + 2, y + 5, x + 14, y + 12);
            box(dc, kOutline, x + 4, y + 7, x + 12, y + 8);
            break;
        case DriveKind::Fixed:
            box(dc, kDriveFace, x, y + 4, x + 16, y + 11);
            box(dc, kLight, x + 12, y + 6, x + 14, y + 8);
            break;
        case DriveKind::Network:
            // The body sits three rows higher than the fixed drive's (y + 1 against y + 4), which
            // leaves room below it for the last two boxes.
            box(dc, kDriveFace, x, y + 1, x + 16, y + 8);
            box(dc, kLight, x + 12, y + 3, x + 14, y + 5);
            box(dc, kDriveShade, x + 7, y + 8, x + 9, y + 11);
            box(dc, kOutline, x + 2, y + 11, x + 14, y + 12);
            break;
        case DriveKind::CdRom: {
            OutlinedFill fill_with(dc, kDriveFace);
            Ellipse(dc, x + 2, y, x + 14, y + 12);
            box(dc, kDriveShade, x + 7, y + 5, x + 9, y + 7);
            break;
        }
    }
}

}  // namespace vtl::platform::commdlg
