#pragma once

#include "platform/time/TimeSpan.h"

#include <compare>
#include <cstdint>

namespace platform {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar reading: 100-nanosecond ticks since 0001-01-01 00:00 plus what the reading
// is relative to. The kind is a label only; arithmetic and comparisons use the ticks.
class DateTime {
public:
    static constexpr std::int64_t TicksUntil1970 = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : m_ticks(ticks), m_kind(kind) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    // The device's wall clock as it reads locally, and the universal time.
    static DateTime Now();
    static DateTime UtcNow();

    constexpr std::int64_t Ticks() const { return m_ticks; }
    constexpr DateTimeKind Kind() const { return m_kind; }

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfWeek() const; // 0 = Sunday
    int Hour() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerMillisecond) % 1000); }

    // A local reading stays as it is; universal and unspecified readings are taken as
    // universal and converted with the device's time zone.
    DateTime ToLocalTime() const;

    constexpr DateTime operator+(TimeSpan span) const { return DateTime(m_ticks + span.ticks, m_kind); }
    constexpr TimeSpan operator-(const DateTime& o) const { return TimeSpan(m_ticks - o.m_ticks); }
    constexpr bool operator==(const DateTime& o) const { return m_ticks == o.m_ticks; }
    constexpr auto operator<=>(const DateTime& o) const { return m_ticks <=> o.m_ticks; }

private:
    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

} // namespace platform
