#pragma once

#include "platform/time/DateTime.h"

namespace LGF {

// What the advert manager needs of the game clock. Both readings are local date-times.
class ITimeManager {
public:
    using DateTime = platform::DateTime;

    virtual ~ITimeManager() = default;
    // Device local now plus the network-time offset: the now the player cannot move forward.
    virtual DateTime NowAntiTamper() const = 0;
    // Device local now, untouched.
    virtual DateTime NowSystem() const = 0;
};

} // namespace LGF
