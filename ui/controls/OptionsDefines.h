/*
 * Lists the options a toggle can be bound to and ties each enumerator to a JSON name, so that a
 * template can give UIToggle's m_option as text.
 */
#pragma once

#include <nlohmann/json.hpp>

// The player options an options-screen toggle can stand for.
struct OptionsDefines {
    // UIToggle switches on this value both to read and to write. A new option needs a case in
    // ReadState and in WriteState, and a pair in the table below.
    enum class OptionToggle : int {
        SFX = 0,
        VOICE = 1,
        CROWD = 2,
        ARROW = 3,
        NOTIFICATIONS = 4,
        GDPR_SERVER_CONSENT = 5,
        GDPR_ADVERTISING_CONSENT = 6,
        GAME_SERVICES = 7,
        REWARDED_OFFERS = 8,
    };
};

// Reading a string that isn't in this table gives the first pair without an error, so a misspelt
// name produces an SFX toggle.
NLOHMANN_JSON_SERIALIZE_ENUM(OptionsDefines::OptionToggle,
                             {{OptionsDefines::OptionToggle::SFX, "SFX"},
                              {OptionsDefines::OptionToggle::VOICE, "VOICE"},
                              {OptionsDefines::OptionToggle::CROWD, "CROWD"},
                              {OptionsDefines::OptionToggle::ARROW, "ARROW"},
                              {OptionsDefines::OptionToggle::NOTIFICATIONS, "NOTIFICATIONS"},
                              {OptionsDefines::OptionToggle::GDPR_SERVER_CONSENT, "GDPR_SERVER_CONSENT"},
                              {OptionsDefines::OptionToggle::GDPR_ADVERTISING_CONSENT, "GDPR_ADVERTISING_CONSENT"},
                              {OptionsDefines::OptionToggle::GAME_SERVICES, "GAME_SERVICES"},
                              {OptionsDefines::OptionToggle::REWARDED_OFFERS, "REWARDED_OFFERS"}})
