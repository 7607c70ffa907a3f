// The delete loop of Delete.
#include "core/delete_in_order.h"

#include "core/vtllib.h"
#include "platform/dosrt.h"
#include "support/events.h"
#include "support/fileio.h"

namespace vtl::core {

DeleteOutcome delete_in_order(const std::vector<std::string>& paths) {
    DeleteOutcome outcome{0, false, 0};
    for (const std::string& path : paths) {
        if (FILE_ISREADONLY(path.c_str())) {
            outcome.readOnly = true;
            return outcome;
        }
        dos_set_errno(0);
        if (!FILE_DELETE(path.c_str())) {
            outcome.error = dos_errno();
            return outcome;
        }
        ++outcome.deleted;
        EVENT_TRIGGER(VTL_EVENT_FILESCHANGED, 0);
    }
    return outcome;
}

}  // namespace vtl::core
