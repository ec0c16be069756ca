/*
 * Turns time into a stepped, eased progress and then maps that progress to a straight or circular
 * offset.
 */
#include "core/effects/PeriodicMovementWave.h"

#include "core/toolkit/ExtensionsFloat.h"

#include <cmath>

namespace LGF {

float PeriodicMovementWave::GetFinalProg(float time, float periodOffset) const
{
    // Avoids dividing by zero; a polar wave then rests at (offset.x, 0).
    if (m_period == 0.0f) return 0.0f;
    return AnimationUtils::GetSteppedProgress(time / m_period + m_periodOffset + periodOffset, m_steps, m_stepTransition,
                                              m_ease, m_optionsFlags, m_easeOvershoot);
}

platform::Vector2 PeriodicMovementWave::GetOffset(float time, float periodOffset) const
{
    const float prog = GetFinalProg(time, periodOffset);
    if (m_coordinates == CoordinateSystem::CARTESIAN) return m_offset * prog;
    // With offset (2, 90), progress 1 is a quarter turn at radius 2, so about (0, 2).
    const float radians = prog * m_offset.y * ExtensionsFloat::DEG_TO_RAD;
    return platform::Vector2{std::cos(radians), std::sin(radians)} * m_offset.x;
}

float PeriodicMovementWave::GetPolarRot(float time, float periodOffset) const
{
    if (m_coordinates != CoordinateSystem::POLAR) return 0.0f;
    return GetFinalProg(time, periodOffset) * m_offset.y;
}

} // namespace LGF
