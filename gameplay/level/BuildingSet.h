#pragma once

#include "gameplay/level/ChunkType.h"

#include <string>
#include <vector>

// The pair of building templates a theme set offers: element 0 dresses a checkpoint, element 1
// a major checkpoint.
class BuildingSet {
public:
    // The template name, or empty for a kind that carries no building.
    std::string GetBuilding(ChunkType type) const;

    std::vector<std::string> m_buildingSets;
};
