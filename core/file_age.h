// The age of a file as File Properties shows it, and the calendar
// arithmetic behind its dates. A month counts four weeks and a year twelve
// such months.
#pragma once

namespace vtl::core {

struct FileAge {
    long years, months, weeks, days, hours, minutes, seconds;
};

// now and modified in seconds; a modification in the future is no age.
FileAge file_age(long long now, long long modified);

// Seconds since 1970 of a calendar date and time (as the file layer
// counts file times), and back.
long long seconds_of(int year, int month, int day, int hour, int minute, int second);
struct CalendarTime {
    int year, month, day, hour, minute, second, weekday, yearday;  // month 1-12, weekday 0 = Sunday
};
CalendarTime calendar_of(long long seconds);

}  // namespace vtl::core
