// Deleting a list of files one after the other, as Delete does with the
// files selected in a dialog.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vtl::core {

struct DeleteOutcome {
    std::size_t deleted;  // files deleted, from the first; the one at this index stopped it
    bool readOnly;        // it stopped at a read-only file (nothing was tried on it)
    int error;            // else the runtime's error number of the failed delete
};

// Deletes each file (and its description), triggering event 1 after each,
// and stops at the first that is read-only or cannot be deleted; the files
// before it stay deleted.
DeleteOutcome delete_in_order(const std::vector<std::string>& paths);

}  // namespace vtl::core
