// The desktop confines its own writes: the programs of the drives are
// native code that runs with the desktop's rights, and the drives' opener
// keeps only the machine's file functions inside the drives. Where the
// kernel offers Landlock, the process may afterwards create, remove,
// rename, truncate or write files only beneath the folders it is given;
// reading is left as it is.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vtl::desktop {

enum class Confinement { Confined, Unavailable, Failed };

// Confines this thread and every thread it starts afterwards, so it must
// run before any other thread starts. Folders that do not exist are left
// out. why tells the user what happened when the result is not Confined.
Confinement confine_writes(const std::vector<std::filesystem::path>& writable, std::string& why);

}  // namespace vtl::desktop
