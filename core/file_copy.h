// The file copy of copy and move: the content of one DOS path to another.
#pragma once

#include "platform/win.h"

namespace vtl::core {

// Copies through a temporary file that replaces the destination only once
// everything is written and flushed; nothing is left of a failed copy and
// an old destination stays as it was. 0 on success, else the file layer's
// error code (FILE_ERR_WRITE for a full disk; EXCEPT_NOBUFFER when no
// buffer could be had).
int copy_file_content(LPCSTR from, LPCSTR to);

}  // namespace vtl::core
