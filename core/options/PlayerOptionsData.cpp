/*
 * Stores custom options as two parallel lists, where an id and its value share an index. Position
 * does the search for both reading and updating, and looks only at indexes present in both lists.
 */
#include "core/options/PlayerOptionsData.h"

#include <algorithm>

namespace LGF {

std::optional<std::size_t> PlayerOptionsData::Position(std::string_view id) const
{
    const std::size_t count = std::min(additionalIds.size(), additionalValues.size());
    for (std::size_t i = 0; i < count; ++i)
        if (additionalIds[i] == id) return i;
    return std::nullopt;
}

void PlayerOptionsData::UpdateOption(const std::string& id, std::int32_t value)
{
    if (std::optional<std::size_t> at = Position(id)) {
        additionalValues[*at] = value;
        return;
    }
    // Drop an unmatched tail first so the new id and its value stay side by side.
    const std::size_t count = std::min(additionalIds.size(), additionalValues.size());
    // With ids {a, b, c} and values {1, 2}, count is 2; adding d = 5 drops c and leaves {a, b, d}
    // and {1, 2, 5}.
    additionalIds.resize(count);
    additionalValues.resize(count);
    additionalIds.push_back(id);
    additionalValues.push_back(value);
}

std::optional<std::int32_t> PlayerOptionsData::GetOption(std::string_view id) const
{
    std::optional<std::size_t> at = Position(id);
    if (!at) return std::nullopt;
    return additionalValues[*at];
}

} // namespace LGF
