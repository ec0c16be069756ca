/*
 * Every input goes through Normalise first, and the two output methods then blend linearly between
 * the output ends, starting from opposite sides.
 */
#include "core/procgen/RangeNormaliser.h"

#include <algorithm>

namespace LGF::ProcGen {

RangeNormaliser::RangeNormaliser(float inputLower, float inputUpper, float outputLower, float outputUpper)
    : m_inputLower(inputLower)
    , m_inputUpper(inputUpper)
    , m_outputLower(outputLower)
    , m_outputUpper(outputUpper)
{
}

float RangeNormaliser::Normalise(float input) const
{
    // Capping here keeps the quotient at 1 or below, and the max below keeps it from going
    // negative, given lower < upper.
    const float x = std::min(input, m_inputUpper);
    return std::max(x - m_inputLower, 0.0f) / (m_inputUpper - m_inputLower);
}

float RangeNormaliser::GetOutput(float input) const
{
    return m_outputLower + (m_outputUpper - m_outputLower) * Normalise(input);
}

float RangeNormaliser::GetOutputReversed(float input) const
{
    return m_outputUpper + (m_outputLower - m_outputUpper) * Normalise(input);
}

float RangeNormaliser::GetOutputFromNormalised(float normalised) const
{
    return m_outputLower + (m_outputUpper - m_outputLower) * normalised;
}

} // namespace LGF::ProcGen
