// DOS dates and times (local time, two-second steps) and the 64-bit file
// times of the long-name services.
#pragma once

#include <ctime>

#include "platform/dos.h"

namespace vtl::platform::dos {

struct DosDateTime {
    WORD date = 0;  // (year - 1980) << 9 | month << 5 | day
    WORD time = 0;  // hour << 11 | minute << 5 | second / 2
};

// Times before 1980 give 1 January 1980, 0:00; after 2107 the last DOS time.
DosDateTime to_dos_datetime(std::time_t t);
// False for a date or time that does not exist (month 13, minute 60, ...).
bool valid_dos_datetime(WORD date, WORD time);
std::time_t from_dos_datetime(WORD date, WORD time);

LFN_FILETIME to_file_time(const struct timespec& t);

}  // namespace vtl::platform::dos
