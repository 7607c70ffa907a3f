/*
 * Limits the process's file writes by raw Landlock system calls. confine_writes asks the kernel
 * for its Landlock version, picks the rights that version knows, grants them beneath each existing
 * folder by a rule, and then puts the rule set on the calling thread. A right named in the rule
 * set is denied wherever no rule grants it, while rights left out of it, such as reading, stay as
 * they were.
 */
#include "confinement.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vtl::desktop {
namespace {

// The file-system rights of the Landlock interface by their bit; the
// system headers of older distributions lack the later ones.
constexpr std::uint64_t kWriteFile = 1ull << 1;
constexpr std::uint64_t kRemoveDir = 1ull << 4;
constexpr std::uint64_t kRemoveFile = 1ull << 5;
constexpr std::uint64_t kMakeChar = 1ull << 6;
constexpr std::uint64_t kMakeDir = 1ull << 7;
constexpr std::uint64_t kMakeReg = 1ull << 8;
constexpr std::uint64_t kMakeSock = 1ull << 9;
constexpr std::uint64_t kMakeFifo = 1ull << 10;
constexpr std::uint64_t kMakeBlock = 1ull << 11;
constexpr std::uint64_t kMakeSym = 1ull << 12;
constexpr std::uint64_t kRefer = 1ull << 13;     // from the second version
constexpr std::uint64_t kTruncate = 1ull << 14;  // from the third version

constexpr std::uint64_t kCreateRulesetVersion = 1u << 0;
constexpr int kRulePathBeneath = 1;

struct RulesetAttributes {
    std::uint64_t handled_access_fs;
};

// Packed as in the kernel's own structure: 8 + 4 = 12 bytes, without padding at the end.
struct PathBeneath {
    std::uint64_t allowed_access;
    std::int32_t parent_fd;
} __attribute__((packed));

// With no attributes, size 0 and the version flag, the call creates nothing and returns the
// version number, or -1 with errno set.
long landlock_abi() {
    return syscall(SYS_landlock_create_ruleset, nullptr, 0, kCreateRulesetVersion);
}

bool allow_beneath(int ruleset, const std::filesystem::path& folder, std::uint64_t rights) {
    int fd = open(folder.c_str(), O_PATH | O_CLOEXEC | O_DIRECTORY);
    if (fd < 0) return false;
    PathBeneath rule{rights, fd};
    bool ok = syscall(SYS_landlock_add_rule, ruleset, kRulePathBeneath, &rule, 0) == 0;
    // The descriptor only names the folder while the rule is added; the rule goes on holding
    // without it.
    close(fd);
    return ok;
}

}  // namespace

Confinement confine_writes(const std::vector<std::filesystem::path>& writable, std::string& why) {
    long abi = landlock_abi();
    // The first version has no kRefer, and under it moving files between folders is always
    // refused.
    if (abi < 2) {
        why = abi < 0 ? std::string("the kernel offers no Landlock (") + std::strerror(errno) + ")"
                      : "the kernel's Landlock is older than its second version";
        return Confinement::Unavailable;
    }
    std::uint64_t writes = kWriteFile | kRemoveDir | kRemoveFile | kMakeChar | kMakeDir | kMakeReg | kMakeSock |
                           kMakeFifo | kMakeBlock | kMakeSym | kRefer;
    // The kernel rejects a rule set with bits it does not know, so version 2 must not be given bit
    // 14. The rule for /dev masks with writes for the same reason.
    if (abi >= 3) writes |= kTruncate;
    RulesetAttributes attributes{writes};
    int ruleset = static_cast<int>(syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0));
    if (ruleset < 0) {
        why = std::string("Landlock refused the rules (") + std::strerror(errno) + ")";
        return Confinement::Failed;
    }
    std::error_code ec;
    for (const auto& folder : writable)
        if (std::filesystem::is_directory(folder, ec)) allow_beneath(ruleset, folder, writes);
    // Devices are written, never made or removed: the null device, the
    // terminal, the graphics devices a window may draw through.
    allow_beneath(ruleset, "/dev", kWriteFile | (writes & kTruncate));
    // The order matters: without privileges, the kernel restricts a thread only after it has given
    // up gaining new ones. Neither step can be undone.
    bool done = prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    if (!done) why = std::string("Landlock could not confine the desktop (") + std::strerror(errno) + ")";
    close(ruleset);
    return done ? Confinement::Confined : Confinement::Failed;
}

}  // namespace vtl::desktop
