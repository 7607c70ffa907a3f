// What the file system offers: the long-name services, and whether the
// aliases it makes for long names carry a numeric tail ("~1").
#include <cstring>
#include <string>

#include "longnames/module.h"

namespace {

// The probe's pair of names: a short one, and a long one that the system
// must give an alias. A digit goes behind both when a pair is taken.
constexpr char kProbeShort[] = "c:\\$$vtl$$";
constexpr char kProbeLong[] = "c:\\$vtl$$vtl$$";
constexpr int kProbePairs = 10;

std::string probe_name(const char* name, int pair) {
    return pair ? name + std::to_string(pair) : std::string(name);
}

// The alias the system gave a long name, or "" when it cannot be found.
std::string alias_of(const std::string& path) {
    LFN_FIND_DATA found{};
    WORD search = LFN_FINDFIRSTFILE(path.c_str(), &found, 0);
    if (!search) return {};
    LFN_FINDCLOSE(search);
    return found.short_name;
}

}  // namespace

namespace vtl::lfn {

SystemTraits& system_traits() {
    static SystemTraits traits;
    return traits;
}

bool query_long_name_support() {
    char name[128];
    WORD flags = 0, max_name = 0, max_path = 0;
    return LFN_GETVOLUMEINFORMATION(name, sizeof name, "C:\\", &flags, &max_name, &max_path) &&
           (flags & LFN_FS_LFN_APIS);
}

// Makes a file under a short name, renames it to a long one and looks at
// the alias the system gave it. The probe never touches a file it did not
// make: it creates only new files and renames only onto a free name.
bool test_numeric_tail() {
    if (!query_long_name_support()) return true;
    for (int pair = 0; pair < kProbePairs; ++pair) {
        std::string made = probe_name(kProbeShort, pair), renamed = probe_name(kProbeLong, pair);
        WORD file = LFN_CREATEFILE(made.c_str(), DOS_O_RDWR, _A_NORMAL);
        if (!file) {
            if (LFN_GETLASTERROR() == ERROR_FILE_EXISTS) continue;
            return true;
        }
        _dos_close(file);
        if (!LFN_RENAMEFILE(made.c_str(), renamed.c_str())) {
            LFN_DELETEFILE(made.c_str());
            continue;
        }
        std::string alias = alias_of(renamed);
        LFN_DELETEFILE(renamed.c_str());
        return alias.empty() || alias.find('~') != std::string::npos;
    }
    return true;
}

}  // namespace vtl::lfn
