// The name arithmetic of a rename, copy or move: where a typed Name puts
// the destination, and how its wildcards take the source's characters.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vtl::core {

// The longest path the file layer and the dialogs take.
inline constexpr std::size_t kMaxTransferPath = 260;

// One part of a name (base name or extension) from a pattern: each "?"
// takes the source's character at its position (nothing past the end of
// the source's part, the pattern then goes on), a "*" takes the rest of
// the source's part and ends the result, other characters stay.
std::string merge_wildcard_part(const std::string& source, const std::string& pattern);
// A file name from a pattern name ("*.TXT", "?x*"): base name and
// extension (what follows the last ".") merged separately; an empty
// extension leaves no trailing dot.
std::string merge_wildcard_name(const std::string& source, const std::string& pattern);

// The absolute form of a typed Name taken relative to the working
// directory ("X:\dir", no trailing "\" except for a root): "X:\..." as
// given, "\..." on the working drive, "X:rest" relative to that drive's
// current directory (current_of gives it as "X:\dir", or nothing when it
// cannot be read; the working drive's is the working directory), anything
// else relative to the working directory. "/" reads as "\", "." and ".."
// parts are resolved, empty parts dropped, a trailing "\" kept. Nothing
// when the drive's directory cannot be read.
std::optional<std::string> absolute_name(const std::string& working, const std::string& name,
                                         const std::function<std::optional<std::string>(char drive)>& current_of);

// Where a file goes: the absolute Name, with "*.*" added when it ends in
// "\" and "\*.*" when it names an existing directory (is_directory), then
// merged with the source's file name. Nothing when the result would pass
// kMaxTransferPath characters (also on the way, with "\*.*" added).
std::optional<std::string> destination_long_path(const std::string& absolute, const std::string& source_name,
                                                 const std::function<bool(const std::string&)>& is_directory);

// Whether a name part can be kept as a long name: not empty, and none of
// : * ? " < > | or a control character.
bool is_acceptable_long_name(const std::string& name);

// The text after the last "\" (or "/"), and what comes before it (the
// "\" of a root kept).
std::string name_part(const std::string& path);
std::string directory_part(const std::string& path);

// The directory an open dialog shows after a directory was renamed from
// old to renamed (DOS paths, same parent): each component of renamed,
// taking the current directory's at the same place when it equals it
// ignoring case, then the current directory's components beyond, joined
// by "\".
std::string directory_after_rename(const std::string& current, const std::string& renamed);

}  // namespace vtl::core
