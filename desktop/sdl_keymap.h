// SDL's key positions (scancodes) as the virtual keys of the US keyboard.
#pragma once

#include "platform/win.h"

namespace vtl::desktop {

// 0 for keys the machine does not know.
WORD virtual_key_for_scancode(int scancode);

}  // namespace vtl::desktop
