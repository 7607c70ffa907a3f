// The file handles of a task: small numbers from 5 up to the task's
// limit, each naming an open file. A handle of one task means nothing in
// another.
#pragma once

#include <memory>

#include "dos/open_file.h"

namespace vtl::platform::dos {

// The handle for the file, or ERROR_TOO_MANY_OPEN_FILES.
unsigned add_handle(std::shared_ptr<OpenHostFile> file, int& handle);
// The calling task's open file of a handle, or null.
OpenHostFile* handle_file(int handle);
unsigned close_handle(int handle);
// Raises (or lowers, down to the handles in use) the calling task's limit.
unsigned set_handle_limit(unsigned count);

}  // namespace vtl::platform::dos
