#pragma once

#include <string_view>

// Kinds of pillar. The three checkpoint kinds carry a building; TOTAL is a count, never a pillar.
enum class ChunkType : int {
    DEFAULT = 0,
    TUTORIAL = 1,
    COLLECTION = 2,
    CHECKPOINT = 3,
    MAJOR_CHECKPOINT_10 = 4,
    MAJOR_CHECKPOINT_100 = 5,
    TOTAL = 6,
};

// The member's name, for log lines; the number as text outside the enumeration.
std::string_view ChunkTypeName(ChunkType type);

// How strong a checkpoint hit is.
enum class ChunkMilestone : int {
    NONE = 0,
    SECTION_COMPLETE = 1,
    MAJOR_SECTION_COMPLETE = 2,
};
