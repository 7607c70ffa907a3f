// DOS dates and times, the free-space geometry and the errno meanings.
#include <gtest/gtest.h>

#include "dos/disk_space.h"
#include "dos/dos_time.h"
#include "platform/dosrt.h"

namespace vtl::platform::dos {
namespace {

// Checks conversions between host values and their DOS forms: packed dates and times, cluster
// counts and error numbers. Expected dates are built from the bit fields by hand, so the packing
// itself is tested and not just the round trip.
TEST(DosValues, DateAndTimeKeepTwoSecondStepsInLocalTime) {
    std::tm tm{};
    tm.tm_year = 99;
    tm.tm_mon = 10;
    tm.tm_mday = 1;
    tm.tm_hour = 13;
    tm.tm_min = 45;
    tm.tm_sec = 31;
    // A negative value lets mktime work out whether daylight saving time applies on that day.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    DosDateTime d = to_dos_datetime(t);
    // The year counts from 1980, so 1999 gives 19. The month counts from 1, while tm_mon counts
    // from 0, so 10 becomes 11.
    EXPECT_EQ(d.date, (19 << 9) | (11 << 5) | 1);
    // Seconds are stored halved: 31 becomes 15, which reads back as 30, one second before t.
    EXPECT_EQ(d.time, (13 << 11) | (45 << 5) | 15);
    EXPECT_EQ(from_dos_datetime(d.date, d.time), t - 1);
    EXPECT_EQ(to_dos_datetime(0).date, (0 << 9) | (1 << 5) | 1);  // before 1980
    EXPECT_TRUE(valid_dos_datetime(d.date, d.time));
    EXPECT_FALSE(valid_dos_datetime((20 << 9) | (2 << 5) | 30, 0));     // 30 February 2000
    EXPECT_FALSE(valid_dos_datetime((19 << 9) | (13 << 5) | 1, 0));     // month 13
    EXPECT_FALSE(valid_dos_datetime(d.date, (12 << 11) | (60 << 5)));  // minute 60
}

TEST(DosValues, FreeSpaceIsCappedAtTwoGigabytesAsDosReportsIt) {
    diskfree_t small = dos_geometry(10 * 1024 * 1024, 4 * 1024 * 1024);
    EXPECT_EQ(DWORD(small.avail_clusters) * small.sectors_per_cluster * small.bytes_per_sector, 4u * 1024 * 1024);
    EXPECT_LE(small.total_clusters, 65535);
    diskfree_t large = dos_geometry(500ull << 30, 100ull << 30);
    // 65535 clusters of 64 sectors of 512 bytes make 2147450880 bytes, just under 2 GB, whatever
    // the real size is.
    EXPECT_EQ(large.sectors_per_cluster, 64);
    EXPECT_EQ(large.avail_clusters, 65535);
    EXPECT_EQ(large.bytes_per_sector, 512);
}

TEST(DosValues, ErrnoTakesTheMeaningOfTheDosError) {
    // Several DOS errors share one errno value: a missing file and a missing path both give
    // DOS_ENOENT, so the errno cannot be turned back into the DOS error.
    const std::pair<unsigned, int> cases[] = {
        {ERROR_FILE_NOT_FOUND, DOS_ENOENT},    {ERROR_PATH_NOT_FOUND, DOS_ENOENT}, {ERROR_TOO_MANY_OPEN_FILES, DOS_EMFILE},
        {ERROR_ACCESS_DENIED, DOS_EACCES},     {ERROR_SHARING_VIOLATION, DOS_EACCES}, {ERROR_NOT_SAME_DEVICE, DOS_EXDEV},
        {ERROR_FILE_EXISTS, DOS_EEXIST},       {ERROR_INVALID_HANDLE, DOS_EBADF},  {ERROR_HANDLE_DISK_FULL, DOS_ENOSPC},
    };
    for (auto [dos, c] : cases) EXPECT_EQ(dos_errno_of(dos), c) << dos;
    EXPECT_EQ(DOS_EDEADLOCK, 36);
}

}  // namespace
}  // namespace vtl::platform::dos
