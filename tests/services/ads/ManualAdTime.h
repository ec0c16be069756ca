#pragma once

#include "core/time/ITimeManager.h"

namespace adtest {

// A device clock the advert tests move by hand; the trusted now runs a day ahead, so a rule
// that reads it by mistake shows.
class ManualAdTime final : public LGF::ITimeManager {
public:
    DateTime NowSystem() const override { return now; }
    DateTime NowAntiTamper() const override { return now + platform::TimeSpan(1, 0, 0, 0); }
    void Advance(double seconds) { now = now + platform::TimeSpan::FromSeconds(seconds); }
    void AdvanceTicks(std::int64_t ticks) { now = now + platform::TimeSpan(ticks); }

    DateTime now{2025, 3, 1, 12, 0, 0};
};

} // namespace adtest
