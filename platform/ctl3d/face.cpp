/*
 * Keeps one button face brush for the whole library: face_colors lends it out with the matching
 * text colours, and after release_face_brush the next use makes it anew from the current system
 * colour.
 */
#include "ctl3d/face.h"

namespace vtl::ctl3d {
namespace {

HBRUSH g_face_brush = 0;

}  // namespace

HBRUSH face_brush() {
    if (!g_face_brush) g_face_brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    return g_face_brush;
}

void release_face_brush() {
    if (g_face_brush) DeleteObject(g_face_brush);
    g_face_brush = 0;
}

HBRUSH face_colors(HDC dc, WORD ctlcolor_type) {
    switch (ctlcolor_type) {
        case CTLCOLOR_DLG:
        case CTLCOLOR_BTN:
        case CTLCOLOR_STATIC:
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            return face_brush();
    }
    return 0;
}

}  // namespace vtl::ctl3d
