// Making an ANSI path absolute: DOS works on OEM names, so the path is
// converted on the way in and back on the way out.
#include "support/detail/absolute_path.h"

#include "platform/dosrt.h"
#include "platform/win.h"
#include "support/filenames.h"

namespace vtl::support::detail {

bool make_absolute(const char* path, char* out, int size) {
    char oem[kMaxPath + 1];
    lstrcpyn(oem, path, sizeof oem);
    AnsiToOem(oem, oem);
    char full[kMaxPath + 1];
    if (!dos_fullpath(full, oem, sizeof full)) return false;
    OemToAnsi(full, full);
    lstrcpyn(out, full, size);
    return true;
}

}  // namespace vtl::support::detail
