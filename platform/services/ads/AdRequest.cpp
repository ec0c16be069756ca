#include "platform/services/ads/AdRequest.h"

namespace platform {

std::optional<std::string> AdRequest::Extra(const std::string& key) const
{
    std::optional<std::string> found;
    for (const auto& [name, value] : extras)
        if (name == key) found = value; // a later add of the same key wins, as in the SDK
    return found;
}

} // namespace platform
