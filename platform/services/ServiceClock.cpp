/*
 * Wraps a clock as a function that reads it anew at each call.
 */
#include "platform/services/ServiceClock.h"

#include <chrono>

namespace platform {

SecondsClock SecondsOn(const Clock& clock)
{
    return [&clock] { return std::chrono::duration<double>(clock.UtcNow().time_since_epoch()).count(); };
}

} // namespace platform
