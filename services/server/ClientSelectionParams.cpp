/*
 * Looks up and edits selection criteria held in two parallel lists, with GetIndex as the single
 * lookup behind both GetValue and SetValue. When a key occurs twice, the first one wins.
 */
#include "services/server/ClientSelectionParams.h"

namespace LarkGameServerShared {

int ClientSelectionParams::GetIndex(std::string_view key) const
{
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return static_cast<int>(i);
    return -1;
}

std::optional<std::string> ClientSelectionParams::GetValue(std::string_view key) const
{
    const int index = GetIndex(key);
    if (index < 0 || static_cast<std::size_t>(index) >= val.size()) return std::nullopt;
    return val[static_cast<std::size_t>(index)];
}

ClientSelectionParams& ClientSelectionParams::AddCriteria(std::string key, std::string value)
{
    val.push_back(std::move(value));
    keys.push_back(std::move(key));
    return *this;
}

ClientSelectionParams& ClientSelectionParams::SetValue(std::string_view key, std::string value)
{
    const int index = GetIndex(key);
    if (index < 0) return AddCriteria(std::string(key), std::move(value));
    const auto at = static_cast<std::size_t>(index);
    // Fills the gap when val is shorter than keys: with keys a, b, c and one value x, setting c to
    // z leaves x, an empty text, z.
    if (val.size() <= at) val.resize(at + 1);
    val[at] = std::move(value);
    return *this;
}

} // namespace LarkGameServerShared
