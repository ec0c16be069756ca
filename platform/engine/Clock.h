#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

// Wall clocks the game reads for its rules. Injected so tests set the time instead of sleeping.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint UtcNow() const = 0;
    // The device's local wall-clock time, expressed as a time point whose calendar fields
    // (read as UTC) are the local ones.
    virtual TimePoint LocalNow() const = 0;
};

class SystemClock final : public Clock {
public:
    TimePoint UtcNow() const override;
    TimePoint LocalNow() const override;
};

// A clock tests move by hand.
class ManualClock final : public Clock {
public:
    explicit ManualClock(TimePoint utc = TimePoint{}, std::chrono::seconds localOffset = std::chrono::seconds{0})
        : m_utc(utc), m_localOffset(localOffset) {}
    TimePoint UtcNow() const override { return m_utc; }
    TimePoint LocalNow() const override { return m_utc + m_localOffset; }
    void Set(TimePoint utc) { m_utc = utc; }
    void Advance(std::chrono::milliseconds delta) { m_utc += delta; }
    void SetLocalOffset(std::chrono::seconds offset) { m_localOffset = offset; }

private:
    TimePoint m_utc;
    std::chrono::seconds m_localOffset;
};

// The clock of a headless engine: it starts at the device's time, on a whole second, and moves
// only by the frames' time. Whatever the game counts by the clock (seconds of a run, the timers
// of offers and prize machines) then comes at the same frame however fast the machine runs, so
// one input script always plays out the same.
class FrameClock final : public Clock {
public:
    // The device's time and local offset now.
    FrameClock();
    TimePoint UtcNow() const override { return m_utc; }
    TimePoint LocalNow() const override { return m_utc + m_localOffset; }
    void Advance(float seconds);

private:
    TimePoint m_utc;
    std::chrono::seconds m_localOffset;
};

// Milliseconds since 1970 of a local wall-clock time point, with no time-zone conversion.
std::int64_t LocalWallClockMillis(Clock::TimePoint localNow);

} // namespace platform
