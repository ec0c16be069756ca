#pragma once

#include "core/options/PlayerOptions.h"

#include <cstdint>
#include <string>

// The framework's player options with the game's own five integer options.
class PlayerOptionsCustom : public LGF::PlayerOptions {
public:
    static constexpr const char* OPTION_USE_ARROW = "useArrow";
    static constexpr const char* OPTION_SOUND_CROWD = "crowdSounds";
    static constexpr const char* OPTION_SOUND_VOICE = "voiceSounds";
    static constexpr const char* OPTION_OFFER_REWARDED = "rewardedAds";
    // Stored and never read: the graphics quality lives in its own stored integer.
    static constexpr const char* OPTION_QUALITY = "quality";
    static constexpr std::int32_t QUALITY_DEFAULT = 60;

    PlayerOptionsCustom(std::string saveKey, LGF::IGameSave& save);
};
