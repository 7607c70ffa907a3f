// The machine vtldb works on, and the test whether a file can be a
// database index at all.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/host.h"
#include "support/database.h"
#include "support/detail/library.h"
#include "support/fileio.h"
#include "support/settings.h"
#include "vtldb.h"

namespace fs = std::filesystem;

namespace vtl::vtldb {

namespace {

// The DOS name of a host file name that is a valid short name, else empty.
std::string dos_name(const std::string& name) {
    // The split is at the first dot, so a second dot ends up in the extension and is refused
    // there: "A.B.C" gives the base "A" and the extension "B.C". A name without a dot is all base.
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot), ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos) return "";
    for (char c : name)
        if (static_cast<unsigned char>(c) <= ' ' || std::string("\"*+,/:;<=>?[\\]|").find(c) != std::string::npos)
            return "";
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

}  // namespace

// Failures found here are left in error_ with booted_ still false, so the destructor then only
// removes the scratch directory. The process id in its name keeps two running tools apart, but not
// two Machines of one process, which must follow each other.
Machine::Machine(const Pair& pair, bool in_place)
    : scratch_(fs::temp_directory_path() / ("vtldb-" + std::to_string(getpid()))) {
    std::error_code ec;
    fs::create_directories(scratch_ / "WINDOWS" / "SYSTEM", ec);
    host::MachineConfig config;
    config.ctl3d = false;
    // The scratch drive holds copies only; the user's own files (in place)
    // are flushed as the system flushes them.
    config.drives.push_back({'C', scratch_.string(), host::DriveType::Fixed, -1, false});
    if (in_place) {
        std::string index = dos_name(pair.index.filename().string()), data = dos_name(pair.data.filename().string());
        if (index.empty() || data.empty()) {
            error_ = "the file names must be DOS names (eight characters, a dot and three) to be changed in place";
            return;
        }
        // A bare file name has an empty parent path; made absolute first, it yields the working
        // directory.
        fs::path index_dir = fs::absolute(pair.index).parent_path(), data_dir = fs::absolute(pair.data).parent_path();
        config.drives.push_back({'D', index_dir.string(), host::DriveType::Fixed});
        index_ = "D:\\" + index;
        // Directories are compared as places on the disk and not by spelling, so two ways of
        // writing one directory share drive D:. If the comparison fails, the data file gets drive
        // E:.
        if (fs::equivalent(index_dir, data_dir, ec)) {
            data_ = "D:\\" + data;
        } else {
            config.drives.push_back({'E', data_dir.string(), host::DriveType::Fixed});
            data_ = "E:\\" + data;
        }
    } else {
        fs::copy_file(pair.index, scratch_ / "VTLDB.IDX", ec);
        // A missing data file is no error. The test of ec comes first because a second copy that
        // succeeds would clear the first one's failure.
        if (!ec && fs::exists(pair.data)) fs::copy_file(pair.data, scratch_ / "VTLDB.DB", ec);
        if (ec) {
            error_ = "the files cannot be copied: " + ec.message();
            return;
        }
        index_ = "C:\\VTLDB.IDX";
        data_ = "C:\\VTLDB.DB";
    }
    std::string why;
    if (!host::boot(config, &why)) {
        error_ = "the machine does not start: " + why;
        return;
    }
    booted_ = true;
    // compact can build two Machines in one process, so the library's file, database and settings
    // layers are reset after each boot.
    support::library_start(0);
    support::detail::reset_file_layer();
    support::detail::reset_databases();
    support::detail::reset_settings();
    FILE_ENABLELFN(0);
}

// The library stops before the host it runs on, and the scratch directory goes last, when drive C:
// is no longer in use.
Machine::~Machine() {
    if (booted_) {
        support::library_stop();
        host::shutdown();
    }
    std::error_code ec;
    fs::remove_all(scratch_, ec);
}

std::string not_an_index(const fs::path& index) {
    std::ifstream in(index, std::ios::binary);
    if (!in) return "the file cannot be read";
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 2) return "not a database index: it is too short to hold a record count";
    size_t count = bytes[0] | bytes[1] << 8;
    // Only whole records are looked at: with a count of 10 and 700 bytes, 698 / 136 gives 5.
    size_t present = std::min(count, (bytes.size() - 2) / 136);
    if (count && !present && bytes.size() > 2)
        return "not a database index: its count says " + std::to_string(count) +
               " records, but the file ends inside the first";
    size_t sound = 0;
    for (size_t i = 0; i < present; ++i) {
        const unsigned char* r = &bytes[2 + 136 * i];
        // The top byte is widened to unsigned before the shift, as an int would overflow from 0x80
        // up. Four bytes of 0xFF give -1, the lowest position accepted below.
        auto position = static_cast<std::int32_t>(r[0] | r[1] << 8 | r[2] << 16 | static_cast<std::uint32_t>(r[3]) << 24);
        auto size = static_cast<std::int32_t>(r[4] | r[5] << 8 | r[6] << 16 | static_cast<std::uint32_t>(r[7]) << 24);
        // A name is printable characters ended within its field; the first
        // byte alone may have been cleared by a repair.
        const unsigned char* name = r + 8;
        const unsigned char* end = std::find(name + 1, name + 128, 0);
        bool printable = end != name + 128 && std::all_of(name + 1, end, [](unsigned char c) { return c >= 0x20; }) &&
                         (name[0] == 0 || name[0] >= 0x20);
        if (position >= -1 && size >= 0 && printable) ++sound;
    }
    // Half sound is enough, so that a damaged index still passes: 3 of 5 pass, 2 of 5 do not.
    if (present && sound * 2 < present)
        return "not a database index: " + std::to_string(present - sound) + " of its " + std::to_string(present) +
               " records are not a position, a size and a name";
    return "";
}

}  // namespace vtl::vtldb
