// The control library VTLCTRL: custom window classes used by the core,
// Transdial and setup, and the tracking message of the mini windows.
#pragma once

#include "support/vtlapi.h"

// ---- Start and end (use-counted: the first create registers the classes,
// the last destroy unregisters them). `local` is the caller's instance.
VTLAPI BOOL WINAPI VTLCTRL_CREATE(HINSTANCE local);
VTLAPI void WINAPI VTLCTRL_DESTROY();

// ---- Tracking: the registered message "VTLTrackWindowMsg", registered at
// the first call and remembered.
VTLAPI UINT WINAPI TRACK_GETTRACKMESSAGE();
