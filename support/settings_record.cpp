// The stored record of a settings object: walking, reading and writing it.
#include <cstring>

#include "support/database.h"
#include "support/settings_object.h"
#include "support/strlist.h"
#include "support/detail/strlist_impl.h"

namespace vtl::support {

namespace {

// Stored numbers are little-endian. They are assembled byte by byte, so an entry may start at an
// odd address.
WORD u16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }
DWORD u32(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
           static_cast<DWORD>(p[3]) << 24;
}

}  // namespace

namespace {

// Whether an entry's data has the size its type needs.
bool fits_type(WORD type, const BYTE* p, DWORD d) {
    switch (type) {
        case PARAM_FLAG:
        case PARAM_NUMBER: return d == 2;
        case PARAM_LONG:
        case PARAM_DECIMAL: return d == 4;
        case PARAM_TEXT:
        case PARAM_BLOCK: {
            if (d < 2) return false;
            WORD length = u16(p);
            return 2u + length == d && (type == PARAM_BLOCK || length <= kMaxStoredText);
        }
        case PARAM_STRLIST: {
            if (d < 2) return false;
            WORD items = u16(p);
            DWORD at = 2;
            for (WORD n = 0; n < items; ++n) {
                if (d - at < 2) return false;
                WORD length = u16(p + at);
                at += 2;
                if (length > kMaxStoredText || length > d - at) return false;
                at += length;
            }
            return at == d;
        }
        default: return true;  // a type this library does not know: skipped by its size
    }
}

}  // namespace

bool walk_settings_record(const BYTE* block, DWORD length, DWORD blockSize,
                          bool (*visit)(const SettingsEntry& entry, void* user), void* user) {
    if (length < 2) return false;
    WORD header = u16(block);
    bool typed = (header & 0x8000) != 0;
    DWORD header_bytes = typed ? 8 : 6;
    WORD count = header & 0x7FFF;
    DWORD at = 2;
    long long total = 0;
    for (WORD n = 0; n < count; ++n) {
        if (length - at < header_bytes) return false;
        auto d = static_cast<LONG>(u32(block + at));
        SettingsEntry entry{u16(block + at + 4), typed ? u16(block + at + 6) : WORD(0), typed, nullptr, d};
        at += header_bytes;
        total += d;
        if (d <= 0 || total > static_cast<long long>(blockSize) || static_cast<DWORD>(d) > length - at) return false;
        entry.data = block + at;
        if (typed && !fits_type(entry.type, entry.data, static_cast<DWORD>(d))) return false;
        if (!visit(entry, user)) return false;
        at += static_cast<DWORD>(d);
    }
    return true;
}

}  // namespace vtl::support

namespace vtl::support::settings {

namespace {

void put16(BYTE*& p, WORD v) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
    p += 2;
}

void put32(BYTE*& p, DWORD v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
    p += 4;
}

// read_value rejects a text longer than kMaxStoredText as damage, so longer ones are cut here
// before they are written.
WORD stored_length(size_t length) { return static_cast<WORD>(length > kMaxStoredText ? kMaxStoredText : length); }

// The items of a list a record holds: the first 65535.
WORD stored_items(HANDLE list) {
    int count = MSTR_GETCOUNT(list);
    return static_cast<WORD>(count > 0xFFFF ? 0xFFFF : count);
}

// The data size d of a key's entry.
DWORD data_size(const PARAMKEY& key) {
    switch (key.type) {
        case PARAM_LONG:
        case PARAM_DECIMAL: return 4;
        case PARAM_TEXT: return 2u + stored_length(static_cast<size_t>(text_length(key)));
        case PARAM_BLOCK: return 2u + key.size;
        case PARAM_STRLIST: {
            DWORD d = 2;
            WORD items = stored_items(list_handle(key));
            LPSTR item = MSTR_FIRST(list_handle(key));
            for (WORD n = 0; n < items && item; ++n, item = MSTR_NEXT(item)) d += 2u + stored_length(std::strlen(item));
            return d;
        }
        default: return 2;
    }
}

// Travels through the walk as its user pointer. read counts the entries that matched a key and
// passed their check, in the checking pass too.
struct Reader {
    SettingsObject& s;
    bool store;
    int read = 0;
};

// Entries without a type match by id alone. In a typed record the type must agree as well, so a
// key that has since changed its type finds no entry and keeps its default.
const PARAMKEY* key_for(const SettingsObject& s, const SettingsEntry& entry) {
    for (WORD k = 0; k < s.keyCount; ++k) {
        const PARAMKEY& key = s.keys[k];
        if (key.id == entry.id && (!entry.typed || key.type == static_cast<SHORT>(entry.type))) return &key;
    }
    return nullptr;
}

// Checks one known entry and, with store, reads it into its key; false
// when the entry is damaged.
bool read_value(const PARAMKEY& key, const SettingsEntry& entry, bool store) {
    const BYTE* p = entry.data;
    DWORD d = static_cast<DWORD>(entry.size);
    switch (key.type) {
        case PARAM_FLAG:
        case PARAM_NUMBER: {
            if (d < 2) return false;
            if (!store) return true;
            WORD v = u16(p);
            WORD low = static_cast<WORD>(key.minimum), high = static_cast<WORD>(key.maximum);
            if (key.type == PARAM_NUMBER && low != 0xFFFF) {
                if (v < low) v = low;
                if (v > high) v = high;
            }
            set16(key, v);
            return true;
        }
        case PARAM_LONG:
        case PARAM_DECIMAL: {
            if (d < 4) return false;
            if (!store) return true;
            DWORD v = u32(p);
            if (key.type == PARAM_LONG && key.minimum != -1) {
                if (v < static_cast<DWORD>(key.minimum)) v = static_cast<DWORD>(key.minimum);
                if (v > static_cast<DWORD>(key.maximum)) v = static_cast<DWORD>(key.maximum);
            }
            set32(key, v);
            return true;
        }
        case PARAM_TEXT: {
            if (d < 2) return false;
            WORD length = u16(p);
            if (length > kMaxStoredText || 2u + length > d) return false;
            if (!store) return true;
            // A text longer than the key's buffer is cut to it.
            set_text(key, reinterpret_cast<const char*>(p + 2), length);
            return true;
        }
        case PARAM_STRLIST: {
            if (d < 2) return false;
            HANDLE list = store ? list_handle(key) : 0;
            MSTR_CLEAR(list);
            detail::ListHeader* items_list = list ? detail::list_of(list) : nullptr;
            WORD items = u16(p);
            DWORD at = 2;
            for (WORD n = 0; n < items; ++n) {
                if (d - at < 2) return false;
                WORD length = u16(p + at);
                at += 2;
                if (length > kMaxStoredText || length > d - at) return false;
                // Appended straight from the record; a text ends at a zero
                // byte in it.
                auto* item = reinterpret_cast<LPCSTR>(p + at);
                if (items_list) detail::append_item(items_list, item, strnlen(item, length));
                at += length;
            }
            return true;
        }
        case PARAM_BLOCK: {
            if (d < 2) return false;
            WORD length = u16(p);
            if (2u + length > d) return false;
            // A block longer than the key's size is cut to it.
            if (store && key.value) std::memcpy(key.value, p + 2, length < key.size ? length : key.size);
            return true;
        }
        default: return true;
    }
}

bool visit_entry(const SettingsEntry& entry, void* user) {
    auto& r = *static_cast<Reader*>(user);
    const PARAMKEY* key = key_for(r.s, entry);
    if (!key) return true;  // skipped by its size
    // An entry without a type that does not fit its key's type is skipped
    // as an unknown one (the walk has judged the record already).
    if (!read_value(*key, entry, false)) return !entry.typed;
    if (r.store) read_value(*key, entry, true);
    ++r.read;
    return true;
}

}  // namespace

