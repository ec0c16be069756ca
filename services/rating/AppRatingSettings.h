#pragma once

#include "platform/data/JsonField.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace LGF {

// When the game first asks for a rating and how long "later" waits, in the tracked statistic.
struct AppRatingSettings {
    static constexpr const char* RESOURCE_PATH = "appRatingSettings";

    std::int32_t numToInitialPrompt = 20;
    std::int32_t numToPromptInterval = 20;
    std::string iosAppId;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("numToInitialPrompt", &AppRatingSettings::numToInitialPrompt),
                          platform::Field("numToPromptInterval", &AppRatingSettings::numToPromptInterval),
                          platform::Field("iosAppId", &AppRatingSettings::iosAppId));
    }
};

} // namespace LGF
