// PROGMAN.INI, the shell's own file in the Windows directory (see
// docs/progman.md): its settings, the order of the groups and a section per
// group with its items.
#pragma once

#include <string>

#include "groups.h"

namespace progman {

struct ShellSettings {
    Placement frame;                   // the Program Manager window
    std::string startup_group = "StartUp";
    bool auto_arrange = false;   // icons lined up again whenever a group window is sized
    bool minimize_on_use = false;  // the shell becomes an icon when it starts a program
    bool save_on_exit = true;    // leaving Windows keeps where the windows are
};

class GroupStore {
public:
    GroupStore() = default;
    explicit GroupStore(std::string file) : file_(std::move(file)) {}

    // Reads everything; what the file holds that is not valid (a name too
    // long, a command that is not a DOS path) is left out.
    void load(GroupList& groups, ShellSettings& settings) const;
    // Reads one group again; false when the file no longer has it.
    bool reload(ProgramGroup& group) const;

    // Each write returns false when the file could not be written.
    bool save_group(const ProgramGroup& group) const;
    bool erase_group(int section) const;
    bool save_order(const GroupList& groups) const;
    bool save_placement(const ProgramGroup& group) const;
    bool save_settings(const ShellSettings& settings) const;

private:
    std::string read(const std::string& section, const std::string& key) const;
    bool write(const std::string& section, const std::string& key, const std::string& value) const;
    bool read_group(int section, ProgramGroup& group) const;

    std::string file_ = "PROGMAN.INI";
};

// How a value is written so that the profile functions give it back as it
// was: one that starts with a quote or has blanks at either end goes in
// double quotes, which reading removes again.
std::string profile_value(const std::string& value);

// "x y cx cy show" and back; false for text that is not five numbers.
std::string placement_text(const Placement& p);
bool parse_placement(const std::string& text, Placement& p);

}  // namespace progman
