/*
 * Clamps on the way in and on the way out: for 10..20, input 25 normalises to 1, and 0.5 maps to
 * 15.
 */
#include "core/procgen/RangeMapper.h"

#include <algorithm>

namespace LGF::ProcGen {

RangeMapper::RangeMapper(float lower, float upper)
    : m_lower(lower)
    , m_upper(upper)
{
}

float RangeMapper::GetNormalisedInput(float input) const
{
    const float x = std::min(input, m_upper);
    return std::max(x - m_lower, 0.0f) / (m_upper - m_lower);
}

float RangeMapper::GetMappedOutput(float input) const
{
    return m_lower + std::clamp(input, 0.0f, 1.0f) * (m_upper - m_lower);
}

} // namespace LGF::ProcGen
