/*
 * Looks up groups and items, checks names and hands out section numbers. The lookups return
 * pointers into the vector, which add and remove can make invalid, so keep the section number
 * across such calls.
 */
#include "groups.h"

#include <algorithm>

#include "platform/win.h"

namespace progman {

bool same_name(const std::string& a, const std::string& b) { return lstrcmpi(a.c_str(), b.c_str()) == 0; }

bool valid_name(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    // Without the cast, letters above 0x7F would be negative where char is signed and count as
    // control characters.
    auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    return std::none_of(name.begin(), name.end(), control);
}

int find_item(const ProgramGroup& group, const std::string& name) {
    for (size_t i = 0; i < group.items.size(); ++i)
        if (same_name(group.items[i].name, name)) return static_cast<int>(i);
    return -1;
}

ProgramGroup* GroupList::find(const std::string& name) {
    for (auto& g : groups_)
        if (same_name(g.name, name)) return &g;
    return nullptr;
}

ProgramGroup* GroupList::by_section(int section) {
    for (auto& g : groups_)
        if (g.section == section) return &g;
    return nullptr;
}

ProgramGroup& GroupList::add(const std::string& name) {
    int section = 1;
    // One above the highest in use: with 1, 2 and 5 the next is 6; gaps are not filled.
    for (auto& g : groups_) section = std::max(section, g.section + 1);
    ProgramGroup g;
    g.section = section;
    g.name = name;
    groups_.push_back(std::move(g));
    return groups_.back();
}

void GroupList::remove(int section) {
    auto same = [&](const ProgramGroup& g) { return g.section == section; };
    groups_.erase(std::remove_if(groups_.begin(), groups_.end(), same), groups_.end());
}

}  // namespace progman
