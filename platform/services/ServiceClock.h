#pragma once

#include <functional>

namespace platform {

// Seconds on some clock. Stand-ins that wait on time take one of these so tests can move
// time by hand instead of sleeping.
using SecondsClock = std::function<double()>;

// Monotonic seconds since an arbitrary start.
SecondsClock SteadySecondsClock();
// Wall-clock seconds since the Unix epoch (fire times, throttle ends, log stamps).
SecondsClock WallSecondsClock();

} // namespace platform
