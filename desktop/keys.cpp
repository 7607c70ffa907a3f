/*
 * Translates characters and key names into keystrokes: a virtual key, the modifiers held with it
 * and the keys that follow. keystroke_for_char knows the signs of the US keyboard, and
 * keystroke_for_ansi falls back on Alt and the number pad for the rest. keystroke_named splits a
 * combination at its plus signs and resolves each part through single_key, which returns to
 * keystroke_for_char for single characters.
 */
#include "keys.h"

#include <cctype>
#include <cstring>
#include <map>

namespace vtl::desktop {
namespace {

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const std::map<std::string, WORD>& named_keys() {
    static const std::map<std::string, WORD> keys = {
        {"enter", VK_RETURN},   {"return", VK_RETURN},  {"tab", VK_TAB},        {"escape", VK_ESCAPE},
        {"esc", VK_ESCAPE},     {"space", VK_SPACE},    {"backspace", VK_BACK}, {"delete", VK_DELETE},
        {"del", VK_DELETE},     {"insert", VK_INSERT},  {"home", VK_HOME},      {"end", VK_END},
        {"pageup", VK_PRIOR},   {"pagedown", VK_NEXT},  {"left", VK_LEFT},      {"right", VK_RIGHT},
        {"up", VK_UP},          {"down", VK_DOWN},      {"shift", VK_SHIFT},    {"ctrl", VK_CONTROL},
        {"control", VK_CONTROL}, {"alt", VK_MENU},      {"capslock", VK_CAPITAL},
    };
    return keys;
}

// The position of a sign is the digit of its key: '%' stands at 5, so it is Shift+5.
const char* const kShiftedDigits = ")!@#$%^&*(";

struct Sign {
    char plain, shifted;
    WORD vk;
};
constexpr Sign kSigns[] = {{';', ':', VK_OEM_1},  {'=', '+', VK_OEM_PLUS},   {',', '<', VK_OEM_COMMA}, {'-', '_', VK_OEM_MINUS},
                           {'.', '>', VK_OEM_PERIOD}, {'/', '?', VK_OEM_2}, {'`', '~', VK_OEM_3},     {'[', '{', VK_OEM_4},
                           {'\\', '|', VK_OEM_5}, {']', '}', VK_OEM_6},     {'\'', '"', VK_OEM_7}};

bool single_key(const std::string& name, Keystroke& out) {
    std::string n = lower(name);
    auto it = named_keys().find(n);
    if (it != named_keys().end()) {
        out.vk = it->second;
        return true;
    }
    // The length check keeps a plain "f" as the letter. "f1" to "f12" give VK_F1 to VK_F1 + 11.
    if (n.size() >= 2 && n[0] == 'f' && std::isdigit(static_cast<unsigned char>(n[1]))) {
        int f = std::atoi(n.c_str() + 1);
        if (f < 1 || f > 12) return false;
        out.vk = static_cast<WORD>(VK_F1 + f - 1);
        return true;
    }
    // Takes the name as written, not in lower case, because "A" needs Shift and "a" does not.
    if (name.size() == 1) return keystroke_for_char(name[0], out);
    return false;
}

}  // namespace

bool keystroke_for_char(char c, Keystroke& out) {
    out = Keystroke{};
    unsigned char u = static_cast<unsigned char>(c);
    // The virtual key of a letter is its capital's code, so 'a' and 'A' differ only in Shift.
    if (std::isalpha(u)) {
        out.vk = static_cast<WORD>(std::toupper(u));
        if (std::isupper(u)) out.modifiers.push_back(VK_SHIFT);
        return true;
    }
    if (std::isdigit(u)) {
        out.vk = static_cast<WORD>(c);
        return true;
    }
    // strchr also finds the terminating zero of the string, so a zero character has to be excluded
    // by the test of c.
    if (const char* p = std::strchr(kShiftedDigits, c); p && c) {
        out.vk = static_cast<WORD>('0' + (p - kShiftedDigits));
        out.modifiers.push_back(VK_SHIFT);
        return true;
    }
    for (const Sign& s : kSigns) {
        if (c == s.plain || c == s.shifted) {
            out.vk = s.vk;
            if (c == s.shifted) out.modifiers.push_back(VK_SHIFT);
            return true;
        }
    }
    switch (c) {
        case ' ': out.vk = VK_SPACE; return true;
        case '\n': out.vk = VK_RETURN; return true;
        case '\t': out.vk = VK_TAB; return true;
    }
    return false;
}

Keystroke keystroke_for_ansi(unsigned char c) {
    Keystroke k;
    if (c < 0x80 && keystroke_for_char(static_cast<char>(c), k)) return k;
    k = Keystroke{};
    k.modifiers.push_back(VK_MENU);
    k.vk = VK_NUMPAD0;
    // Alt with a leading 0 enters a character by its ANSI code, always in three more digits: 233
    // gives 0, then 2, 3, 3, and 7 gives 0, then 0, 0, 7.
    for (int divisor : {100, 10, 1}) k.then.push_back(static_cast<WORD>(VK_NUMPAD0 + c / divisor % 10));
    return k;
}

bool keystroke_named(const std::string& name, Keystroke& out) {
    out = Keystroke{};
    std::vector<std::string> parts;
    size_t start = 0;
    // "Ctrl++" is Ctrl and the plus key: a '+' ends a part only after a name.
    for (size_t i = 0; i < name.size(); ++i)
        if (name[i] == '+' && i > start) {
            parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    parts.push_back(name.substr(start));
    // "Ctrl+" ends in an empty part and is refused, while "Ctrl++" leaves "+" as its last part.
    if (parts.back().empty()) return false;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        Keystroke m;
        // A part before the last must be a key that needs no Shift itself, so "?+x" is refused.
        if (!single_key(parts[i], m) || !m.modifiers.empty()) return false;
        out.modifiers.push_back(m.vk);
    }
    Keystroke last;
    if (!single_key(parts.back(), last)) return false;
    out.vk = last.vk;
    // The last key brings its own Shift along: "Ctrl+A" holds Ctrl and Shift, "Ctrl+a" only Ctrl.
    out.modifiers.insert(out.modifiers.end(), last.modifiers.begin(), last.modifiers.end());
    return true;
}

}  // namespace vtl::desktop
