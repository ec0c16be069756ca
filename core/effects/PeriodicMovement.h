#pragma once

#include "core/effects/PeriodicMovementWave.h"

#include <utility>
#include <vector>

namespace LGF {

// A sum of periodic waves: a position offset and a rotation offset (whose meaning is the
// caller's). Allocates nothing per query.
class PeriodicMovement {
public:
    using Wave = PeriodicMovementWave;

    bool HasMovement() const { return !m_waves.empty(); }
    bool HasCircularMovement() const;
    bool HasPositionalMovement() const;
    // (position sum, rotation sum).
    std::pair<platform::Vector2, platform::Vector2> GetOffset(float time, float periodOffset) const;
    // None for an index out of range.
    const Wave* GetMovement(int movementIndex) const;

    std::vector<Wave> m_waves;
};

// The settings-asset form: one editor-set movement.
class PeriodicMovementAsset {
public:
    std::pair<platform::Vector2, platform::Vector2> GetMovement(float time, float periodOffset) const
    {
        return m_movement.GetOffset(time, periodOffset);
    }

    PeriodicMovement m_movement;
};

} // namespace LGF
