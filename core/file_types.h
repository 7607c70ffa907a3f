// File types: the application's filter and the types the user configured,
// the extension a typed name gets at OK, the prompt for a type and the
// pick list of common types.
#pragma once

#include <string>
#include <vector>

#include "core/vtllib.h"

namespace vtl::core {

// At attach: the application's filter is kept as its own types (4054) and,
// while the user configured none, as the configured types (1237); with
// the configured types in use (1242) the dialog gets a filter made of
// them. At detach, after the application's filter is back, that filter
// goes.
void apply_file_types(LPDLGCONTEXT c);
void release_file_types(LPDLGCONTEXT c);

// Whether a text holds "*" or "?"; the extension of a file name, "" when
// it has none.
bool has_wildcard(const std::string& text);
std::string extension_of(const std::string& name);

// The extensions the prompt offers, in lower case and each once: those of
// every pattern of every filter entry that have no wildcard and are not
// empty, then the default extension unless it is listed or a pattern.
std::vector<std::string> prompt_extensions(LPCSTR filter, LPCSTR defaultExtension);

// What to do with a typed name that names no existing file, directory or
// drive and whose extension no program is associated with.
struct ExtensionPlan {
    enum Step { Keep, Ask, Append } step = Keep;
    std::string extension;  // Append: the extension, without its "."
};
// Keep for names with wildcards, starting with "." or ending in ".", "\"
// or ":", and for names whose extension one of the filter's entries
// lists; Ask for a name with another extension when prompting is on;
// otherwise Append the extension of the entry at filterIndex when that is
// a single pattern whose extension has no wildcard, else the first three
// characters of the default extension, else Keep.
ExtensionPlan plan_extension(const std::string& name, LPCSTR filter, int filterIndex, LPCSTR defaultExtension,
                             bool prompt);

// Gives a typed name its extension in the dialog (asking the user when
// the plan says so); true when one was appended.
bool give_typed_extension(LPDLGCONTEXT c, std::string& name);

// Dialog 6005: the user chooses a type for request->name; the chosen flag.
WORD prompt_for_type(PROMPTTYPEREQUEST* request);
// Dialog 2059: a new string list of the common types picked, or 0 when
// cancelled.
HANDLE ask_for_types(HWND owner);

}  // namespace vtl::core
