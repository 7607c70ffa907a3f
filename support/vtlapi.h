// Declares the exports of the support library: C names with default
// visibility, so that other modules bind to them and GetProcAddress finds
// them by name.
#pragma once

#include "platform/win.h"

#define VTLAPI WINEXPORT
