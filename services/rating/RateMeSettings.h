/*
 * Holds the dialog's texts, its address and its interval as plain data, with one table that maps
 * JSON names to members. Nothing here checks the values: the strings start empty and only the
 * interval has a default of its own.
 */
#pragma once

#include "platform/data/JsonField.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace LGF {

// The texts and spacing of a rate-me dialog of the game's own.
struct RateMeSettings {
    std::string buttonOk;
    std::string buttonLater;
    std::string buttonNo;
    // Stays 40 unless the data read through Fields() replaces it.
    std::int32_t requestInterval = 40;
    std::string androidRateUrl;
    std::string title;
    std::string negativeTitle;
    std::string message;
    // The member and its JSON key share this exact spelling, so the two strings in code and data
    // must change together or the text no longer arrives.
    std::string message_nagative;
    std::string message_feedback_button;

    // A new member needs an entry here as well, since this table is the only link between the
    // members and their JSON names.
    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("buttonOk", &RateMeSettings::buttonOk),
                          platform::Field("buttonLater", &RateMeSettings::buttonLater),
                          platform::Field("buttonNo", &RateMeSettings::buttonNo),
                          platform::Field("requestInterval", &RateMeSettings::requestInterval),
                          platform::Field("androidRateUrl", &RateMeSettings::androidRateUrl),
                          platform::Field("title", &RateMeSettings::title),
                          platform::Field("negativeTitle", &RateMeSettings::negativeTitle),
                          platform::Field("message", &RateMeSettings::message),
                          platform::Field("message_nagative", &RateMeSettings::message_nagative),
                          platform::Field("message_feedback_button", &RateMeSettings::message_feedback_button));
    }
};

} // namespace LGF
