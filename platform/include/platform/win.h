// The emulated Windows 3.1 interface: KERNEL, USER and GDI.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include "platform/win/types.h"
#include "platform/win/kernel.h"
#include "platform/win/messages.h"
#include "platform/win/user.h"
#include "platform/win/gdi.h"
#include "platform/win/keys.h"
#include "platform/win/dialog.h"
#include "platform/win/controls.h"
#include "platform/win/menus.h"
#include "platform/win/input.h"
#include "platform/win/kernel_files.h"

#pragma GCC visibility pop
