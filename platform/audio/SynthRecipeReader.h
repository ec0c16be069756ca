#pragma once

#include "platform/audio/SynthRecipe.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace platform {

// Builds a synthesis recipe from its bank JSON. Unknown names and wrong types give no recipe
// and a reason; missing fields keep their defaults.
class SynthRecipeReader {
public:
    static std::optional<SynthRecipe> Read(const nlohmann::json& json, std::string& error);

private:
    static SynthLayer ReadLayer(const nlohmann::json& json);
};

} // namespace platform
