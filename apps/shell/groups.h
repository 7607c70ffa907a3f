// The shell's program groups and their items, as the windows show them and
// PROGMAN.INI keeps them.
#pragma once

#include <string>
#include <vector>

namespace progman {

// The longest group or item name.
constexpr size_t kMaxNameLength = 40;

// Where a window was and how it was shown; not known until it was placed.
struct Placement {
    bool known = false;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    int show = 1;  // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED
};

struct ProgramItem {
    std::string name;
    std::string command;    // the program (or document) and its arguments
    std::string directory;  // the working directory; empty for the program's own
    std::string icon_path;  // empty for the program's own icon
    int icon_index = 0;
};

struct ProgramGroup {
    int section = 0;  // the number of its section in PROGMAN.INI
    std::string name;
    Placement place;
    std::vector<ProgramItem> items;
};

// Names compare ignoring case, as Windows compares them.
bool same_name(const std::string& a, const std::string& b);
// A name a group or an item may have: 1 to kMaxNameLength characters, no
// control characters, no blanks at either end.
bool valid_name(const std::string& name);

// The first item of that name, or -1.
int find_item(const ProgramGroup& group, const std::string& name);

class GroupList {
public:
    std::vector<ProgramGroup>& all() { return groups_; }
    const std::vector<ProgramGroup>& all() const { return groups_; }
    ProgramGroup* find(const std::string& name);
    ProgramGroup* by_section(int section);
    // A new empty group at the end, with a section number no group uses.
    ProgramGroup& add(const std::string& name);
    void remove(int section);

private:
    std::vector<ProgramGroup> groups_;
};

}  // namespace progman
