// The local and global atom tables.
//
// A string atom is a reference-counted name with a value in 0xC000..0xFFFF;
// names compare ignoring case and keep the spelling of their first
// addition. An integer atom is its own value, 1..0xBFFF, given as
// MAKEINTATOM(n) or as the name "#n"; it is never stored, and its name
// reads "#n".
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "kernel/component.h"
#include "platform/win.h"

namespace {

constexpr ATOM kFirstStringAtom = 0xC000;
constexpr ATOM kLastIntegerAtom = 0xBFFF;
constexpr size_t kMaxNameLength = 255;

// Callers must test valid before integer: a number out of range, such as "#50000", leaves valid
// false with integer set to 50000.
struct ParsedName {
    bool valid = false;
    ATOM integer = 0;  // nonzero for an integer atom
    std::string text;  // the name of a string atom
};

ParsedName parse_name(LPCSTR name) {
    ParsedName parsed;
    if (IS_INTRESOURCE(name)) {
        ATOM v = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
        parsed.valid = v != 0 && v <= kLastIntegerAtom;
        parsed.integer = v;
        return parsed;
    }
    std::string text(name);
    if (text.empty() || text.size() > kMaxNameLength) return parsed;
    // A lone "#" or a name such as "#12a" stays a string atom, since only digits may follow the
    // sign; "#0" does count as a number and is then rejected as zero.
    if (text[0] == '#' && text.size() > 1 && text.find_first_not_of("0123456789", 1) == std::string::npos) {
        unsigned long v = 0;
        // Stopping once v passes 0xBFFF keeps long digit strings from overflowing: v is at most
        // 49151 * 10 + 9 = 491519 when the loop ends.
        for (size_t i = 1; i < text.size() && v <= kLastIntegerAtom; ++i) v = v * 10 + (text[i] - '0');
        parsed.valid = v != 0 && v <= kLastIntegerAtom;
        parsed.integer = static_cast<ATOM>(v);
        return parsed;
    }
    parsed.valid = true;
    parsed.text = std::move(text);
    return parsed;
}

std::string key_of(const std::string& name) {
    std::string key = name;
    for (auto& c : key) c = AnsiUpperChar(c);
    return key;
}

UINT copy_name(const std::string& name, LPSTR buffer, int size) {
    // Needs a size of at least 1, which name_of checks, or the subtraction would wrap. With size
    // 4, "Button" is cut to "But" plus the terminator and 3 is returned.
    size_t n = name.size() < static_cast<size_t>(size) ? name.size() : static_cast<size_t>(size) - 1;
    name.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<UINT>(n);
}

class AtomTable {
public:
    ATOM add(LPCSTR name) {
        ParsedName parsed = parse_name(name);
        if (!parsed.valid) return 0;
        if (parsed.integer) return parsed.integer;
        std::string key = key_of(parsed.text);
        // A known name, in whatever case, only gains a reference, so "EDIT" after "Edit" returns
        // the same atom. Each such add needs its own remove before the atom goes away.
        if (auto it = by_key_.find(key); it != by_key_.end()) {
            ++atoms_[it->second].references;
            return it->second;
        }
        ATOM atom = free_value();
        if (!atom) return 0;
        atoms_[atom] = Entry{parsed.text, key, 1};
        by_key_[key] = atom;
        return atom;
    }

    ATOM find(LPCSTR name) const {
        ParsedName parsed = parse_name(name);
        if (!parsed.valid) return 0;
        if (parsed.integer) return parsed.integer;
        auto it = by_key_.find(key_of(parsed.text));
        return it == by_key_.end() ? 0 : it->second;
    }

    // 0 on success, the atom when it does not exist.
    ATOM remove(ATOM atom) {
        if (atom >= 1 && atom <= kLastIntegerAtom) return 0;
        auto it = atoms_.find(atom);
        if (it == atoms_.end()) return atom;
        if (--it->second.references == 0) {
            // The key passed here lives in the entry, so by_key_ must be cleaned before atoms_
            // drops it. A name left behind would make find return an atom that no longer exists.
            by_key_.erase(it->second.key);
            atoms_.erase(it);
        }
        return 0;
    }

    UINT name_of(ATOM atom, LPSTR buffer, int size) const {
        if (!buffer || size <= 0) return 0;
        buffer[0] = '\0';
        if (atom == 0) return 0;
        if (atom <= kLastIntegerAtom) return copy_name("#" + std::to_string(atom), buffer, size);
        auto it = atoms_.find(atom);
        return it == atoms_.end() ? 0 : copy_name(it->second.name, buffer, size);
    }

private:
    struct Entry {
        std::string name;
        std::string key;
        int references = 0;
    };

    // Values are handed out round robin, so that an atom just deleted is
    // not reused at once.
    ATOM free_value() {
        constexpr unsigned kCount = 0x10000u - kFirstStringAtom;
        for (unsigned tries = 0; tries < kCount; ++tries) {
            ATOM candidate = next_;
            // After 0xFFFF comes 0xC000, since a plain increment would wrap to 0 and enter the
            // integer range. The counter moves past taken values too, so the 16384 tries visit
            // each string value once.
            next_ = next_ == 0xFFFF ? kFirstStringAtom : static_cast<ATOM>(next_ + 1);
            if (!atoms_.count(candidate)) return candidate;
        }
        return 0;
    }

    // The two maps mirror each other: the key in each entry leads back to its atom through
    // by_key_, so they must change together.
    std::map<ATOM, Entry> atoms_;
    std::unordered_map<std::string, ATOM> by_key_;
    ATOM next_ = kFirstStringAtom;
};

std::unique_ptr<AtomTable> g_local;
std::unique_ptr<AtomTable> g_global;

// The first callback creates both tables empty and the second frees them with their atoms. While
// the pointers are null, the functions below report failure: 0, or the atom itself for a delete.
vtl::platform::ComponentRegistration g_registration(
    vtl::platform::kOrderAtoms, "atoms",
    [] {
        g_local = std::make_unique<AtomTable>();
        g_global = std::make_unique<AtomTable>();
    },
    [] {
        g_local.reset();
        g_global.reset();
    });

}  // namespace

ATOM WINAPI AddAtom(LPCSTR name) { return g_local ? g_local->add(name) : 0; }
ATOM WINAPI DeleteAtom(ATOM atom) { return g_local ? g_local->remove(atom) : atom; }
ATOM WINAPI FindAtom(LPCSTR name) { return g_local ? g_local->find(name) : 0; }
UINT WINAPI GetAtomName(ATOM atom, LPSTR buffer, int size) { return g_local ? g_local->name_of(atom, buffer, size) : 0; }

ATOM WINAPI GlobalAddAtom(LPCSTR name) { return g_global ? g_global->add(name) : 0; }
ATOM WINAPI GlobalDeleteAtom(ATOM atom) { return g_global ? g_global->remove(atom) : atom; }
ATOM WINAPI GlobalFindAtom(LPCSTR name) { return g_global ? g_global->find(name) : 0; }
UINT WINAPI GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
    return g_global ? g_global->name_of(atom, buffer, size) : 0;
}
