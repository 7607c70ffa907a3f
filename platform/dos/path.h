// DOS paths: parsing them for a task (drive, current directory, "." and
// "..") and finding what they name on the host, one listed directory at a
// time, so that a path can never leave its drive's host directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dos/directory_listing.h"
#include "dos/task_state.h"

namespace vtl::platform::dos {

// The longest current directory DOS keeps, without drive ("\\A\\B");
// directories are made and entered only within it.
constexpr size_t kMaxDirectory = 64;
// The longest path of any kind ("C:\\..."), as the long-name services have it.
constexpr size_t kMaxPath = MAX_PATH - 1;

// An absolute path as written: drive letter (upper case) and parts, with
// "." and ".." resolved; parts keep the case they were given in.
struct DosPath {
    char drive = 'C';
    std::vector<std::string> parts;
};

// Errors: ERROR_INVALID_DRIVE for a drive that is not mapped,
// ERROR_PATH_NOT_FOUND for ".." above the root, an empty path or one
// longer than kMaxPath.
unsigned parse_path_for(const TaskDos& task, std::string_view path, DosPath& out);
unsigned parse_path(std::string_view path, DosPath& out);

// Which names a path's parts are: short names (and, on a Windows 95
// machine, long names as well) for the DOS services; long names first for
// the long-name services.
enum class Names { Short, Long };

struct Located {
    const Drive* drive = nullptr;
    std::vector<std::string> short_parts;  // of the existing parts, upper case
    std::vector<std::string> long_parts;
    std::string host;         // the host path; empty when the last part is missing
    std::string parent_host;  // its directory ("" for a root)
    std::shared_ptr<const Listing> parent_listing;  // of parent_host, confirmed on the way
    std::string leaf;         // the last part as given (empty for a root)
    bool exists = false;
    bool is_dir = false;
};

// Finds the item. Success with exists false when only the last part is
// missing. Errors: ERROR_PATH_NOT_FOUND (a directory on the way is
// missing, or a part is not a valid name), ERROR_NOT_READY (the drive's
// host directory is missing; a critical error).
unsigned locate(const DosPath& parsed, Names names, Located& out);
unsigned locate(std::string_view path, Names names, Located& out);

// "C:\\A\\B" from a drive and parts.
std::string dos_path_string(char drive, const std::vector<std::string>& parts);
// The name of a new entry as the host gets it: a short name in upper case;
// a long name as given. False when the name cannot be made.
bool host_name_for_new(std::string_view name, Names names, std::string& host_name);
// The host path a missing last part would be made at.
unsigned host_path_for_new(const Located& where, Names names, std::string& host);

bool is_windows95();

}  // namespace vtl::platform::dos
