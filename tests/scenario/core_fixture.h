// Scenario tests of the core library VTLLIB: a machine with the system's
// libraries installed in C:\VTL, a launcher-like task that loads VTLLIB
// and calls its start-up and shutdown, and readers of the database files
// the core writes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/machine_fixture.h"
#include "harness/user_actions.h"
#include "support_task_agent.h"

namespace vtl::test {

inline constexpr char kDataDir[] = "C:\\VTLDATA";
// Noon of 1 June 1998: before the core's age warning is due.
inline constexpr long long kBefore1999 = 896702400;

// One entry of a stored settings record.
struct StoredSetting {
    unsigned id;
    unsigned type;
    std::vector<std::uint8_t> data;
    unsigned word() const { return data.size() >= 2 ? data[0] | (data[1] << 8) : 0xFFFFFFFF; }
    std::uint32_t dword() const;
};
struct StoredRecord {
    unsigned header = 0;
    std::vector<StoredSetting> entries;
    // The entry of a key id and type, or null.
    const StoredSetting* find(unsigned id, unsigned type) const;
    // The items of a string-list entry (type 5), empty when there is none.
    std::vector<std::string> items(unsigned id) const;
};

// A settings record in the stored form, built entry by entry.
class RecordBuilder {
public:
    RecordBuilder& flag(unsigned id, unsigned value);
    RecordBuilder& dword(unsigned id, std::uint32_t value);
    RecordBuilder& number(unsigned id, unsigned value);
    RecordBuilder& text(unsigned id, const std::string& value);
    RecordBuilder& list(unsigned id, const std::vector<std::string>& items);
    std::vector<std::uint8_t> bytes() const;

private:
    void entry(unsigned id, unsigned type, const std::vector<std::uint8_t>& data);
    unsigned count_ = 0;
    std::vector<std::uint8_t> entries_;
};

class CoreTest : public MachineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots (on a date before the age warning unless adjust sets one) and
    // starts the launcher task with VTLLIB loaded.
    void boot_core(const std::function<void(host::MachineConfig&)>& adjust = nullptr);
    // Shuts the machine down as it is (the core not told) and boots again.
    void reboot(const std::function<void(host::MachineConfig&)>& adjust = nullptr);

    // VTL_INIT(launcher window, directory, full) in the launcher task. It
    // may wait in a dialog; init_result() is set once it returned.
    void post_init(const std::string& directory = kDataDir, WORD full = 1);
    std::optional<BOOL> init_result() const { return init_result_; }
    // post_init, expecting it to return without a dialog.
    BOOL init(const std::string& directory = kDataDir, WORD full = 1);
    BOOL uninit();

    // The warning dialog showing now (by its caption), or 0; the id of the
    // dialog recognised by its check box and buttons, or 0.
    HWND warning() const;
    int warning_id() const;
    void press(int control_id);

    // The host path of a DOS path of drive C:.
    std::string host(const std::string& dos_path) const;
    void write_host_file(const std::string& dos_path, const std::string& content);
    // The record names of the database in a directory, and one record.
    std::vector<std::string> record_names(const std::string& dos_dir = kDataDir) const;
    std::optional<StoredRecord> read_record(const std::string& name, const std::string& dos_dir = kDataDir) const;
    // A record's stored bytes, empty when there is none.
    std::vector<std::uint8_t> record_bytes(const std::string& name, const std::string& dos_dir = kDataDir) const;

    // Writes a record (and creates others empty) through VTLLIBS in the
    // launcher task, as any user of the database would.
    void write_records(const std::map<std::string, std::vector<std::uint8_t>>& records,
                       const std::string& dos_dir = kDataDir);

    // An export of VTLLIB (or another loaded module) by name.
    template <typename F>
    F core(const char* name) const { return module_export<F>("VTLLIB", name); }

    std::unique_ptr<TaskAgent> launcher_;

private:
    void start_launcher();
    std::optional<BOOL> init_result_;
};

}  // namespace vtl::test
