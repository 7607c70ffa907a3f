#include "scenario/core_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/vtllib.h"
#include "harness/test_windows.h"
#include "platform/dosrt.h"
#include "support/database.h"
#include "support/fileio.h"

namespace fs = std::filesystem;

namespace vtl::test {

namespace {

// A file that can't be opened gives an empty string, which read_index turns into no entries and
// read_record into no record.
std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each char goes through uint8_t because a signed char of 0x80 or more would spread its sign over
// the higher bytes. The top byte is widened to 32 bits before the shift, to keep it out of an
// int's sign bit. The caller must make sure that four bytes exist at this offset.
std::uint32_t le32(const std::string& b, size_t at) {
    return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8) |
           (static_cast<std::uint8_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24);
}
unsigned le16(const std::string& b, size_t at) {
    return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8);
}

// The index entries: 16-bit count, then per record a 32-bit position, a
// 32-bit size and a 128-byte name.
struct IndexEntry {
    // Signed, because read_record takes a negative position to mean that there is no data to read.
    std::int32_t position;
    std::uint32_t size;
    std::string name;
};
std::vector<IndexEntry> read_index(const fs::path& index) {
    std::string b = read_bytes(index);
    std::vector<IndexEntry> out;
    if (b.size() < 2) return out;
    unsigned count = le16(b, 0);
    // A record takes 4 + 4 + 128 = 136 bytes, so record 0 starts at 2 and record 1 at 138. The
    // size test ends the loop at the last whole record when the count promises more than the file
    // holds.
    for (unsigned i = 0; i < count && 2 + (i + 1) * 136 <= b.size(); ++i) {
        size_t at = 2 + i * 136;
        // Building the name from c_str() cuts it at the first null, which drops the padding of the
        // 128-byte field.
        IndexEntry e{static_cast<std::int32_t>(le32(b, at)), le32(b, at + 4), std::string(b.c_str() + at + 8)};
        out.push_back(e);
    }
    return out;
}

// Stores the low byte first, and bits above the sixteenth are lost: 0x1234 becomes 34 12.
void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

}  // namespace

// Writes the 8-byte entry header, then the data. The size counts the data only, so a flag has size
// 2 and takes 10 bytes in all. read_record relies on this order.
void RecordBuilder::entry(unsigned id, unsigned type, const std::vector<std::uint8_t>& data) {
    put32(entries_, static_cast<std::uint32_t>(data.size()));
    put16(entries_, id);
    put16(entries_, type);
    entries_.insert(entries_.end(), data.begin(), data.end());
    ++count_;
}

RecordBuilder& RecordBuilder::flag(unsigned id, unsigned value) {
    std::vector<std::uint8_t> d;
    put16(d, value);
    entry(id, 0, d);
    return *this;
}

RecordBuilder& RecordBuilder::dword(unsigned id, std::uint32_t value) {
    std::vector<std::uint8_t> d;
    put32(d, value);
    entry(id, 3, d);
    return *this;
}

RecordBuilder& RecordBuilder::number(unsigned id, unsigned value) {
    std::vector<std::uint8_t> d;
    put16(d, value);
    entry(id, 2, d);
    return *this;
}

RecordBuilder& RecordBuilder::text(unsigned id, const std::string& value) {
    std::vector<std::uint8_t> d;
    put16(d, static_cast<unsigned>(value.size()));
    d.insert(d.end(), value.begin(), value.end());
    entry(id, 4, d);
    return *this;
}

// Type 5 data is a 16-bit item count, then for each item a 16-bit length and its characters
// without a terminator. The items "Editor" and "Letters" take 2 + (2 + 6) + (2 + 7) = 19 bytes.
RecordBuilder& RecordBuilder::list(unsigned id, const std::vector<std::string>& items) {
    std::vector<std::uint8_t> d;
    put16(d, static_cast<unsigned>(items.size()));
    for (const auto& item : items) {
        put16(d, static_cast<unsigned>(item.size()));
        d.insert(d.end(), item.begin(), item.end());
    }
    entry(id, 5, d);
    return *this;
}

std::vector<std::uint8_t> RecordBuilder::bytes() const {
    std::vector<std::uint8_t> b;
    // The top bit marks a record of typed entries and the low 15 bits carry the count, so two
    // entries give 0x8002. The count must stay below 0x8000 to keep clear of the mark.
    put16(b, 0x8000 | count_);
    b.insert(b.end(), entries_.begin(), entries_.end());
    return b;
}

// Data shorter than four bytes gives 0xFFFFFFFF, which can't be told from a stored value of the
// same bits.
std::uint32_t StoredSetting::dword() const {
    std::string b(data.begin(), data.end());
    return b.size() >= 4 ? le32(b, 0) : 0xFFFFFFFF;
}

