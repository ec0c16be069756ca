#pragma once

#include "core/save/StateSaveBase.h"
#include "platform/data/JsonField.h"

#include <cstdint>
#include <tuple>

namespace LGF {

// The app rating's saved record; AppRating names these as its own (AppRating::RatingData).
enum class AppRatingState : std::int32_t { RATED = 0, DONT_RATE = 1, REMIND_ME = 2 };

struct RatingData : StateSaveBase {
    // The tracked statistic's value that must be passed before the prompt is due.
    static constexpr float UNDETERMINED = -1.0f;

    AppRatingState state = AppRatingState::RATED;
    float nextRatingPrompt = UNDETERMINED;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("state", &RatingData::state),
                          platform::Field("nextRatingPrompt", &RatingData::nextRatingPrompt));
    }
};

} // namespace LGF
