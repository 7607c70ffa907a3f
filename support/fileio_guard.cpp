// Running a sequence of file calls under an error frame of its own.
//
// The frame lives in this function, apart from its callers, so that no
// caller's variable is held in a register across the jump back.
#include "support/errors.h"
#include "support/fileio.h"

namespace vtl::support {

int run_guarded(void (*fn)(void* context), void* context) {
    CATCHBUF frame;
    int code = EXCEPT_CATCH(&frame);
    if (code == 0) {
        fn(context);
        EXCEPT_RELEASECATCHBUF();
        return 0;
    }
    EXCEPT_RELEASECATCHBUF();
    return code;
}

}  // namespace vtl::support
