// The machine configuration file (docs/machine-config.md): read as an INI
// file by the profile functions' reader, then checked line by line, so that
// a mistake is reported with the line it is on.
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "kernel/ansi_text.h"
#include "kernel/ini_file.h"
#include "platform/host.h"

namespace vtl::host {
namespace {

using platform::IniFile;
namespace text = platform::text;

// Editors on the host may begin a UTF-8 file with a byte-order mark; it is
// no part of the first line.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Option words compare by ASCII case: the file is host text.
std::string lower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Walks the entries in file order and writes what it accepts straight into the config it was
// given. Two fields carry state from entry to entry: section_ decides how a later key is read, and
// line_ is put into error messages. The first failed check ends the read, so the config may then
// be half filled.
class ConfigReader {
public:
    // For conf/vtl.ini base_ becomes "conf/", with its slash so that a name can be appended
    // directly, and the state directory becomes "conf". A bare vtl.ini leaves base_ empty and the
    // state directory ".".
    ConfigReader(std::string path, MachineConfig& config, std::string& error)
        : path_(std::move(path)), c_(config), error_(error) {
        size_t slash = path_.find_last_of('/');
        base_ = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
        // What the machine keeps of its own lives beside its file unless the
        // file names another folder.
        c_.state_directory = base_.empty() ? "." : base_.substr(0, base_.size() - 1);
    }

    bool read(const std::string& file_text) {
        for (const IniFile::Entry& e : IniFile::parse(file_text).entries()) {
            line_ = e.line;
            if (!entry(e)) return false;
        }
        return true;
    }

private:
    // Returns false so that a check can report and leave in one statement. The message takes the
    // form path:line: text, with the line of the entry now being read.
    bool fail(const std::string& what) {
        error_ = path_ + ":" + std::to_string(line_) + ": " + what;
        return false;
    }

    // A header changes section_ for the keys after it; a key goes to the handler of the current
    // section. Lines starting with # are passed over here, whatever kind the parser gave them.
    bool entry(const IniFile::Entry& e) {
        using Kind = IniFile::Entry::Kind;
        if (e.kind == Kind::Blank || e.kind == Kind::Comment || e.text[0] == '#') return true;
        if (e.kind == Kind::Section) {
            if (!e.closed) return fail("a section name must end with ]");
            section_ = lower(e.name);
            if (section_ != "machine" && section_ != "drives" && section_ != "environment")
                return fail("unknown section [" + section_ + "]");
            return true;
        }
        if (e.kind != Kind::Key) return fail("expected key = value");
        if (section_ == "machine") return machine_key(e.name, e.value);
        if (section_ == "drives") return drive(e.name, e.value);
        if (section_ == "environment") {
            // Names keep the case they were written in, and a name given again replaces its
            // earlier value.
            c_.environment[e.name] = e.value;
            return true;
        }
        // Reached when a key stands before the first header, while section_ is still empty; an
        // unknown header has already ended the read.
        return fail("unknown section [" + section_ + "]");
    }

    // Relative names are taken from the configuration file's folder, not from the working
    // directory: with base_ "conf/", "disk" becomes "conf/disk". Callers reject an empty name
    // first, since it would yield the folder itself.
    std::string host_path(const std::string& p) const { return p[0] == '/' ? p : base_ + p; }

    bool machine_key(const std::string& key, const std::string& value) {
        std::string k = lower(key), v = lower(value);
        if (k == "screen") {
            int w = 0, h = 0;
            // The value was lowered, so 640X480 matches too. Both limits are inclusive, from
            // 320x200 to 4096x4096.
            if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 320 || h < 200 || w > 4096 || h > 4096)
                return fail("screen must be WIDTHxHEIGHT, for example 640x480");
            c_.screen_width = w;
            c_.screen_height = h;
        } else if (k == "windows") {
            if (v == "3.1" || v == "3.10") c_.version = WindowsVersion::Win31;
            else if (v == "95") c_.version = WindowsVersion::Win95;
            else if (v == "nt") c_.version = WindowsVersion::WinNT;
            else return fail("windows must be 3.1, 95 or NT");
        } else if (k == "clock") {
            if (v == "virtual") c_.virtual_clock = true;
            else if (v == "real") c_.virtual_clock = false;
            else return fail("clock must be virtual or real");
        } else if (k == "colors") {
            if (v == "2") c_.colors = 2;
            else if (v == "16") c_.colors = 16;
            else if (v == "256") c_.colors = 256;
            else return fail("colors must be 2, 16 or 256");
        } else if (k == "ctl3d") {
            if (v == "yes" || v == "1" || v == "true") c_.ctl3d = true;
            else if (v == "no" || v == "0" || v == "false") c_.ctl3d = false;
            else return fail("ctl3d must be yes or no");
        } else if (k == "date") {
            return date(v);
        } else if (k == "state") {
            if (value.empty()) return fail("state needs a host directory");
            // Uses value and not its lowered copy v, because host paths may depend on case.
            c_.state_directory = host_path(value);
        } else {
            return fail("unknown key " + key + " in [machine]");
        }
        return true;
    }

