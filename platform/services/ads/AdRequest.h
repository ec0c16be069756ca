#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// What one load asks for. Made by AdRequestBuilder; each loaded ad keeps a copy.
struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras; // in the order they were added
    bool childDirected = false;

    std::optional<std::string> Extra(const std::string& key) const;
};

} // namespace platform
