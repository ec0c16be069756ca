#pragma once

#include <functional>
#include <string>

namespace platform {

// Where the package keeps the player's choice of language: one text value in the stored
// settings, reached through this pair so the package does not depend on the store. An empty
// text means no choice was made. Either function may be left empty (nothing is stored).
struct LanguageSetting {
    std::function<std::string()> read;
    std::function<void(const std::string&)> write;
};

} // namespace platform