    bool date(const std::string& v) {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
        int n = std::sscanf(v.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &se);
        // Three fields are a date alone and six a date with its time; four or five mean a time
        // that was cut short, which is refused.
        if ((n != 3 && n != 6) || y < 1980 || y > 2099 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 ||
            mi > 59 || se > 59)
            return fail("date must be YYYY-MM-DD or YYYY-MM-DD HH:MM:SS between 1980 and 2099");
        // The date is the machine's local time, which is the host's.
        std::tm tm{};
        // The tm structure counts years from 1900 and months from 0, so 1995-08-24 is stored as
        // 95, 7 and 24. A tm_isdst of -1 leaves it to mktime to find out whether summer time
        // applies on that day.
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = se;
        tm.tm_isdst = -1;
        c_.start_time = static_cast<long long>(std::mktime(&tm));
        return true;
    }

    bool drive(const std::string& key, const std::string& value) {
        // A key of another length becomes 0, which fails the range check below together with
        // digits and signs.
        char letter = key.size() == 1 ? text::upper(key)[0] : 0;
        if (letter < 'A' || letter > 'Z') return fail("a drive is named by one letter");
        DriveConfig d;
        d.letter = letter;
        std::vector<std::string> parts;
        // Splits at commas and trims each piece: "disk, cdrom" gives "disk" and "cdrom". The loop
        // adds a piece before it tests for the end, so parts[0] exists even for an empty value. A
        // trailing comma leaves an empty option, which drive_option refuses.
        for (size_t at = 0;;) {
            size_t comma = value.find(',', at);
            parts.push_back(text::trim(value.substr(at, comma == std::string::npos ? std::string::npos : comma - at)));
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        if (parts[0].empty()) return fail("drive " + key + " needs a host directory");
        d.host_path = host_path(parts[0]);
        for (size_t i = 1; i < parts.size(); ++i)
            if (!drive_option(lower(parts[i]), d)) return false;
        // The letters were raised to upper case, so c and C count as the same drive.
        for (auto& o : c_.drives)
            if (o.letter == d.letter) return fail(std::string("drive ") + d.letter + ": is given twice");
        c_.drives.push_back(d);
        return true;
    }

    bool drive_option(const std::string& opt, DriveConfig& d) {
        if (opt == "fixed") d.type = DriveType::Fixed;
        else if (opt == "removable") d.type = DriveType::Removable;
        else if (opt == "remote") d.type = DriveType::Remote;
        else if (opt == "cdrom") d.type = DriveType::CdRom;
        else if (opt.rfind("free=", 0) == 0) {
            char* end = nullptr;
            long long n = std::strtoll(opt.c_str() + 5, &end, 10);
            // The digits start at offset 5, after "free=". A character left at end means trailing
            // text, as in free=10k. A bare "free=" would parse as 0 with nothing left over, hence
            // the test of the length.
            if (!end || *end || n < 0 || opt.size() == 5) return fail("free= takes a number of bytes");
            d.free_bytes = n;
        } else if (opt == "flush=no" || opt == "flush=yes") {
            d.flush = opt == "flush=yes";
        } else {
            return fail("a drive option is fixed, removable, remote, cdrom, free=BYTES or flush=no");
        }
        return true;
    }

    std::string path_;
    std::string base_;
    MachineConfig& c_;
    std::string& error_;
    std::string section_;
    int line_ = 0;
};

}  // namespace

// Reads into a config of its own and copies it out at the end, so a caller's config is unchanged
// when false is returned and error says why.
bool load_machine_config(const std::string& path, MachineConfig& config, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the machine configuration " + path;
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    std::string file_text = content.str();
    // substr stops at the end of the text, so a file shorter than the mark compares unequal and is
    // left alone.
    if (std::string_view(file_text).substr(0, kUtf8Bom.size()) == kUtf8Bom) file_text.erase(0, kUtf8Bom.size());
    MachineConfig c;
    if (!ConfigReader(path, c, error).read(file_text)) return false;
    config = c;
    return true;
}

}  // namespace vtl::host