// The type is part of the key, since one id may be stored under two types, as 9002 is. The pointer
// leads into entries, so it is good only while the record lives unchanged.
const StoredSetting* StoredRecord::find(unsigned id, unsigned type) const {
    for (const auto& e : entries)
        if (e.id == id && e.type == type) return &e;
    return nullptr;
}

std::vector<std::string> StoredRecord::items(unsigned id) const {
    std::vector<std::string> out;
    const StoredSetting* s = find(id, 5);
    if (!s || s->data.size() < 2) return out;
    size_t at = 2;
    for (unsigned i = 0; i < s->word() && at + 2 <= s->data.size(); ++i) {
        unsigned length = s->data[at] | (s->data[at + 1] << 8);
        out.emplace_back(reinterpret_cast<const char*>(s->data.data()) + at + 2, length);
        at += 2 + length;
    }
    return out;
}

void CoreTest::SetUp() {
    MachineTest::SetUp();
    install_vantrel(c_drive());
}

void CoreTest::TearDown() {
    // The launcher task belongs to the running machine, so it goes before the base class takes the
    // machine down.
    launcher_.reset();
    MachineTest::TearDown();
}

void CoreTest::boot_core(const std::function<void(host::MachineConfig&)>& adjust) {
    boot([&](host::MachineConfig& c) {
        // Set before adjust runs, so that a test can put its own date in place of this one.
        c.start_time = kBefore1999;
        if (adjust) adjust(c);
    });
    start_launcher();
}

void CoreTest::reboot(const std::function<void(host::MachineConfig&)>& adjust) {
    launcher_.reset();
    shut_down();
    boot_core(adjust);
}

void CoreTest::start_launcher() {
    launcher_ = std::make_unique<TaskAgent>("C:\\VTL\\VTL.EXE");
    HINSTANCE lib = 0;
    // Loading happens inside the launcher task, the same task that later calls the start-up and
    // shutdown.
    launcher_->run([&] { lib = LoadLibrary("C:\\VTL\\VTLLIB.DLL"); });
    // A LoadLibrary result of 32 or less is an error code in 16-bit Windows, not a handle.
    ASSERT_GT(lib, 32) << "VTLLIB.DLL loads with its imports";
}

void CoreTest::post_init(const std::string& directory, WORD full) {
    init_result_.reset();
    auto vtl_init = core<decltype(&VTL_INIT)>("VTL_INIT");
    ASSERT_TRUE(vtl_init);
    HWND owner = launcher_->window();
    launcher_->post([this, vtl_init, owner, directory, full] {
        // The launcher makes the data directory current before it starts
        // the core.
        _chdir(directory.c_str());
        init_result_ = vtl_init(owner, directory.c_str(), full);
    });
}

BOOL CoreTest::init(const std::string& directory, WORD full) {
    post_init(directory, full);
    // An empty result here means that the call is still held up in a dialog, so the message names
    // which one.
    EXPECT_TRUE(init_result_.has_value()) << "VTL_INIT waits in a dialog: " << (warning_id());
    return init_result_.value_or(FALSE);
}

BOOL CoreTest::uninit() {
    BOOL result = FALSE;
    auto vtl_uninit = core<decltype(&VTL_UNINIT)>("VTL_UNINIT");
    launcher_->run([&] { result = vtl_uninit(); });
    return result;
}

HWND CoreTest::warning() const {
    for (const char* caption : {"Vantrel Warning", "Vantrel Over The Hill Warning"})
        if (HWND w = find_top_window("#32770", caption); w && IsWindowVisible(w)) return w;
    return 0;
}

// Returns 0 when no warning shows and -1 for one that isn't recognised. The check box ids are
// tried first because dialogs with a check box may have Yes and No as well; only a dialog without
// any of them can be 6008. Control 8016 occurs in two dialogs, told apart by the Yes button: with
// it 6011, without it 6010.
int CoreTest::warning_id() const {
    HWND w = warning();
    if (!w) return 0;
    if (GetDlgItem(w, 8011)) return 6007;
    if (GetDlgItem(w, 8014)) return 6009;
    if (GetDlgItem(w, 8015)) return 6012;
    if (GetDlgItem(w, 8016)) return GetDlgItem(w, IDYES) ? 6011 : 6010;
    if (GetDlgItem(w, IDYES) && GetDlgItem(w, IDNO)) return 6008;
    return -1;
}

void CoreTest::press(int control_id) {
    HWND w = warning();
    ASSERT_TRUE(w);
    HWND button = GetDlgItem(w, control_id);
    ASSERT_TRUE(button) << "control " << control_id;
    click(button);
}

