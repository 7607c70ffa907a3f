// The NUL device: a path whose last part is NUL, with or without an
// extension, in a directory that exists ("NUL", "C:\DOCS\NUL.TXT"), opens the
// device instead of a file. It reads nothing and swallows every write; it
// takes no disk space, has no sharing rules and leaves no file behind.
#include <fcntl.h>
#include <unistd.h>

#include <cctype>

#include "dos/handles.h"
#include "dos/nul_device.h"
#include "platform/dos.h"

namespace vtl::platform::dos {
namespace {

bool names_nul_device(std::string_view part) {
    std::string_view base = part.substr(0, part.find('.'));
    if (base.size() != 3) return false;
    const char* nul = "NUL";
    for (size_t i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(base[i])) != nul[i]) return false;
    return true;
}

unsigned open_device(const Drive* drive, unsigned access, int& handle) {
    int fd = open("/dev/null", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return ERROR_TOO_MANY_OPEN_FILES;
    auto f = std::make_shared<OpenHostFile>();
    f->fd = fd;
    f->device = true;
    f->drive = drive;
    f->access = access;
    f->owner = current_task();
    return add_handle(std::move(f), handle);
}

}  // namespace

bool open_if_nul_device(std::string_view path, Names names, unsigned access, int& handle, unsigned* taken,
                        unsigned& err) {
    DosPath parsed;
    if (parse_path(path, parsed) || parsed.parts.empty() || !names_nul_device(parsed.parts.back())) return false;
    parsed.parts.pop_back();
    Located dir;
    err = locate(parsed, names, dir);
    if (!err && !(dir.exists && dir.is_dir)) err = ERROR_PATH_NOT_FOUND;
    if (!err) err = open_device(dir.drive, access, handle);
    if (!err && taken) *taken = 1;
    return true;
}

}  // namespace vtl::platform::dos
