// One value for the machine, as COMMDLG keeps it in its data segment.
#include "commdlg/extended_error.h"

#include "kernel/component.h"

namespace vtl::platform::commdlg {
namespace {

DWORD g_error = 0;

ComponentRegistration g_component(kOrderCommdlg, "commdlg errors", [] { g_error = 0; }, [] { g_error = 0; });

}  // namespace

void set_extended_error(DWORD code) { g_error = code; }
DWORD extended_error() { return g_error; }

}  // namespace vtl::platform::commdlg
