// The undo journal of power-cut tests: what a cut can lose is exactly what
// was written since a file's last commit, sector by sector, and the
// file's length with it.
#include <filesystem>
#include <set>
#include <string>

#include "dos_fixture.h"
#include "platform/power_cut.h"

namespace vtl::test {
namespace {

using DosPowerCut = DosTest;

TEST_F(DosPowerCut, ACutLosesOnlySectorsWrittenSinceTheLastCommit) {
    boot();
    const std::string committed(1024, 'a');
    const std::string journal = (host_path("") / "undo.bin").string();
    std::set<std::string> seen;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        ASSERT_TRUE(host::keep_undo_journal(journal));
        int h = -1;
        ASSERT_EQ(_dos_creat("C:\\CUT.DAT", 0, &h), 0u);
        unsigned n = 0;
        ASSERT_EQ(_dos_write(h, committed.data(), static_cast<unsigned>(committed.size()), &n), 0u);
        ASSERT_EQ(_dos_commit(h), 0u);
        // Sector 1 rewritten and a third sector added, not committed.
        unsigned long at = 0;
        _dos_seek(h, 512, 0, &at);
        const std::string later(1024, 'b');
        ASSERT_EQ(_dos_write(h, later.data(), static_cast<unsigned>(later.size()), &n), 0u);
        ASSERT_EQ(_dos_close(h), 0u);
        host::keep_undo_journal("");
        host::PowerCut cut = host::cut_power(journal, seed);
        EXPECT_EQ(cut.files, 1u);
        EXPECT_EQ(cut.sectors, 2u);
        std::string after = host_file("CUT.DAT");
        ASSERT_TRUE(after.size() == 1024 || after.size() == 1536) << after.size();
        EXPECT_EQ(after.substr(0, 512), committed.substr(0, 512)) << "a committed sector was lost";
        char second = after[512];
        EXPECT_TRUE(after.substr(512, 512) == std::string(512, second) && (second == 'a' || second == 'b'));
        if (after.size() == 1536) {
            EXPECT_TRUE(after.substr(1024) == std::string(512, 'b') || after.substr(1024) == std::string(512, '\0'));
        }
        seen.insert(std::to_string(after.size()) + second);
        EXPECT_FALSE(std::filesystem::exists(journal));
    }
    EXPECT_EQ(seen.size(), 4u) << "each sector and the length are kept or lost on their own";
}

}  // namespace
}  // namespace vtl::test
