// The name services (delete, rename, attributes, directories), shared by
// the DOS services and the long-name services. Each returns a DOS error
// code and records nothing; the callers do.
#pragma once

#include <string>
#include <string_view>

#include "dos/path.h"

namespace vtl::platform::dos {

// allowed: the attributes (hidden, system) a file may have to be deleted;
// required: those it must have.
unsigned delete_file(std::string_view path, Names names, unsigned allowed, unsigned required);
unsigned rename_entry(std::string_view from, std::string_view to, Names names);
unsigned get_attributes(std::string_view path, Names names, unsigned& attrib);
unsigned set_attributes(std::string_view path, Names names, unsigned attrib);
unsigned make_directory(std::string_view path, Names names);
unsigned remove_directory(std::string_view path, Names names);
unsigned change_directory(std::string_view path, Names names);
// The current directory of a drive (0 = current, 1 = A:) without drive
// and leading backslash, in short or long names.
unsigned current_directory(unsigned drive, Names names, std::string& out);

}  // namespace vtl::platform::dos
