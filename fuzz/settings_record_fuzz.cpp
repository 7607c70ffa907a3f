// Settings records as other copies or damage leave them: reading never
// crashes or writes past a value; a damaged record is removed, a sound one
// is written back and read again to the same values.
#include <cstring>

#include "database_fuzz_machine.h"
#include "settings_fuzz_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vtl::fuzz;
    auto& machine = DatabaseMachine::get();
    machine.clear();
    // The input is the record's block; the index gives it its rounded size.
    size_t block = (size + 128) / 128 * 128;
    std::string contents(reinterpret_cast<const char*>(data), size);
    contents.resize(block, '\0');
    machine.write("S.DB", reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
    BYTE index[2 + 136] = {1, 0, 0, 0, 0, 0};
    index[6] = static_cast<BYTE>(block);
    index[7] = static_cast<BYTE>(block >> 8);
    index[8] = static_cast<BYTE>(block >> 16);
    std::memcpy(index + 10, "R", 2);
    machine.write("S.IDX", index, sizeof index);

    HANDLE db = DB_CREATE("C:\\S.IDX", "C:\\S.DB", 0, 0);
    FuzzValues first{}, second{};
    std::memset(first.guard, 0xA5, sizeof first.guard);
    std::memset(second.guard, 0xA5, sizeof second.guard);
    HANDLE a = PARAM_CREATE(db, kFuzzKeys, &first, "R", nullptr);
    HANDLE b = PARAM_CREATE(db, kFuzzKeys, &second, "R", nullptr);
    int read = PARAM_READ(a);
    if (!guard_intact(first)) std::abort();
    if (read == 0) {
        // Nothing read: damaged (and removed) or without known entries;
        // either way the keys hold their defaults.
        PARAM_READ(b);
        if (describe(first) != describe(second)) std::abort();
    } else {
        if (PARAM_WRITE(a) == 0) std::abort();
        if (PARAM_READ(b) == 0 || describe(first) != describe(second)) std::abort();
    }
    PARAM_DESTROY(a);
    PARAM_DESTROY(b);
    DB_DESTROY(db);
    return 0;
}
