#pragma once

#include <cstdint>

namespace LGF {

// The consent manager's enumerations; it names them as its own (ConsentManager::SpecialRegions).

// One answer of the player.
enum class ConsentStateType : std::int32_t { UNKNOWN = 0, YES = 1, NO = 2 };

enum class SpecialRegions : std::int32_t { UNKNOWN = 0, GLOBAL = 1, GDPR = 2 };

// What advert requests are limited to; bit flags.
enum class AdLimitingFlags : std::int32_t { NONE = 0, DO_NOT_TRACK = 1, CHILD_DIRECTED = 2 };

// How the consent rules are run; bit flags.
enum class ConsentOptions : std::int32_t {
    NONE = 0,
    AGE_GATE_ONLY_REQUIRED_IN_GDPR = 1,
    DISABLE_ALL_CONSENT = 2,
    DEFAULT_OPTIONS_ANDROID = 0,
    DEFAULT_OPTIONS_IOS = 1,
};

constexpr AdLimitingFlags operator|(AdLimitingFlags a, AdLimitingFlags b)
{
    return static_cast<AdLimitingFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(AdLimitingFlags flags, AdLimitingFlags flag)
{
    return (static_cast<std::int32_t>(flags) & static_cast<std::int32_t>(flag)) != 0;
}
constexpr ConsentOptions operator|(ConsentOptions a, ConsentOptions b)
{
    return static_cast<ConsentOptions>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(ConsentOptions options, ConsentOptions option)
{
    return (static_cast<std::int32_t>(options) & static_cast<std::int32_t>(option)) != 0;
}

} // namespace LGF
