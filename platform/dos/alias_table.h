// The short names of a directory's host entries.
//
// A host name that is a valid short name in some case shows as its upper
// case ("readme.txt" is README.TXT). Every other name (too long, blanks,
// characters DOS cannot hold), and a name whose upper case another entry
// already has, gets an alias of the Windows 95 kind: the alias basis, "~"
// and the lowest number free in the directory ("LONGFI~1.TXT"). Names
// keep what they had before (from this machine's earlier listings or the
// directory's stored record), so adding or removing other files never
// moves an alias; among new names, one that is exactly its own upper
// case wins its short name, then host (byte) order decides.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vtl::platform::dos {

struct NamedEntry {
    std::string host;  // the host name (UTF-8)
    std::string oem;   // the same in OEM; '_' where a character has none
    bool exact = true;  // oem carries every character of host
};

// The short name the entry has by itself, or empty when it needs an alias.
std::string natural_short_name(const NamedEntry& e);

using ShortNameMap = std::map<std::string, std::string>;  // host name -> short name

// Short names for entries (sorted by host name), unique among them.
// previous[i], when not empty, is the short name entries[i] had before.
// naturals, when given, receives natural_short_name of each entry.
std::vector<std::string> assign_short_names(const std::vector<NamedEntry>& entries,
                                            const std::vector<std::string>& previous,
                                            std::vector<std::string>* naturals = nullptr);

// What the host keeps for a directory (its extended attribute
// user.dos.directory): the aliases of its entries, and whether none of its
// entries had DOS attributes when it was last read at modification time
// mtime (a directory whose entries change gets a new modification time).
struct DirectoryRecord {
    ShortNameMap aliases;
    bool plain = false;
    long long mtime_sec = 0;
    long mtime_nsec = 0;
};
std::string encode_directory_record(const DirectoryRecord& record);
DirectoryRecord decode_directory_record(const std::string& bytes);

// The same layout piece by piece, for a listing that has its aliases in
// host name order already: the header (record.aliases is not looked at),
// then each alias appended in host name order.
std::string encode_record_header(const DirectoryRecord& record);
DirectoryRecord decode_record_header(const std::string& bytes);  // aliases left empty
void append_record_alias(std::string& out, std::string_view host, std::string_view short_name);
// The aliases of a record as (host name, short name) views into bytes, in
// host name order, a later alias of a host name replacing an earlier one
// (as decode_directory_record has them).
std::vector<std::pair<std::string_view, std::string_view>> record_aliases(const std::string& bytes);

}  // namespace vtl::platform::dos
