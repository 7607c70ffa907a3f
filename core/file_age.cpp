// Age and calendar arithmetic of File Properties.
#include "core/file_age.h"

namespace vtl::core {
namespace {

// Days since 1 January 1970 of a civil date (proleptic Gregorian).
long long days_from_civil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

FileAge file_age(long long now, long long modified) {
    long long d = now > modified ? now - modified : 0;
    long long minutes = d / 60, hours = minutes / 60, days = hours / 24, weeks = days / 7, months = weeks / 4,
              years = months / 12;
    return FileAge{static_cast<long>(years),       static_cast<long>(months % 12),  static_cast<long>(weeks % 4),
                   static_cast<long>(days % 7),    static_cast<long>(hours % 24),   static_cast<long>(minutes % 60),
                   static_cast<long>(d % 60)};
}

long long seconds_of(int year, int month, int day, int hour, int minute, int second) {
    return days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400LL + hour * 3600LL +
           minute * 60LL + second;
}

CalendarTime calendar_of(long long seconds) {
    long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    long long rest = seconds - days * 86400;
    CalendarTime t{};
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1 January 1970 was a Thursday
    long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (t.month <= 2));
    t.yearday = static_cast<int>(days - days_from_civil(t.year, 1, 1));
    return t;
}

}  // namespace vtl::core
