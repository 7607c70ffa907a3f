// What a text typed into the file-name edit says: a pattern, a drive, a
// directory or a file, the DOS rules for its names, and the default
// extension. Nothing here asks DOS; whether a name is an existing
// directory is the caller's question.
#pragma once

#include <string>
#include <vector>

namespace vtl::platform::commdlg {

// The text split at its last "\" or ":": the directory part keeps its
// separator ("c:", "sub\\", "c:\\docs\\"), the name part is what follows.
struct TypedName {
    std::string directory;
    std::string name;
};
TypedName split_typed_name(const std::string& text);

enum class TypedKind {
    Empty,
    Pattern,        // the name part holds a wildcard
    Directory,      // "x:", "sub\\", ".", "..": nothing can be a file
    MaybeFile,      // a file, unless it names an existing directory
};
TypedKind classify_typed_name(const std::string& text);

// A DOS name: one to eight characters, an optional extension of up to
// three after a single dot, none of the characters DOS refuses, and not
// a device. A final dot ("readme.") is allowed and means "no extension".
bool is_valid_dos_name(const std::string& name);
// A path of DOS names, with an optional drive ("x:") and "." and ".."
// among its directories.
bool is_valid_dos_path(const std::string& text);

// The name with lpstrDefExt's first three characters appended when it has
// no extension; a final dot is dropped instead.
std::string with_default_extension(const std::string& name, const char* default_extension);

// The names of a multiple selection typed or chosen ("a.txt b.txt").
std::vector<std::string> split_names(const std::string& text);

}  // namespace vtl::platform::commdlg
