/*
 * Collects what the script defines and packs it into one blob. Resources stay in script order and
 * are checked for repeats as they arrive. Strings are kept by id until blob groups them into
 * blocks, so tables scattered over the script can fill the same block.
 */
#include "resource_set.h"

namespace vtl::rc {

namespace {

// Returns null for a number without a keyword; describe_resource then writes "type" and the
// number.
const char* type_keyword(std::uint16_t type) {
    switch (type) {
    case resfmt::kTypeBitmap: return "BITMAP";
    case resfmt::kTypeMenu: return "MENU";
    case resfmt::kTypeDialog: return "DIALOG";
    case resfmt::kTypeString: return "STRINGTABLE block";
    case resfmt::kTypeRcData: return "RCDATA";
    case resfmt::kTypeGroupCursor: return "CURSOR";
    case resfmt::kTypeGroupIcon: return "ICON";
    case resfmt::kTypeVersion: return "VERSIONINFO";
    default: return nullptr;
    }
}

std::string describe_id(const resfmt::Id& id) { return id.is_string ? id.text : std::to_string(id.number); }

}  // namespace

std::string describe_resource(const resfmt::Id& type, const resfmt::Id& name) {
    const char* keyword = type.is_string ? nullptr : type_keyword(type.number);
    std::string t = keyword ? keyword : "type " + describe_id(type);
    return t + " " + describe_id(name);
}

void ResourceSet::add(const resfmt::Id& type, const resfmt::Id& name, std::vector<std::uint8_t> data,
                      const Location& where) {
    // Names compare as stored; the parser has already put them in upper case, so names that differ
    // only in case clash here.
    for (const auto& r : resources_) {
        if (r.entry.type == type && r.entry.name == name)
            fail(where, describe_resource(type, name) + " is already defined at " + r.where.describe());
    }
    resources_.push_back(Defined{resfmt::OwnedEntry{type, name, std::move(data)}, where});
}

void ResourceSet::add_string(std::uint16_t id, const std::string& text, const Location& where) {
    auto it = string_locations_.find(id);
    if (it != string_locations_.end())
        fail(where, "string " + std::to_string(id) + " is already defined at " + it->second.describe());
    // blob writes each length in a single byte, so a longer string could not be stored.
    if (text.size() > resfmt::kMaxStringLength)
        fail(where, "string " + std::to_string(id) + " is longer than 255 characters");
    strings_[id] = text;
    string_locations_[id] = where;
}

std::vector<std::uint8_t> ResourceSet::blob(const Location& where) const {
    std::vector<resfmt::OwnedEntry> entries;
    for (const auto& r : resources_) entries.push_back(r.entry);

    std::map<std::uint16_t, std::vector<const std::string*>> blocks;
    for (const auto& [id, text] : strings_) {
        auto& block = blocks[resfmt::string_block_id(id)];
        // Repeating the resize for a later string of the same block changes nothing, so slots
        // already filled are kept.
        block.resize(resfmt::kStringsPerBlock, nullptr);
        // Points into strings_, which does not change while blob runs.
        block[resfmt::string_index_in_block(id)] = &text;
    }
    for (const auto& [block_id, strings] : blocks) {
        resfmt::Writer w;
        for (const std::string* s : strings) {
            // Every slot gets a length byte, 0 if no string has that id. A block that holds only
            // "Open" takes 16 length bytes and 4 characters, 20 bytes in all.
            w.u8(static_cast<std::uint8_t>(s ? s->size() : 0));
            if (s) w.bytes(s->data(), s->size());
        }
        entries.push_back(resfmt::OwnedEntry{resfmt::Id::of(resfmt::kTypeString), resfmt::Id::of(block_id), w.take()});
    }
    // Checked after the string blocks are added, as each of them counts as a resource.
    if (entries.size() > 0xFFFF) fail(where, "more than 65535 resources in one script");
    return resfmt::encode_blob(entries);
}

}  // namespace vtl::rc
