#include "platform/engine/Clock.h"

#include <ctime>

namespace platform {

Clock::TimePoint SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

Clock::TimePoint SystemClock::LocalNow() const
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is the offset of local time from UTC for this instant, daylight saving included.
    return now + std::chrono::seconds{local.tm_gmtoff};
}

std::int64_t LocalWallClockMillis(Clock::TimePoint localNow)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(localNow.time_since_epoch()).count();
}

} // namespace platform
