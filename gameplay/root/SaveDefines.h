#pragma once

#include <optional>
#include <string_view>

// Keys of stored single values: the key text of each is its member's name.
struct SaveDefines {
    enum class KeyInt : int {
        NETWORK_TIME_OFFSET = 0,
        LAST_PLAYED_VERSION = 1,
        FIRST_PLAYED_VERSION = 2,
        RATE_US_STATUS = 3,
        NEXT_RATE_US_PROMPT = 4,
        OPTION_ENABLED_GAME_SERVICES = 5,
        QUALITY = 6,
        NEWS_SEQ = 7,
    };

    // Names no stored value: the saved records use their own literal keys.
    enum class KeyString : int {
        PLAYER_PROGRESS = 0,
        INVENTORY = 1,
        ONBOARDING = 2,
        CONSENT = 3,
        STATS = 4,
        PRIZES = 6,
        CENTRAL_USER_INFO = 7,
    };

    enum class KeyFloat : int {};

    // The key text; empty for a value outside the enumeration.
    static std::string_view Name(KeyInt key);
    static std::string_view Name(KeyString key);
    static std::optional<KeyInt> ParseKeyInt(std::string_view name);
};
