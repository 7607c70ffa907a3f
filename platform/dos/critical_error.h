// Critical errors: a drive that is not ready. DOS asks the user (Retry,
// Cancel) unless the task's error mode has SEM_FAILCRITICALERRORS, in
// which case the call just fails.
#pragma once

#include <functional>

namespace vtl::platform::dos {

// Reports the error (unless the error mode asks for quiet) and returns
// ERROR_NOT_READY for the call to fail with.
unsigned critical_error_not_ready(char drive_letter);

// Who tells the user. The default writes "Cannot read from drive X:" to
// the machine's standard error; a message box may take its place.
using CriticalErrorReporter = std::function<void(char drive_letter)>;
void set_critical_error_reporter(CriticalErrorReporter reporter);

}  // namespace vtl::platform::dos
