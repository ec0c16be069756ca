/*
 * Holds a duration as one signed 64-bit tick count and derives the components by division and
 * remainder. Arithmetic and comparison work on that count alone, so spans built from different
 * parts are equal when their totals match.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace platform {

// A signed duration in 100-nanosecond ticks. Components truncate toward zero, so every
// component of a negative span is negative (or zero).
struct TimeSpan {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    std::int64_t ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks_) : ticks(ticks_) {}
    // Parts may exceed their usual range and simply add up: 90 minutes reads back as Hours 1 and
    // Minutes 30. The 64-bit constants keep the products from being computed in int.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute
                + seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

    static constexpr TimeSpan FromSeconds(double seconds)
    {
        // The cast drops any fraction of a tick, toward zero.
        return TimeSpan(static_cast<std::int64_t>(seconds * TicksPerSecond));
    }
    static constexpr TimeSpan FromMilliseconds(std::int64_t ms) { return TimeSpan(ms * TicksPerMillisecond); }

    // Days does not wrap, unlike the smaller components. For -90 minutes, Days is 0, Hours is -1
    // and Minutes is -30.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks + o.ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks - o.ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

} // namespace platform
