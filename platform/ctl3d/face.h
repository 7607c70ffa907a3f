// The button face colour that 3-D dialogs, buttons and static texts take.
#pragma once

#include "platform/win.h"

namespace vtl::ctl3d {

// The brush of the button face colour, made at the first use.
HBRUSH face_brush();
void release_face_brush();
// For a WM_CTLCOLOR of a dialog, button or static text: sets the face and
// text colours in dc and returns the face brush; 0 for every other type,
// which keeps its default colours.
HBRUSH face_colors(HDC dc, WORD ctlcolor_type);

}  // namespace vtl::ctl3d
