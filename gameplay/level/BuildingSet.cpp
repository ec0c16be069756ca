/*
 * Picks the building template name for a pillar kind, and gives an empty string when the list is
 * too short.
 */
#include "gameplay/level/BuildingSet.h"

std::string BuildingSet::GetBuilding(ChunkType type) const
{
    std::size_t index = 0;
    switch (type) {
    case ChunkType::CHECKPOINT: index = 0; break;
    case ChunkType::MAJOR_CHECKPOINT_10:
    case ChunkType::MAJOR_CHECKPOINT_100: index = 1; break;
    default: return {};
    }
    return index < m_buildingSets.size() ? m_buildingSets[index] : std::string();
}
