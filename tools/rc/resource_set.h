// The resources a script defines, in the order it defines them, with the
// string tables gathered into blocks of 16 strings.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../../platform/kernel/resource_format.h"
#include "diagnostics.h"

namespace vtl::rc {

class ResourceSet {
public:
    // A second resource with the same type and name is an error.
    void add(const resfmt::Id& type, const resfmt::Id& name, std::vector<std::uint8_t> data, const Location& where);
    void add_string(std::uint16_t id, const std::string& text, const Location& where);
    // The blob: the resources, then the string blocks in order of their ids.
    std::vector<std::uint8_t> blob(const Location& where) const;

private:
    struct Defined {
        resfmt::OwnedEntry entry;
        Location where;
    };
    std::vector<Defined> resources_;
    std::map<std::uint16_t, std::string> strings_;
    std::map<std::uint16_t, Location> string_locations_;
};

// "DIALOG 100", "BITMAP TOOLBAR", "type 300 NAME", for messages.
std::string describe_resource(const resfmt::Id& type, const resfmt::Id& name);

}  // namespace vtl::rc
