// The control statements of DIALOG and what each one means.
#pragma once

#include <cstdint>
#include <string>

namespace vtl::rc {

enum class ControlSyntax {
    Text,     // KEYWORD text, id, x, y, cx, cy [, style]
    NoText,   // KEYWORD id, x, y, cx, cy [, style]
    Icon,     // ICON name, id, x, y [, cx, cy [, style]]
    Generic,  // CONTROL text, id, class, style, x, y, cx, cy
};

struct ControlStatement {
    const char* keyword;
    ControlSyntax syntax;
    std::uint8_t class_byte;
    std::uint32_t style;  // the default, WS_CHILD and WS_VISIBLE included
};

// Null when the keyword is not a control statement.
const ControlStatement* find_control_statement(const std::string& word);

// The class byte of a predefined class name ("button", "EDIT", ...), or 0.
std::uint8_t predefined_class(const std::string& name);

}  // namespace vtl::rc
