// The log of text, line, frame and icon calls that the GDI keeps as it
// draws them, so that tests can see what a control drew besides its pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"
#include "platform/host_probe.h"

namespace vtl::platform {

using host::DrawRecord;

using host::clear_drawing_record;
using host::drawing_record;

}  // namespace vtl::platform
