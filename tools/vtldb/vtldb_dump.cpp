// vtldb dump: one settings record as text, read as the settings store
// reads it: key id, type and value, string lists one item a line.
#include <cstdio>
#include <string>
#include <vector>

#include "support/database.h"
#include "support/fileio.h"
#include "support/settings.h"
#include "vtldb.h"

namespace vtl::vtldb {

namespace {

// Low byte first: the bytes 34 12 give 0x1234. No length is checked here, so the caller must know
// that two bytes are there.
WORD u16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }
// Each byte is widened to DWORD before its shift, because a byte promoted to int and shifted by 24
// could run into the sign bit.
DWORD u32(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
           static_cast<DWORD>(p[3]) << 24;
}

std::string hex(const BYTE* p, size_t n) {
    std::string out;
    // Room for a space, two digits and the closing zero. The space comes before each byte but the
    // first, so 0A FF gives "0A FF" with nothing trailing.
    char two[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, i ? " %02X" : "%02X", p[i]);
        out += two;
    }
    return out;
}

// The text of a stored string: its bytes, with control characters shown
// by their codes.
std::string shown(const BYTE* p, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        // A tab comes out as \x09. Bytes from 0x80 up pass unchanged, in whatever character set
        // the record uses.
        if (p[i] < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", p[i]);
            out += code;
        } else {
            out += static_cast<char>(p[i]);
        }
    }
    return out;
}

// Called for the entries of a record through walk_settings_record. It returns false when the data
// is shorter than the type needs; an unknown type or an entry without one is printed as raw bytes
// and counts as good.
bool print_entry(const support::SettingsEntry& e, void*) {
    const BYTE* p = e.data;
    size_t d = static_cast<size_t>(e.size);
    if (!e.typed) {
        std::printf("id %u  (no type)  %zu bytes: %s\n", e.id, d, hex(p, d).c_str());
        return true;
    }
    // A case that finds its value whole prints it and returns. One that finds too few bytes breaks
    // out to the shared message below the switch, so a new case must keep to this.
    switch (e.type) {
        case PARAM_FLAG:
        case PARAM_NUMBER:
            if (d < 2) break;
            std::printf("id %u  %s  %u\n", e.id, e.type == PARAM_FLAG ? "flag" : "number", u16(p));
            return true;
        case PARAM_LONG:
            if (d < 4) break;
            std::printf("id %u  long  %lu\n", e.id, static_cast<unsigned long>(u32(p)));
            return true;
        case PARAM_DECIMAL:
            if (d < 4) break;
            // The stored number counts hundredths: 1205 prints as 12.05, and %02lu keeps the zero
            // after the point.
            std::printf("id %u  decimal  %lu.%02lu\n", e.id, static_cast<unsigned long>(u32(p) / 100),
                        static_cast<unsigned long>(u32(p) % 100));
            return true;
        case PARAM_TEXT:
            // A length word comes before the text. With d = 5 a length of 3 just fits, while 4
            // would need six bytes and is refused. Bytes left over after the text are not shown.
            if (d < 2 || 2u + u16(p) > d) break;
            std::printf("id %u  text  \"%s\"\n", e.id, shown(p + 2, u16(p)).c_str());
            return true;
        case PARAM_BLOCK:
            if (d < 2 || 2u + u16(p) > d) break;
            std::printf("id %u  block  %u bytes: %s\n", e.id, u16(p), hex(p + 2, u16(p)).c_str());
            return true;
        case PARAM_STRLIST: {
            if (d < 2) break;
            WORD items = u16(p);
            std::printf("id %u  string list  %u item%s\n", e.id, items, items == 1 ? "" : "s");
            size_t at = 2;
            for (WORD n = 0; n < items; ++n) {
                // at never passes d, so d - at cannot wrap. The test for two bytes must come
                // first, since d - at - 2 would wrap to a huge number without it.
                if (d - at < 2 || u16(p + at) > d - at - 2) {
                    std::printf("    (item %u runs past the entry)\n", n);
                    return false;
                }
                std::printf("    %s\n", shown(p + at + 2, u16(p + at)).c_str());
                // Steps over the length word and the text: an item of two characters at offset 2
                // puts the next at 6.
                at += 2u + u16(p + at);
            }
            return true;
        }
        default:
            std::printf("id %u  type %u (unknown)  %zu bytes: %s\n", e.id, e.type, d, hex(p, d).c_str());
            return true;
    }
    std::printf("id %u  type %u  %zu bytes, too short for its type: %s\n", e.id, e.type, d, hex(p, d).c_str());
    return false;
}

}  // namespace

int dump(const Pair& pair, const std::string& record) {
    // False makes the machine work on copies. It is declared before the database handle and ends
    // at return, so each path below calls DB_DESTROY first.
    Machine machine(pair, false);
    if (!machine.error().empty()) {
        std::fprintf(stderr, "vtldb: %s\n", machine.error().c_str());
        return kNotADatabase;
    }
    HANDLE db = DB_CREATE(machine.index().c_str(), machine.data().c_str(), 0, 0);
    LONG size = 0;
    LONG position = DB_GETPOS(db, record.c_str(), &size);
    if (position < 0) {
        std::fprintf(stderr, "vtldb: no record named \"%s\"\n", record.c_str());
        DB_DESTROY(db);
        return kNoSuchRecord;
    }
    std::vector<BYTE> block(static_cast<size_t>(size));
    // Stays zero if the data file cannot be had; the header line is then left out and the walk
    // gets no bytes.
    UINT got = 0;
    support::run_guarded([&] {
        HANDLE data = DB_GETDBFILE(db);
        if (!data) return;
        FILE_SEEK(data, position, 0);
        got = FILE_READ(data, block.data(), static_cast<UINT>(size));
        DB_RELEASEDBFILE(db);
    });
    DB_DESTROY(db);
    std::printf("record \"%s\": %ld bytes at %ld\n", record.c_str(), static_cast<long>(size), static_cast<long>(position));
    if (got >= 2) {
        // The top bit tells that entries carry types, the other fifteen count them: 0x8003 is
        // three typed entries, 0x0003 three in the old layout.
        WORD header = static_cast<WORD>(block[0] | block[1] << 8);
        std::printf("%u entries%s\n", header & 0x7FFF, header & 0x8000 ? "" : " (old layout, without types)");
    }
    // Both the bytes read and the size from the index are passed. Entries are printed during the
    // walk, so those before the damage are already on the screen when the message follows.
    if (!support::walk_settings_record(block.data(), got, static_cast<DWORD>(size), print_entry, nullptr)) {
        std::printf("the record is damaged from here on: the settings store removes it when it reads it\n");
        return kNoSuchRecord;
    }
    return kOk;
}

}  // namespace vtl::vtldb
