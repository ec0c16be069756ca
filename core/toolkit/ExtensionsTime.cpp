/*
 * Turns clock readings into 64-bit millisecond counts and back, and writes readings as English
 * text. Both directions measure ticks from EPOCH_START, so they must keep using the same origin to
 * stay inverse. The text methods take their names from the tables below, not from a locale.
 */
#include "core/toolkit/ExtensionsTime.h"

#include <fmt/format.h>

namespace LGF {
namespace {

// Indexed directly by DayOfWeek(), so Sunday must stay at 0.
constexpr const char* DAY_SHORT[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* DAY_LONG[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
// Months count from 1, so readers index with Month() - 1.
constexpr const char* MONTH_SHORT[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* MONTH_LONG[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

std::string LongDate(const platform::DateTime& t)
{
    return fmt::format("{}, {} {}, {:04}", DAY_LONG[t.DayOfWeek()], MONTH_LONG[t.Month() - 1], t.Day(), t.Year());
}

std::string ShortTime(const platform::DateTime& t)
{
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = t.Hour() % 12 == 0 ? 12 : t.Hour() % 12;
    return fmt::format("{}:{:02} {}", hour12, t.Minute(), t.Hour() < 12 ? "AM" : "PM");
}

} // namespace

std::int64_t ExtensionsTime::ToJsMillis(const platform::DateTime& time)
{
    // Integer division drops ticks below a millisecond, so a round trip loses that remainder.
    return (time.Ticks() - EPOCH_START.Ticks()) / platform::TimeSpan::TicksPerMillisecond;
}

platform::DateTime ExtensionsTime::JsMillisecondsToDateTime(std::int64_t millis)
{
    return platform::DateTime(EPOCH_START.Ticks() + millis * platform::TimeSpan::TicksPerMillisecond,
                              platform::DateTimeKind::Unspecified);
}

std::int64_t ExtensionsTime::ToJsMillis(platform::TimeSpan time)
{
    return time.ticks / platform::TimeSpan::TicksPerMillisecond;
}

std::string ExtensionsTime::ToStringEnglish(const platform::DateTime& time)
{
    // GMT is literal text, true only when the caller passes a UTC reading.
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", DAY_SHORT[time.DayOfWeek()], time.Day(),
                       MONTH_SHORT[time.Month() - 1], time.Year(), time.Hour(), time.Minute(), time.Second());
}

std::string ExtensionsTime::ToStringFullWithLocal(const platform::DateTime& date)
{
    const platform::DateTime local = date.ToLocalTime();
    return LongDate(date) + " " + ShortTime(date) + " (Local Time: " + LongDate(local) + " " + ShortTime(local) + " )";
}

} // namespace LGF
