/*
 * Turns a pillar kind into printable text through a table kept in enum order.
 */
#include "gameplay/level/ChunkType.h"

#include <array>
#include <string>

std::string_view ChunkTypeName(ChunkType type)
{
    static constexpr std::array<std::string_view, 7> names{
        "DEFAULT", "TUTORIAL", "COLLECTION", "CHECKPOINT", "MAJOR_CHECKPOINT_10", "MAJOR_CHECKPOINT_100", "TOTAL"};
    const int index = static_cast<int>(type);
    if (index >= 0 && index < static_cast<int>(names.size())) return names[static_cast<std::size_t>(index)];
    // The returned view points into this buffer, so the next out-of-range call on the same thread
    // overwrites it.
    static thread_local std::string number;
    number = std::to_string(index);
    return number;
}
