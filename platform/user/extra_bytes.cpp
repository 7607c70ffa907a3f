/*
 * Stores a window's extra data as little-endian bytes and, beside them, the full LPARAM last
 * written at an offset, which may be wider than 4 bytes. The setters fetch the old value through
 * the getters, which also reject offsets out of range before anything is written.
 */
#include "user/window.h"

namespace vtl::platform {

bool ExtraBytes::get_word(int offset, WORD& out) const {
    if (offset < 0 || offset + 2 > size()) return false;
    out = static_cast<WORD>(bytes_[offset] | (bytes_[offset + 1] << 8));
    return true;
}

bool ExtraBytes::set_word(int offset, WORD value, WORD& old) {
    if (!get_word(offset, old)) return false;
    bytes_[offset] = static_cast<BYTE>(value & 0xFF);
    bytes_[offset + 1] = static_cast<BYTE>(value >> 8);
    return true;
}

bool ExtraBytes::get_long(int offset, LPARAM& out) const {
    if (offset < 0 || offset + 4 > size()) return false;
    DWORD low = 0;
    for (int i = 3; i >= 0; --i) low = (low << 8) | bytes_[offset + i];
    auto it = longs_.find(offset);
    // A later word write can change the bytes under a stored long. The full value counts only
    // while its low 32 bits match them; otherwise the bytes are sign-extended, so four 0xFF bytes
    // give -1.
    if (it != longs_.end() && static_cast<DWORD>(it->second) == low) {
        out = it->second;
    } else {
        out = static_cast<LPARAM>(static_cast<LONG>(low));
    }
    return true;
}

bool ExtraBytes::set_long(int offset, LPARAM value, LPARAM& old) {
    if (!get_long(offset, old)) return false;
    DWORD low = static_cast<DWORD>(value);
    for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<BYTE>((low >> (8 * i)) & 0xFF);
    longs_[offset] = value;
    return true;
}

}  // namespace vtl::platform
