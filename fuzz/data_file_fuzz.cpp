// Data files as other copies or damage leave them, under a sound index of
// four records: reading each record never crashes, a damaged record is
// removed without touching the others, and a record written afterwards
// reads back as written.
#include <cstring>
#include <string>

#include "database_fuzz_machine.h"
#include "settings_fuzz_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vtl::fuzz;
    auto& machine = DatabaseMachine::get();
    machine.clear();
    machine.write("D.DB", data, size);
    // Records R0..R3 at 0, 128, 384 and 512 (the last one reaching beyond
    // the end of short inputs).
    const LONG positions[4] = {0, 128, 384, 512}, sizes[4] = {128, 256, 128, 256};
    BYTE index[2 + 4 * 136] = {4, 0};
    for (int i = 0; i < 4; ++i) {
        BYTE* r = index + 2 + 136 * i;
        std::memcpy(r, &positions[i], 4);
        std::memcpy(r + 4, &sizes[i], 4);
        r[8] = 'R';
        r[9] = static_cast<BYTE>('0' + i);
    }
    machine.write("D.IDX", index, sizeof index);

    HANDLE db = DB_CREATE("C:\\D.IDX", "C:\\D.DB", 0, 0);
    FuzzValues values{};
    std::memset(values.guard, 0xA5, sizeof values.guard);
    HANDLE settings = PARAM_CREATE(db, kFuzzKeys, &values, nullptr, nullptr);
    for (int i = 0; i < 4; ++i) {
        char name[3] = {'R', static_cast<char>('0' + i), 0};
        LONG before[4];
        for (int j = 0; j < 4; ++j) {
            char other[3] = {'R', static_cast<char>('0' + j), 0};
            before[j] = DB_GETPOS(db, other, nullptr);
        }
        PARAM_SETSECTION(settings, name, nullptr);
        PARAM_READ(settings);
        if (!guard_intact(values)) std::abort();
        for (int j = 0; j < 4; ++j) {
            char other[3] = {'R', static_cast<char>('0' + j), 0};
            if (j != i && DB_GETPOS(db, other, nullptr) != before[j]) std::abort();
        }
    }
    // Written anew and read back.
    PARAM_SETSECTION(settings, "R2", nullptr);
    values.number = 42;
    lstrcpy(values.text, "written");
    MSTR_CLEAR(values.list);
    MSTR_ADD(values.list, "c:\\fuzz.txt");
    std::string expected = describe(values);
    if (PARAM_WRITE(settings) == 0) std::abort();
    FuzzValues back{};
    HANDLE reader = PARAM_CREATE(db, kFuzzKeys, &back, "R2", nullptr);
    if (PARAM_READ(reader) == 0 || describe(back) != expected) std::abort();
    PARAM_DESTROY(reader);
    PARAM_DESTROY(settings);
    DB_DESTROY(db);
    return 0;
}
