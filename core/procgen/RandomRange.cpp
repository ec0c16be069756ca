/*
 * Draws floats from a stored range, evenly or bent towards one end by squaring a uniform value.
 */
#include "core/procgen/RandomRange.h"

#include "platform/random/Random.h"

#include <algorithm>

namespace LGF::ProcGen {

RandomRange::RandomRange(float min, float max)
    : m_min(min)
    , m_max(max)
{
}

float RandomRange::GetValue() const
{
    return platform::Random::Range(m_min, m_max);
}

float RandomRange::GetValueSkewedTowardsMin() const
{
    const float v = platform::Random::Value();
    // Squaring pulls fractions down: for 2..10, v = 0.5 gives 2 + 0.25 * 8 = 4.
    return m_min + v * v * (m_max - m_min);
}

float RandomRange::GetValueSkewedTowardsMax() const
{
    const float v = platform::Random::Value();
    return m_min + (1.0f - v * v) * (m_max - m_min);
}

float RandomRange::GetValue(float prog) const
{
    return m_min + (m_max - m_min) * std::clamp(prog, 0.0f, 1.0f);
}

} // namespace LGF::ProcGen
