// CommDlgExtendedError's value: the reason the last call failed.
#pragma once

#include "platform/win.h"

namespace vtl::platform::commdlg {

void set_extended_error(DWORD code);
DWORD extended_error();

}  // namespace vtl::platform::commdlg
