/*
 * Translates between the lines of a profile file and the groups and settings in memory. load reads
 * the settings, then walks the Order value and has read_group fill a group from its own section;
 * what fails a check is skipped or leaves the default in place. Saving runs the other way, with
 * the value quoted where needed and the first failure ending the save. Sections and Order are
 * stored apart, so a new group needs save_order as well as save_group before load finds it.
 */
#include "group_store.h"

#include <cstdlib>
#include <sstream>

#include "dos_paths.h"
#include "platform/win.h"

namespace progman {
namespace {

// The terminating null counts too, so a value longer than 511 characters comes back cut off.
constexpr int kMaxValue = 512;
constexpr const char* kGroups = "Groups";
constexpr const char* kSettings = "Settings";

std::string section_name(int section) { return "Group" + std::to_string(section); }
std::string numbered(const char* key, size_t n) { return key + std::to_string(n); }

// Takes the whole text or nothing: "12x" fails because strtol stops at the x, and a number too big
// for a long still ends up outside the 16-bit range. value changes only on success.
bool parse_int(const std::string& text, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < -32768 || v > 32767) return false;
    value = static_cast<int>(v);
    return true;
}

// "path,index": the icon of an item.
bool parse_icon(const std::string& text, ProgramItem& item) {
    if (text.empty()) return true;
    // The last comma splits, so an earlier one stays in the path. Without a comma the whole text
    // is the path and the index stays 0.
    size_t comma = text.rfind(',');
    std::string path = text.substr(0, comma);
    int index = 0;
    if (comma != std::string::npos && (!parse_int(text.substr(comma + 1), index) || index < 0)) return false;
    if (!is_dos_path(path)) return false;
    item.icon_path = path;
    item.icon_index = index;
    return true;
}

bool valid_item(const ProgramItem& item) {
    return valid_name(item.name) && valid_command(item.command) &&
           (item.directory.empty() || is_dos_path(item.directory));
}

}  // namespace

std::string profile_value(const std::string& value) {
    if (value.empty()) return value;
    // Reading strips one pair of quotes of either kind. A command such as "C:\A B.EXE" /X begins
    // with a quote, so it gets an outer pair to lose.
    bool quote = value.front() == '"' || value.front() == '\'' || value.front() == ' ' || value.front() == '\t' ||
                 value.back() == ' ' || value.back() == '\t';
    return quote ? "\"" + value + "\"" : value;
}

std::string placement_text(const Placement& p) {
    std::ostringstream s;
    s << p.x << ' ' << p.y << ' ' << p.cx << ' ' << p.cy << ' ' << p.show;
    return s.str();
}

bool parse_placement(const std::string& text, Placement& p) {
    std::istringstream s(text);
    std::string word;
    int v[5];
    for (int& n : v)
        if (!(s >> word) || !parse_int(word, n)) return false;
    if (s >> word) return false;
    if (v[2] <= 0 || v[3] <= 0 || v[4] < 0 || v[4] > 9) return false;
    // p changes only after the last check, so callers that ignore the result keep the placement
    // they had.
    p = Placement{true, v[0], v[1], v[2], v[3], v[4]};
    return true;
}

std::string GroupStore::read(const std::string& section, const std::string& key) const {
    char buffer[kMaxValue];
    GetPrivateProfileString(section.c_str(), key.c_str(), "", buffer, sizeof buffer, file_.c_str());
    return buffer;
}

bool GroupStore::write(const std::string& section, const std::string& key, const std::string& value) const {
    return WritePrivateProfileString(section.c_str(), key.c_str(), profile_value(value).c_str(), file_.c_str()) != 0;
}

