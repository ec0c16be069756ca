#pragma once

#include "platform/engine/Clock.h"

#include <functional>

namespace platform {

// Seconds since the epoch on some clock. Stand-ins that stamp or wait on time take one of
// these, so tests move time by hand instead of sleeping.
using SecondsClock = std::function<double()>;

// The seconds of this clock's UTC time. In the game it is the engine's clock, so headless runs
// stamp by their frames and windowed play by the device; the clock must outlive the stand-in.
SecondsClock SecondsOn(const Clock& clock);

} // namespace platform
