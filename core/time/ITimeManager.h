#pragma once

#include "platform/engine/Clock.h"

namespace LGF {

// What the advert manager needs of the game clock. Date-times are local wall-clock time
// points (calendar fields read as UTC are the local ones).
class ITimeManager {
public:
    using DateTime = platform::Clock::TimePoint;

    virtual ~ITimeManager() = default;
    // Device local now plus the network-time offset: the now the player cannot move forward.
    virtual DateTime NowAntiTamper() const = 0;
    // Device local now, untouched.
    virtual DateTime NowSystem() const = 0;
};

} // namespace LGF
