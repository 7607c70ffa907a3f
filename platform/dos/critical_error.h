// Critical errors: a drive that is not ready. DOS asks the user (Retry,
// Cancel) unless the task's error mode has SEM_FAILCRITICALERRORS, in
// which case the call just fails.
#pragma once

#include "platform/host_probe.h"

#include <functional>

namespace vtl::platform::dos {

// Reports the error (unless the error mode asks for quiet) and returns
// ERROR_NOT_READY for the call to fail with.
unsigned critical_error_not_ready(char drive_letter);

// Who tells the user: the default writes "Cannot read from drive X:" to
// the machine's standard error; a message box may take its place.
using host::CriticalErrorReporter;
using host::set_critical_error_reporter;

}  // namespace vtl::platform::dos
