// The key table the settings fuzz targets read records with: one key of
// every type, two keys sharing an id, a text shorter than many stored
// texts, and ranges to clamp to.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "support/settings.h"
#include "support/strlist.h"

namespace vtl::fuzz {

struct FuzzValues {
    WORD flag;
    WORD number;
    DWORD along;
    char text[9];
    HANDLE list;
    BYTE block[6];
    DWORD decimal;
    WORD sameId;
    BYTE guard[8];
};

inline const PARAMKEY kFuzzKeys[] = {
    {.id = 1, .type = PARAM_FLAG, .offset = offsetof(FuzzValues, flag), .size = 2},
    {.id = 2, .def = {5}, .minimum = 1, .maximum = 50, .type = PARAM_NUMBER, .offset = offsetof(FuzzValues, number), .size = 2},
    {.id = 3, .def = {10}, .minimum = 10, .maximum = 100000, .type = PARAM_LONG, .offset = offsetof(FuzzValues, along), .size = 4},
    {.id = 4, .def = {.text = "default"}, .type = PARAM_TEXT, .offset = offsetof(FuzzValues, text), .size = 9},
    {.id = 1120, .minimum = 260, .maximum = 30, .type = PARAM_STRLIST, .offset = offsetof(FuzzValues, list), .size = 2},
    {.id = 6, .type = PARAM_BLOCK, .offset = offsetof(FuzzValues, block), .size = 6},
    {.id = 7, .type = PARAM_DECIMAL, .offset = offsetof(FuzzValues, decimal), .size = 4},
    {.id = 3, .type = PARAM_FLAG, .offset = offsetof(FuzzValues, sameId), .size = 2},
    {.type = PARAM_END},
};

// The values as text, to compare two reads.
inline std::string describe(const FuzzValues& v) {
    std::string out = std::to_string(v.flag) + "/" + std::to_string(v.number) + "/" + std::to_string(v.along) + "/" +
                      std::string(v.text, strnlen(v.text, sizeof v.text)) + "/" +
                      std::string(reinterpret_cast<const char*>(v.block), sizeof v.block) + "/" +
                      std::to_string(v.decimal) + "/" + std::to_string(v.sameId);
    for (LPSTR item = MSTR_FIRST(v.list); item; item = MSTR_NEXT(item)) out += "|" + std::string(item);
    return out;
}

inline bool guard_intact(const FuzzValues& v) {
    for (BYTE b : v.guard)
        if (b != 0xA5) return false;
    return true;
}

}  // namespace vtl::fuzz
