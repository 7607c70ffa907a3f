/*
 * Converts between the host's times and the packed date and time words of DOS, and into 64-bit
 * file times. to_dos_datetime clamps what DOS cannot express, while from_dos_datetime checks
 * nothing, so words from a program need valid_dos_datetime first.
 */
#include "dos/dos_time.h"

#include <cstdint>

namespace vtl::platform::dos {

namespace {

DosDateTime convert(std::time_t t) {
    std::tm tm{};
    if (!localtime_r(&t, &tm) || tm.tm_year < 80) return DosDateTime{(0 << 9) | (1 << 5) | 1, 0};
    if (tm.tm_year > 207) return DosDateTime{(127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29};
    DosDateTime d;
    // 15 March 1995 packs as 15 << 9 | 3 << 5 | 15, which is 7791.
    d.date = static_cast<WORD>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    d.time = static_cast<WORD>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    return d;
}

}  // namespace

DosDateTime to_dos_datetime(std::time_t t) {
    // Files of one tree often share their times (an unpacked archive), so
    // the last conversion is kept; the local time of a moment stays what
    // it was, since the machine never changes its time zone.
    thread_local bool have_last = false;
    // Kept per thread, so no lock is needed; have_last is there because 0 is itself a valid time.
    thread_local std::time_t last_time = 0;
    thread_local DosDateTime last{};
    if (!have_last || t != last_time) {
        last = convert(t);
        last_time = t;
        have_last = true;
    }
    return last;
}

bool valid_dos_datetime(WORD date, WORD time) {
    // The month's four bits can hold 0 and 13 to 15, so the range test must come before days[month
    // - 1] is read.
    int month = (date >> 5) & 15, day = date & 31;
    int hour = time >> 11, minute = (time >> 5) & 63, half_seconds = time & 31;
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || half_seconds > 29) return false;
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = 1980 + (date >> 9);
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] && !(month == 2 && day == 29 && !leap);
}

std::time_t from_dos_datetime(WORD date, WORD time) {
    std::tm tm{};
    tm.tm_year = 80 + (date >> 9);
    tm.tm_mon = ((date >> 5) & 15) - 1;
    tm.tm_mday = date & 31;
    tm.tm_hour = time >> 11;
    tm.tm_min = (time >> 5) & 63;
    tm.tm_sec = (time & 31) * 2;
    // Leaves it to mktime to find out whether summer time applied at that moment.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

LFN_FILETIME to_file_time(const struct timespec& t) {
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
    // Counts steps of 100 nanoseconds from 1601; moments before that become 0.
    std::int64_t v = (static_cast<std::int64_t>(t.tv_sec) + kSecondsFrom1601To1970) * 10000000LL + t.tv_nsec / 100;
    if (v < 0) v = 0;
    return LFN_FILETIME{static_cast<DWORD>(v & 0xFFFFFFFF), static_cast<DWORD>(static_cast<std::uint64_t>(v) >> 32)};
}

}  // namespace vtl::platform::dos
