// Long-name records: a short path, a long path and a data string, each
// owned by the record when its ownership bit says so.
#include <cstring>
#include <new>

#include "longnames/module.h"

namespace {

constexpr BYTE kOwnsShort = 0x01, kOwnsLong = 0x02, kOwnsData = 0x04;

LPSTR copy_text(LPCSTR text) {
    if (!text) return nullptr;
    size_t size = std::strlen(text) + 1;
    LPSTR copy = new (std::nothrow) char[size];
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

// Frees the field's string when the record owns it, then stores an owned
// copy of text (or nothing for null).
BOOL replace_field(LPLFNRECORD record, LPSTR LFNRECORD::*field, BYTE bit, LPCSTR text) {
    if (!record) return 0;
    // The new text may be the old one, or a part of it: copy before freeing.
    LPSTR copy = copy_text(text);
    if (record->owned & bit) delete[] (record->*field);
    record->*field = copy;
    record->owned = copy ? (record->owned | bit) : (record->owned & ~bit);
    return 1;
}

}  // namespace

namespace vtl::lfn {

void clear_record(LPLFNRECORD record) {
    if (!record) return;
    if (record->owned & kOwnsShort) delete[] record->shortName;
    if (record->owned & kOwnsLong) delete[] record->longName;
    if (record->owned & kOwnsData) delete[] record->data;
    *record = LFNRECORD{};
}

}  // namespace vtl::lfn

LPLFNRECORD WINAPI LFN_CREATE() { return new (std::nothrow) LFNRECORD{}; }

void WINAPI LFN_DESTROY(LPLFNRECORD record) {
    vtl::lfn::clear_record(record);
    delete record;
}

LPLFNRECORD WINAPI LFN_DUP(LPLFNRECORD record) {
    if (!record) return nullptr;
    LPLFNRECORD copy = LFN_CREATE();
    if (!copy) return nullptr;
    LFN_SETSHORTNAME(copy, record->shortName);
    LFN_SETLONGNAME(copy, record->longName);
    LFN_SETDATA(copy, record->data);
    copy->found = record->found;
    return copy;
}

BOOL WINAPI LFN_SETSHORTNAME(LPLFNRECORD record, LPCSTR text) {
    return replace_field(record, &LFNRECORD::shortName, kOwnsShort, text);
}

BOOL WINAPI LFN_SETLONGNAME(LPLFNRECORD record, LPCSTR text) {
    return replace_field(record, &LFNRECORD::longName, kOwnsLong, text);
}

BOOL WINAPI LFN_SETDATA(LPLFNRECORD record, LPCSTR text) {
    return replace_field(record, &LFNRECORD::data, kOwnsData, text);
}
