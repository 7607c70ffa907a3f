// The string-list file form.
#include <cstring>

#include "support/detail/strlist_impl.h"
#include "support/memory.h"
#include "support/strlist.h"

namespace vtl::support {

namespace {

// Writes a string list to a byte sink and reads it back as a version, a count and length-prefixed
// texts without terminators, the low byte of each number first. The put and get helpers fix that
// byte order, and both directions stop at the first transfer that falls short. Reading appends
// through MSTR_ADD, so items already in the list stay.
constexpr DWORD kFormVersion = 1;
constexpr DWORD kMaxFormField = 0xFFFF;

bool put_u16(ByteSink& out, WORD value) {
    BYTE bytes[2] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8)};
    return out.write(bytes, 2);
}

bool put_u32(ByteSink& out, DWORD value) {
    BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                     static_cast<BYTE>(value >> 24)};
    return out.write(bytes, 4);
}

bool get_u16(ByteSource& in, WORD& value) {
    BYTE bytes[2];
    if (in.read(bytes, 2) != 2) return false;
    value = static_cast<WORD>(bytes[0] | bytes[1] << 8);
    return true;
}

bool get_u32(ByteSource& in, DWORD& value) {
    BYTE bytes[4];
    if (in.read(bytes, 4) != 4) return false;
    value = static_cast<DWORD>(bytes[0]) | static_cast<DWORD>(bytes[1]) << 8 | static_cast<DWORD>(bytes[2]) << 16 |
            static_cast<DWORD>(bytes[3]) << 24;
    return true;
}

}  // namespace

void write_string_list_form(HANDLE handle, ByteSink& out) {
    detail::ListHeader* list = detail::list_of(handle);
    // A handle that names no list still writes a complete form, with a count of 0.
    DWORD count = list ? static_cast<DWORD>(list->count) : 0;
    if (count > kMaxFormField) count = kMaxFormField;
    if (!put_u32(out, kFormVersion) || !put_u16(out, static_cast<WORD>(count))) return;
    detail::ItemHeader* item = list ? list->first : nullptr;
    for (DWORD i = 0; i < count && item; ++i, item = item->next) {
        LPSTR text = detail::text_of(item);
        size_t length = std::strlen(text);
        // The length field has 16 bits, so a longer text is cut: of 70000 bytes the first 65535
        // are written.
        if (length > kMaxFormField) length = kMaxFormField;
        if (!put_u16(out, static_cast<WORD>(length)) || !out.write(text, static_cast<WORD>(length))) return;
    }
}

void read_string_list_form(HANDLE handle, ByteSource& in) {
    DWORD version;
    WORD count;
    // Versions 0 and 1 pass; a higher one ends the read before the list is touched.
    if (!get_u32(in, version) || version > kFormVersion || !get_u16(in, count)) return;
    for (WORD i = 0; i < count; ++i) {
        WORD length;
        if (!get_u16(in, length)) return;
        auto* text = static_cast<char*>(pool_alloc(static_cast<DWORD>(length) + 1));
        if (!text) return;
        bool complete = in.read(text, length) == length;
        // The list makes its own copy, so the buffer can go at once. A text cut short is dropped,
        // but those before it stay.
        if (complete) MSTR_ADD(handle, text);
        pool_free(text);
        if (!complete) return;
    }
}

}  // namespace vtl::support