std::string CoreTest::host(const std::string& dos_path) const {
    // Drops the three characters of the drive root without looking at the letter, so the path must
    // be a full one on drive C:. "C:\VTL\VTLLIB.DLL" becomes VTL/VTLLIB.DLL below the host
    // directory of the drive.
    std::string rel = dos_path.substr(3);
    for (char& ch : rel)
        if (ch == '\\') ch = '/';
    return (c_drive() / rel).string();
}

void CoreTest::write_host_file(const std::string& dos_path, const std::string& content) {
    fs::path p = host(dos_path);
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

std::vector<std::string> CoreTest::record_names(const std::string& dos_dir) const {
    std::vector<std::string> names;
    for (const auto& e : read_index(fs::path(host(dos_dir)) / "VTLDB.IDX"))
        if (!e.name.empty()) names.push_back(e.name);
    return names;
}

std::vector<std::uint8_t> CoreTest::record_bytes(const std::string& name, const std::string& dos_dir) const {
    fs::path dir = host(dos_dir);
    std::string data = read_bytes(dir / "VTLDB.DB");
    for (const auto& e : read_index(dir / "VTLDB.IDX"))
        if (e.name == name && e.position >= 0 && e.position + e.size <= data.size())
            return std::vector<std::uint8_t>(data.begin() + e.position, data.begin() + e.position + e.size);
    return {};
}

std::optional<StoredRecord> CoreTest::read_record(const std::string& name, const std::string& dos_dir) const {
    fs::path dir = host(dos_dir);
    std::string data = read_bytes(dir / "VTLDB.DB");
    for (const auto& e : read_index(dir / "VTLDB.IDX")) {
        // An entry whose block doesn't lie inside the data file is passed over, and the search
        // goes on to later entries of the same name.
        if (e.name != name || e.position < 0 || e.position + e.size > data.size()) continue;
        std::string block = data.substr(static_cast<size_t>(e.position), e.size);
        StoredRecord r;
        r.header = le16(block, 0);
        size_t at = 2;
        // The mask takes off the typed mark to leave the count. The loop also ends when no full
        // 8-byte entry header is left, so a test that cares should compare the number of entries
        // with the header.
        for (unsigned i = 0; i < (r.header & 0x7FFF) && at + 8 <= block.size(); ++i) {
            std::uint32_t d = le32(block, at);
            StoredSetting s{le16(block, at + 4), le16(block, at + 6), {}};
            at += 8;
            // An entry whose data runs past the block makes the whole record unreadable, rather
            // than giving back a shortened setting.
            if (at + d > block.size()) return std::nullopt;
            s.data.assign(block.begin() + static_cast<long>(at), block.begin() + static_cast<long>(at + d));
            at += d;
            r.entries.push_back(std::move(s));
        }
        return r;
    }
    return std::nullopt;
}

}  // namespace vtl::test

namespace vtl::test {

void CoreTest::write_records(const std::map<std::string, std::vector<std::uint8_t>>& records,
                             const std::string& dos_dir) {
    auto create = module_export<decltype(&DB_CREATE)>("VTLLIBS", "DB_CREATE");
    auto alloc = module_export<decltype(&DB_ALLOC)>("VTLLIBS", "DB_ALLOC");
    auto get_file = module_export<decltype(&DB_GETDBFILE)>("VTLLIBS", "DB_GETDBFILE");
    auto release_file = module_export<decltype(&DB_RELEASEDBFILE)>("VTLLIBS", "DB_RELEASEDBFILE");
    auto commit = module_export<decltype(&DB_COMMIT)>("VTLLIBS", "DB_COMMIT");
    auto destroy = module_export<decltype(&DB_DESTROY)>("VTLLIBS", "DB_DESTROY");
    auto seek = module_export<decltype(&FILE_SEEK)>("VTLLIBS", "FILE_SEEK");
    auto write = module_export<decltype(&FILE_WRITE)>("VTLLIBS", "FILE_WRITE");
    ASSERT_TRUE(create && alloc && get_file && release_file && commit && destroy && seek && write);
    std::filesystem::create_directories(host(dos_dir));
    launcher_->run([&] {
        std::string index = dos_dir + "\\VTLDB.IDX", data = dos_dir + "\\VTLDB.DB";
        HANDLE db = create(index.c_str(), data.c_str(), 0, 0);
        ASSERT_TRUE(db);
        for (const auto& [name, bytes] : records) {
            LONG at = alloc(db, name.c_str(), static_cast<LONG>(bytes.size()));
            ASSERT_GE(at, 0) << name;
            HANDLE file = get_file(db);
            ASSERT_TRUE(file);
            seek(file, at, 0);
            write(file, bytes.data(), static_cast<UINT>(bytes.size()));
            release_file(db);
        }
        commit(db);
        destroy(db);
    });
}

}  // namespace vtl::test
