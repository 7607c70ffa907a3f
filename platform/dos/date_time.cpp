// The machine's date and time as DOS and the runtime give them: the
// configured start time moved on by the machine's clock, in the host's
// local time zone.
#include <ctime>

#include "kernel/task.h"
#include "platform/dos.h"
#include "platform/dosrt.h"

namespace {

bool local_parts(long long t, std::tm& out) {
    std::time_t tt = static_cast<std::time_t>(t);
    return localtime_r(&tt, &out) != nullptr;
}

}  // namespace

void _dos_getdate(dosdate_t* date) {
    if (!date) return;
    std::tm tm{};
    if (!local_parts(vtl::platform::machine_time(), tm)) return;
    date->day = static_cast<unsigned char>(tm.tm_mday);
    date->month = static_cast<unsigned char>(tm.tm_mon + 1);
    date->year = static_cast<unsigned short>(tm.tm_year + 1900);
    date->dayofweek = static_cast<unsigned char>(tm.tm_wday);
}

void _dos_gettime(dostime_t* time) {
    if (!time) return;
    std::tm tm{};
    if (!local_parts(vtl::platform::machine_time(), tm)) return;
    time->hour = static_cast<unsigned char>(tm.tm_hour);
    time->minute = static_cast<unsigned char>(tm.tm_min);
    time->second = static_cast<unsigned char>(tm.tm_sec);
    time->hsecond = static_cast<unsigned char>((vtl::platform::clock_now() % 1000) / 10);
}

long dos_time(long* out) {
    long t = static_cast<long>(vtl::platform::machine_time());
    if (out) *out = t;
    return t;
}

dos_tm* dos_localtime(const long* t) {
    static thread_local dos_tm result;  // one per task: each task runs on its own thread
    if (!t) return nullptr;
    std::tm tm{};
    if (!local_parts(*t, tm)) return nullptr;
    result = dos_tm{tm.tm_sec, tm.tm_min, tm.tm_hour, tm.tm_mday, tm.tm_mon, tm.tm_year, tm.tm_wday, tm.tm_yday, tm.tm_isdst};
    return &result;
}
