// The 16-bit picture of a procedure's place in its module (GetProcOffset).
// On Windows 3.1 the offset part of a procedure's far address names it
// within its module's code, the same in every run; here a procedure's
// offset inside its module's image plays that part, folded to 16 bits.
#include "kernel/module.h"

using namespace vtl::platform;

WORD WINAPI GetProcOffset(FARPROC proc) {
    std::uintptr_t offset = 0;
    if (!module_at_address(reinterpret_cast<const void*>(proc), offset)) return 0;
    std::uint64_t wide = offset;
    WORD folded = static_cast<WORD>(wide ^ (wide >> 16) ^ (wide >> 32) ^ (wide >> 48));
    // 0 stands for no module's procedure, and 0xFFFF for any procedure in
    // the records that compare these values.
    if (folded == 0) return 1;
    if (folded == 0xFFFF) return 0xFFFE;
    return folded;
}
