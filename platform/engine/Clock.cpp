/*
 * Supplies UTC and local time, either live from the system clock or from a stored time that moves
 * only through Advance. Local time is UTC plus an offset, which the live clock looks up on each
 * call and the frame clock takes once, at construction.
 */
#include "platform/engine/Clock.h"

#include <ctime>

namespace platform {

Clock::TimePoint SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

namespace {

// tm_gmtoff is the offset of local time from UTC for this instant, daylight saving included.
std::chrono::seconds LocalOffsetAt(Clock::TimePoint utc)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::chrono::seconds{local.tm_gmtoff};
}

} // namespace

Clock::TimePoint SystemClock::LocalNow() const
{
    const auto now = std::chrono::system_clock::now();
    return now + LocalOffsetAt(now);
}

// m_localOffset is computed from m_utc, so m_utc must stay declared before it.
FrameClock::FrameClock()
    : m_utc(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())), m_localOffset(LocalOffsetAt(m_utc))
{
}

void FrameClock::Advance(float seconds)
{
    m_utc += std::chrono::round<TimePoint::duration>(std::chrono::duration<double>(seconds));
}

std::int64_t LocalWallClockMillis(Clock::TimePoint localNow)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(localNow.time_since_epoch()).count();
}

} // namespace platform
