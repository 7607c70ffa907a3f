// Declares the exports of the support library: C names with default
// visibility, so that other modules bind to them and GetProcAddress finds
// them by name.
#pragma once

#include "platform/win.h"

#define VTLAPI WINEXPORT

// The path fields of the system's shared layouts: a path of up to MAX_PATH
// characters and its terminator, and the one byte wider fields that the
// file-name records, the file layer's search records and the long-name
// module's results keep.
constexpr int VTL_PATH_FIELD = MAX_PATH + 1;       // 261
constexpr int VTL_WIDE_PATH_FIELD = MAX_PATH + 2;  // 262
