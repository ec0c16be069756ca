/*
 * Converts between tick counts and calendar fields by way of whole days from 1970, using the
 * chrono calendar. The clock is read as universal time, and Now passes that reading through
 * ToLocalTime, where the C library applies the device's time zone. The local fields are then
 * packed back into ticks.
 */
#include "platform/time/DateTime.h"

#include <chrono>
#include <ctime>

namespace platform {
namespace {

using namespace std::chrono;

std::int64_t DaysSince1970(int year, int month, int day)
{
    const year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                             std::chrono::day(static_cast<unsigned>(day))};
    return sys_days(ymd).time_since_epoch().count();
}

year_month_day CivilDate(std::int64_t ticks)
{
    // The 1970 offset is 719162 days, so tick 0 becomes day -719162, which is 0001-01-01.
    std::int64_t days = ticks / TimeSpan::TicksPerDay - DateTime::TicksUntil1970 / TimeSpan::TicksPerDay;
    return year_month_day(sys_days(std::chrono::days(days)));
}

std::int64_t TicksFromBrokenDown(const std::tm& tm, std::int64_t subSecondTicks)
{
    // tm_year counts from 1900 and tm_mon from 0. The fields are packed as they read, so a local
    // time keeps its zone offset inside the ticks.
    std::int64_t days = DaysSince1970(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    std::int64_t seconds = days * 86400 + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    return DateTime::TicksUntil1970 + seconds * TimeSpan::TicksPerSecond + subSecondTicks;
}

std::int64_t UnixTicksNow()
{
    auto since = system_clock::now().time_since_epoch();
    return duration_cast<nanoseconds>(since).count() / 100;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : m_ticks(TicksUntil1970 + DaysSince1970(year, month, day) * TimeSpan::TicksPerDay
              + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute
              + second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond),
      m_kind(kind)
{
}

DateTime DateTime::UtcNow() { return DateTime(TicksUntil1970 + UnixTicksNow(), DateTimeKind::Utc); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::ToLocalTime() const
{
    if (m_kind == DateTimeKind::Local) return *this;
    std::int64_t unixTicks = m_ticks - TicksUntil1970;
    // Rounding down keeps the sub-second part from going negative before 1970: -1 tick gives
    // second -1 and 9999999 ticks, where plain division would give second 0 and -1 tick.
    std::int64_t seconds = FloorDiv(unixTicks, TimeSpan::TicksPerSecond);
    std::int64_t subSecond = unixTicks - seconds * TimeSpan::TicksPerSecond;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // When the conversion fails, the ticks stay unchanged and only the label becomes Local.
    if (localtime_r(&t, &local) == nullptr) return DateTime(m_ticks, DateTimeKind::Local);
    return DateTime(TicksFromBrokenDown(local, subSecond), DateTimeKind::Local);
}

int DateTime::Year() const { return static_cast<int>(CivilDate(m_ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(m_ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(m_ticks).day())); }

int DateTime::DayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<int>((m_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

} // namespace platform