int read_record(SettingsObject& s, const BYTE* block, DWORD length, DWORD blockSize) {
    // The whole record is checked before any value changes, so that a
    // damaged one leaves every key as the defaults made it (blocks too,
    // which have no default).
    Reader check{s, false};
    if (!walk_settings_record(block, length, blockSize, visit_entry, &check)) return -1;
    Reader reader{s, true};
    // The same bytes pass the same checks again, so the result needs no test. If two entries name
    // one key, both are stored in turn and both are counted.
    walk_settings_record(block, length, blockSize, visit_entry, &reader);
    return reader.read;
}

// Counts 2 bytes for the leading word and 8 for each typed entry header, then the data: a single
// PARAM_NUMBER key gives 2 + 8 + 2 = 12. Adding stops once kMaxRecordSize is passed, and -1 then
// makes PARAM_WRITE give up before anything is allocated.
LONG record_size(const SettingsObject& s) {
    DWORD size = 2 + 8u * s.keyCount;
    for (WORD k = 0; k < s.keyCount && size <= static_cast<DWORD>(kMaxRecordSize); ++k) size += data_size(s.keys[k]);
    return size > static_cast<DWORD>(kMaxRecordSize) ? -1 : static_cast<LONG>(size);
}

// out must hold record_size bytes, and the values must not change between the two calls, because
// nothing here checks the space left. Records are written in the typed form: three keys give a
// leading word of 0x8003, so keyCount has to fit in 15 bits.
void encode_record(const SettingsObject& s, BYTE* out) {
    BYTE* p = out;
    put16(p, static_cast<WORD>(0x8000 | s.keyCount));
    for (WORD k = 0; k < s.keyCount; ++k) {
        const PARAMKEY& key = s.keys[k];
        DWORD d = data_size(key);
        put32(p, d);
        put16(p, key.id);
        put16(p, static_cast<WORD>(key.type));
        switch (key.type) {
            case PARAM_LONG:
            case PARAM_DECIMAL: put32(p, get32(key)); break;
            case PARAM_TEXT: {
                // Taken from d rather than measured again, so the length word and the entry size
                // cannot disagree. It is 0 for a key without a value, which also keeps memcpy from
                // a null source.
                WORD length = static_cast<WORD>(d - 2);
                put16(p, length);
                if (length) std::memcpy(p, key.value, length);
                p += length;
                break;
            }
            case PARAM_STRLIST: {
                HANDLE list = list_handle(key);
                WORD items = stored_items(list);
                put16(p, items);
                LPSTR item = MSTR_FIRST(list);
                // Uses the same item limit and text cut as data_size; changing one without the
                // other would shift every later entry.
                for (WORD n = 0; n < items && item; ++n, item = MSTR_NEXT(item)) {
                    WORD length = stored_length(std::strlen(item));
                    put16(p, length);
                    std::memcpy(p, item, length);
                    p += length;
                }
                break;
            }
            case PARAM_BLOCK:
                put16(p, key.size);
                // An unbound block is written as zeros, because the entry size already promises
                // key.size bytes.
                if (key.value) std::memcpy(p, key.value, key.size);
                else std::memset(p, 0, key.size);
                p += key.size;
                break;
            default: put16(p, get16(key)); break;
        }
    }
}

}  // namespace vtl::support::settings
