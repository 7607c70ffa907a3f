// Keys by name and characters as keystrokes, for scripts: what a person
// would press on a US keyboard.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

namespace vtl::desktop {

struct Keystroke {
    std::vector<WORD> modifiers;  // held while the key goes down and up
    WORD vk = 0;
};

// "Enter", "Tab", "F4", "Alt+F4", "Ctrl+Shift+Home", "a", ... (names ignore
// case); false for a name it does not know.
bool keystroke_named(const std::string& name, Keystroke& out);
// The keystroke that types a character (Shift for capitals and the upper
// signs); false for characters the keyboard cannot type.
bool keystroke_for_char(char c, Keystroke& out);

}  // namespace vtl::desktop
