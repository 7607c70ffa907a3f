// What a combo box's list tells its combo box.
#pragma once

#include "platform/win.h"

namespace vtl::platform::controls {

// The class of the list a combo box drops down.
inline constexpr const char* kComboListClass = "ComboLBox";

// Whether the dropped list follows the mouse without a button held.
bool combo_list_tracks_hover(HWND combo);
// The mouse button went up over the dropped list (on_list) or elsewhere.
void combo_list_button_up(HWND combo, bool on_list);
// The mouse went down outside the dropped list: it closes.
void combo_list_pressed_outside(HWND combo);

}  // namespace vtl::platform::controls
