// The line replace: the dialog "Replace Text" over the finder's found
// list, and the rewrite of one found file.
#pragma once

#include "core/found_list.h"
#include "core/line_rewrite.h"

namespace vtl::core {

enum class ReplaceOutcome { Rewritten, Skipped, Failed, Stop };

// Checks the file against its stamp (asking the user what to do where it
// differs) and rewrites it with its edited lines. Every refusal and failure
// leaves the file as it was.
ReplaceOutcome replace_in_file(const FoundFile& file, const RewriteOptions& options, bool prompt);

}  // namespace vtl::core