bool GroupStore::read_group(int section, ProgramGroup& group) const {
    std::string name = section_name(section);
    group = ProgramGroup{};
    group.section = section;
    group.name = read(name, "Name");
    if (!valid_name(group.name)) return false;
    parse_placement(read(name, "Window"), group.place);
    // Items count from 1 and the first missing name ends the list. An item that fails its checks
    // is skipped without ending it: with Item2 bad, Item3 becomes the second item and is saved as
    // Item2 next time.
    for (size_t n = 1;; ++n) {
        ProgramItem item;
        item.name = read(name, numbered("Item", n));
        if (item.name.empty()) break;
        item.command = read(name, numbered("Command", n));
        item.directory = read(name, numbered("Directory", n));
        if (parse_icon(read(name, numbered("Icon", n)), item) && valid_item(item)) group.items.push_back(item);
    }
    return true;
}

void GroupStore::load(GroupList& groups, ShellSettings& settings) const {
    groups.all().clear();
    settings = ShellSettings{};
    parse_placement(read(kSettings, "Window"), settings.frame);
    std::string startup = read(kSettings, "StartUp");
    if (valid_name(startup)) settings.startup_group = startup;
    auto flag = [&](const char* key, bool fallback) {
        std::string v = read(kSettings, key);
        // A missing key keeps the default; anything but 0 counts as on.
        return v.empty() ? fallback : v != "0";
    };
    settings.auto_arrange = flag("AutoArrange", settings.auto_arrange);
    settings.minimize_on_use = flag("MinOnRun", settings.minimize_on_use);
    settings.save_on_exit = flag("SaveSettings", settings.save_on_exit);
    std::istringstream order(read(kGroups, "Order"));
    for (std::string word; order >> word;) {
        int section = 0;
        // For "3 x 1 3" this loads Group3 and then Group1: x is no number and the second 3 is
        // already there.
        if (!parse_int(word, section) || section <= 0 || groups.by_section(section)) continue;
        ProgramGroup g;
        if (read_group(section, g) && !groups.find(g.name)) groups.all().push_back(std::move(g));
    }
}

bool GroupStore::reload(ProgramGroup& group) const {
    // Read into a second group, so the caller's stays as it was when the section is gone.
    ProgramGroup fresh;
    if (!read_group(group.section, fresh)) return false;
    group = std::move(fresh);
    return true;
}

bool GroupStore::save_group(const ProgramGroup& group) const {
    std::string name = section_name(group.section);
    // The old section goes first. If five items became three, a leftover Item4 would otherwise be
    // read back as a fourth item.
    bool ok = erase_group(group.section) && write(name, "Name", group.name);
    if (group.place.known) ok = ok && write(name, "Window", placement_text(group.place));
    for (size_t i = 0; ok && i < group.items.size(); ++i) {
        const ProgramItem& item = group.items[i];
        size_t n = i + 1;
        ok = write(name, numbered("Item", n), item.name) && write(name, numbered("Command", n), item.command);
        if (ok && !item.directory.empty()) ok = write(name, numbered("Directory", n), item.directory);
        if (ok && !item.icon_path.empty())
            ok = write(name, numbered("Icon", n), item.icon_path + "," + std::to_string(item.icon_index));
    }
    return ok;
}

bool GroupStore::erase_group(int section) const {
    // A null key removes the whole section.
    return WritePrivateProfileString(section_name(section).c_str(), nullptr, nullptr, file_.c_str()) != 0;
}

bool GroupStore::save_order(const GroupList& groups) const {
    std::string order;
    for (auto& g : groups.all()) order += (order.empty() ? "" : " ") + std::to_string(g.section);
    return write(kGroups, "Order", order);
}

bool GroupStore::save_placement(const ProgramGroup& group) const {
    return write(section_name(group.section), "Window", placement_text(group.place));
}

bool GroupStore::save_settings(const ShellSettings& settings) const {
    bool ok = write(kSettings, "StartUp", settings.startup_group);
    for (auto [key, on] : {std::pair{"AutoArrange", settings.auto_arrange}, std::pair{"MinOnRun", settings.minimize_on_use},
                           std::pair{"SaveSettings", settings.save_on_exit}})
        ok = ok && write(kSettings, key, on ? "1" : "0");
    // A window not placed yet writes nothing, so an earlier Window line stays.
    if (settings.frame.known) ok = ok && write(kSettings, "Window", placement_text(settings.frame));
    return ok;
}

}  // namespace progman
