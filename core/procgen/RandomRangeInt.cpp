#include "core/procgen/RandomRangeInt.h"

#include "platform/random/Random.h"

#include <algorithm>
#include <limits>

namespace LGF::ProcGen {

RandomRangeInt::RandomRangeInt(std::int32_t min, std::int32_t max)
    : m_min(min)
    , m_max(max)
{
}

std::int32_t RandomRangeInt::GetValue() const
{
    // The shared draw excludes its top, so ask for one past max; at the int limit the top
    // cannot be widened and max itself stays out of reach.
    const std::int32_t top = m_max == std::numeric_limits<std::int32_t>::max() ? m_max : m_max + 1;
    return platform::Random::Range(m_min, top);
}

std::int32_t RandomRangeInt::GetValue(float prog) const
{
    const float span = static_cast<float>(static_cast<std::int64_t>(m_max) - m_min);
    return m_min + static_cast<std::int32_t>(std::clamp(prog, 0.0f, 1.0f) * span);
}

} // namespace LGF::ProcGen
