/*
 * Adds up the offsets of a list of waves, keeping position and rotation apart, and answers
 * questions about the same list.
 */
#include "core/effects/PeriodicMovement.h"

#include <algorithm>

namespace LGF {

// A polar wave counts here even if it applies to rotation.
bool PeriodicMovement::HasCircularMovement() const
{
    return std::any_of(m_waves.begin(), m_waves.end(),
                       [](const Wave& wave) { return wave.Coordinates() == Wave::CoordinateSystem::POLAR; });
}

bool PeriodicMovement::HasPositionalMovement() const
{
    return std::any_of(m_waves.begin(), m_waves.end(),
                       [](const Wave& wave) { return wave.ApplyTo() == Wave::ApplyToType::POSITION; });
}

std::pair<platform::Vector2, platform::Vector2> PeriodicMovement::GetOffset(float time, float periodOffset) const
{
    platform::Vector2 position{};
    platform::Vector2 rotation{};
    for (const Wave& wave : m_waves) {
        const platform::Vector2 offset = wave.GetOffset(time, periodOffset);
        // Position offsets (1, 0) and (0, 2) give (1, 2), and a rotation wave leaves that sum
        // alone. An empty list returns two zero vectors.
        if (wave.ApplyTo() == Wave::ApplyToType::POSITION) position = position + offset;
        else rotation = rotation + offset;
    }
    return {position, rotation};
}

const PeriodicMovement::Wave* PeriodicMovement::GetMovement(int movementIndex) const
{
    if (movementIndex < 0 || movementIndex >= static_cast<int>(m_waves.size())) return nullptr;
    return &m_waves[static_cast<std::size_t>(movementIndex)];
}

} // namespace LGF
