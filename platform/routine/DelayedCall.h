#pragma once

#include "platform/routine/OwnerId.h"

#include <functional>

namespace platform::detail {

// One delayed or periodic call, as the scheduler keeps it.
struct DelayedCall {
    std::function<void()> call;
    OwnerId owner = 0;
    double due = 0.0;     // on the clock the call reads (scaled, unscaled or physics time)
    double period = 0.0;
    bool periodic = false;
    bool unscaled = false;
    bool cancelled = false;
    bool finished = false;

    bool IsPending() const { return !cancelled && !finished; }
};

} // namespace platform::detail
