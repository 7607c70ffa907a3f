// Where a directory's record (alias_table.h) is kept: in the directory's
// extended attribute user.dos.directory, or, when the attribute cannot take
// it (a record larger than the file system lets an attribute be, or a file
// system without extended attributes), in the drive's store of records in
// the machine's state folder (the layout is in docs/dos-names.md). A record
// that can be kept nowhere is reported once on standard error.
#pragma once

#include <string>

#include "dos/drives.h"

namespace vtl::platform::dos {

// False when the directory has no record. dir_fd, when not -1, is an open
// descriptor of the directory itself (not reached through a link as its
// last step), through which its attribute is read and written.
bool read_directory_record(const Drive& drive, const std::string& host_dir, std::string& bytes, int dir_fd = -1);
void write_directory_record(const Drive& drive, const std::string& host_dir, const std::string& bytes,
                            int dir_fd = -1);
// A directory renamed through DOS takes its stored record along; one
// removed through DOS drops it.
void move_stored_records(const std::string& from, const std::string& to);
void drop_stored_records(const std::string& host_dir);

// The store file of a drive in a state folder.
std::string record_store_path(const std::string& state_directory, char drive_letter);

}  // namespace vtl::platform::dos
