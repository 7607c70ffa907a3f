// The records the crash test writes and checks: each record's contents
// follow from its number and version, so that a reader can tell a whole
// record from a torn or mixed one.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/settings.h"
#include "support/strlist.h"

namespace vtl::crash {

constexpr int kRecordCount = 40;
constexpr const char* kIndex = "C:\\VTLDB.IDX";
constexpr const char* kData = "C:\\VTLDB.DB";

struct Values {
    DWORD version;
    WORD number;
    char text[200];
    HANDLE items;
    BYTE block[48];
};

inline const PARAMKEY kKeys[] = {
    {.id = 1, .minimum = -1, .maximum = -1, .type = PARAM_LONG, .offset = offsetof(Values, version), .size = 4},
    {.id = 2, .minimum = 0xFFFF, .type = PARAM_NUMBER, .offset = offsetof(Values, number), .size = 2},
    {.id = 3, .type = PARAM_TEXT, .offset = offsetof(Values, text), .size = 200},
    {.id = 1120, .minimum = 260, .maximum = 60, .type = PARAM_STRLIST, .offset = offsetof(Values, items), .size = 2},
    {.id = 5, .type = PARAM_BLOCK, .offset = offsetof(Values, block), .size = 48},
    {.type = PARAM_END},
};

inline std::string record_name(int k) { return (k % 2 ? "DB.History" : "APP.PROGRAM") + std::to_string(k); }

// The item count varies with the version, so that records grow, shrink
// and move.
inline int item_count(int k, DWORD version) { return static_cast<int>((k * 7 + version * 13) % 50); }

inline std::string item_text(int k, DWORD version, int n) {
    return "C:\\WORK\\PROJECT" + std::to_string(k) + "\\V" + std::to_string(version) + "\\FILE" + std::to_string(n) +
           ".TXT";
}

inline void fill(Values& v, int k, DWORD version) {
    v.version = version;
    v.number = static_cast<WORD>(k);
    std::snprintf(v.text, sizeof v.text, "record %d version %lu", k, static_cast<unsigned long>(version));
    MSTR_CLEAR(v.items);
    for (int n = 0; n < item_count(k, version); ++n) MSTR_ADD(v.items, item_text(k, version, n).c_str());
    for (size_t b = 0; b < sizeof v.block; ++b) v.block[b] = static_cast<BYTE>(k + version + b);
}

// True when the values are exactly those of record k at their version.
inline bool consistent(const Values& v, int k) {
    Values expected{};
    expected.items = MSTR_CREATE(nullptr);
    fill(expected, k, v.version);
    bool same = v.number == expected.number && std::strcmp(v.text, expected.text) == 0 &&
                std::memcmp(v.block, expected.block, sizeof v.block) == 0 && MSTR_GETCOUNT(v.items) == MSTR_GETCOUNT(expected.items) &&
                MSTR_COMPARE(expected.items, v.items, TRUE);
    MSTR_DESTROY(expected.items);
    return same;
}

}  // namespace vtl::crash
