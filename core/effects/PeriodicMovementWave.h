/*
 * Describes one wave as editable data plus the queries that evaluate it. The queries change
 * nothing, so the same time and period offset give the same result until a member is edited.
 * GetFinalProg() feeds both GetOffset() and GetPolarRot(), which keeps the two in phase.
 */
#pragma once

#include "core/toolkit/AnimationUtils.h"
#include "core/toolkit/EaseType.h"
#include "platform/math/Vector2.h"

#include <cstdint>

namespace LGF {

// One periodic wave of a PeriodicMovement (editor data; these defaults are a new wave's).
class PeriodicMovementWave {
public:
    enum class ApplyToType : std::int32_t { POSITION = 0, ROTATION = 1 };
    enum class CoordinateSystem : std::int32_t { CARTESIAN = 0, POLAR = 1 };

    ApplyToType ApplyTo() const { return m_applyTo; }
    platform::Vector2 Offset() const { return m_offset; }
    CoordinateSystem Coordinates() const { return m_coordinates; }

    float GetFinalProg(float time, float periodOffset) const;
    // Cartesian: progress x offset; polar: radius offset.x at progress x offset.y degrees.
    platform::Vector2 GetOffset(float time, float periodOffset) const;
    float GetOffsetMag() const { return m_offset.Magnitude(); }
    bool IsCircularMoving() const { return m_applyTo == ApplyToType::POSITION && m_coordinates == CoordinateSystem::POLAR; }
    bool IsLinearMoving() const { return m_applyTo == ApplyToType::POSITION && m_coordinates == CoordinateSystem::CARTESIAN; }
    // The result is in degrees, and 0 for a cartesian wave.
    float GetPolarRot(float time, float periodOffset) const;

    ApplyToType m_applyTo = ApplyToType::POSITION;
    int m_steps = 1;
    float m_stepTransition = 1.0f;
    EaseType m_ease = EaseType::easeInOutSine;
    // Uses the same unit as the time passed in.
    float m_period = 4.0f;
    // Adds to the caller's own offset: 0.25 here and 0.5 from the caller shift the wave by 0.75 of
    // a period.
    float m_periodOffset = 0.0f; // in periods
    platform::Vector2 m_offset{6.0f, 0.0f};
    float m_easeOvershoot = 1.0f;
    CoordinateSystem m_coordinates = CoordinateSystem::CARTESIAN;
    AnimationUtils::SteppedProgressOptionFlags m_optionsFlags =
        AnimationUtils::SteppedProgressOptionFlags::CENTERED | AnimationUtils::SteppedProgressOptionFlags::FLIP_FLOP;
};

} // namespace LGF
