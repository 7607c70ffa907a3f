// The pieces of the Windows 3.1 look that frames, the system's bitmaps and
// the desktop share: bevelled faces, arrows and the caption's buttons.
#pragma once

#include "platform/win.h"

namespace vtl::platform {

// A button face: gray, lit from the top left, shadowed bottom right; a
// pressed face is shadowed top left.
void draw_bevel(HDC hdc, const RECT& r, bool pressed);

enum class Arrow { Up, Down, Left, Right };
// A filled triangle centred in r, of at most size pixels across.
void draw_arrow(HDC hdc, const RECT& r, Arrow direction, int size, COLORREF color);

enum class CaptionButton { Minimize, Maximize, Restore };
// A caption button with its black separator line on the left.
void draw_caption_button(HDC hdc, const RECT& r, CaptionButton kind, bool pressed);
// The system-menu box: a gray square with the bar that stands for the menu.
void draw_system_menu_box(HDC hdc, const RECT& r);

void fill_solid_rect(HDC hdc, const RECT& r, COLORREF color);
// A one-pixel frame just inside r.
void frame_solid_rect(HDC hdc, const RECT& r, COLORREF color);

}  // namespace vtl::platform
