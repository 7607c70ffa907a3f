// Keys by name and characters as keystrokes, for scripts: what a person
// would press on a US keyboard.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

namespace vtl::desktop {

struct Keystroke {
    std::vector<WORD> modifiers;  // held while the keys go down and up
    WORD vk = 0;
    std::vector<WORD> then;  // pressed in turn after vk, the modifiers still held
};

// "Enter", "Tab", "F4", "Alt+F4", "Ctrl+Shift+Home", "a", ... (names ignore
// case); false for a name it does not know.
bool keystroke_named(const std::string& name, Keystroke& out);
// The keystroke that types a character (Shift for capitals and the upper
// signs); false for characters the keyboard cannot type.
bool keystroke_for_char(char c, Keystroke& out);
// The keystroke that types a Windows 1252 character: its key, or for a
// character without one, Alt held while its code is typed on the numeric
// keypad (Alt, 0 2 3 3 for e acute), as Windows takes it.
Keystroke keystroke_for_ansi(unsigned char c);

}  // namespace vtl::desktop
