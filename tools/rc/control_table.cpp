/*
 * Holds two fixed tables that say how a dialog control is written and what it defaults to. A
 * statement keyword leads to its syntax, class byte and default style; a class name leads to its
 * class byte alone. Both lookups ignore case, and the tables are constant, so a returned pointer
 * stays valid for the whole run.
 */
#include "control_table.h"

#include "../../platform/kernel/resource_format.h"
#include "text_util.h"
#include "window_styles.h"

namespace vtl::rc {

namespace {

using namespace styles;
// Part of every row, so a control is visible inside its dialog unless the statement clears the bit
// with NOT WS_VISIBLE.
constexpr std::uint32_t kShown = kChild | kVisible;

// The three text labels start a group and are no tab stops. The buttons except GROUPBOX are tab
// stops, as are EDITTEXT and COMBOBOX, but not LISTBOX or SCROLLBAR. CONTROL has class byte 0
// because its class is written in the statement itself.
const ControlStatement kControls[] = {
    {"LTEXT", ControlSyntax::Text, resfmt::kClassStatic, kSsLeft | kGroup | kShown},
    {"RTEXT", ControlSyntax::Text, resfmt::kClassStatic, kSsRight | kGroup | kShown},
    {"CTEXT", ControlSyntax::Text, resfmt::kClassStatic, kSsCenter | kGroup | kShown},
    {"PUSHBUTTON", ControlSyntax::Text, resfmt::kClassButton, kBsPushButton | kTabStop | kShown},
    {"DEFPUSHBUTTON", ControlSyntax::Text, resfmt::kClassButton, kBsDefPushButton | kTabStop | kShown},
    {"CHECKBOX", ControlSyntax::Text, resfmt::kClassButton, kBsCheckBox | kTabStop | kShown},
    {"AUTOCHECKBOX", ControlSyntax::Text, resfmt::kClassButton, kBsAutoCheckBox | kTabStop | kShown},
    {"RADIOBUTTON", ControlSyntax::Text, resfmt::kClassButton, kBsRadioButton | kTabStop | kShown},
    {"AUTORADIOBUTTON", ControlSyntax::Text, resfmt::kClassButton, kBsAutoRadioButton | kTabStop | kShown},
    {"STATE3", ControlSyntax::Text, resfmt::kClassButton, kBs3State | kTabStop | kShown},
    {"AUTO3STATE", ControlSyntax::Text, resfmt::kClassButton, kBsAuto3State | kTabStop | kShown},
    {"GROUPBOX", ControlSyntax::Text, resfmt::kClassButton, kBsGroupBox | kShown},
    {"EDITTEXT", ControlSyntax::NoText, resfmt::kClassEdit, kEsLeft | kBorder | kTabStop | kShown},
    {"LISTBOX", ControlSyntax::NoText, resfmt::kClassListBox, kLbsNotify | kBorder | kVScroll | kShown},
    {"COMBOBOX", ControlSyntax::NoText, resfmt::kClassComboBox, kCbsSimple | kTabStop | kShown},
    {"SCROLLBAR", ControlSyntax::NoText, resfmt::kClassScrollBar, kSbsHorz | kShown},
    {"ICON", ControlSyntax::Icon, resfmt::kClassStatic, kSsIcon | kShown},
    {"CONTROL", ControlSyntax::Generic, 0, kShown},
};

struct PredefinedClass {
    const char* name;
    std::uint8_t byte;
};

const PredefinedClass kClasses[] = {
    {"BUTTON", resfmt::kClassButton},       {"EDIT", resfmt::kClassEdit},
    {"STATIC", resfmt::kClassStatic},       {"LISTBOX", resfmt::kClassListBox},
    {"SCROLLBAR", resfmt::kClassScrollBar}, {"COMBOBOX", resfmt::kClassComboBox},
};

}  // namespace

const ControlStatement* find_control_statement(const std::string& word) {
    for (const auto& c : kControls)
        if (equals_ignore_case(word, c.keyword)) return &c;
    return nullptr;
}

// A result of 0 means that the name is not in the table, so no entry may use 0 as its byte.
std::uint8_t predefined_class(const std::string& name) {
    for (const auto& c : kClasses)
        if (equals_ignore_case(name, c.name)) return c.byte;
    return 0;
}

}  // namespace vtl::rc
