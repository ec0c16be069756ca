#pragma once

#include "core/save/StateSaveContainer.h"
#include "platform/routine/OwnerId.h"
#include "platform/routine/Routine.h"
#include "services/rating/AppRatingSettings.h"
#include "services/rating/RatingData.h"

#include <cstdint>
#include <string>

namespace platform {
class InAppReviewFlow;
class Scheduler;
}

namespace LGF {

// When to ask the player for a rating, and the answer, kept under its key; a yes starts the
// platform's in-app review flow on the host's routines.
class AppRating : public StateSaveContainer<RatingData> {
public:
    using AppRatingState = LGF::AppRatingState;
    using RatingData = LGF::RatingData;

    static constexpr std::int32_t PROMPT_INTERVAL_BEFORE_INIT = 25;

    AppRating(std::string key, IGameSave& save, platform::InAppReviewFlow& review, platform::Scheduler& scheduler,
              platform::OwnerId owner);

    void Init(const AppRatingSettings& settings);

    // Due once the tracked statistic has passed the threshold, while the player said "later".
    bool IsTimeForRatingReminder(float trackedStat) const;
    void AcceptAppRating();
    void DeclineRating();
    void SetRateUsReminder(float currentTrackedStat);
    void Save() { SaveState(); }

    AppRatingState State() const { return Record().state; }
    float NextRatingPrompt() const { return Record().nextRatingPrompt; }
    std::int32_t PromptInterval() const { return m_promptInterval; }

private:
    platform::Routine PlatformShowAppRating();
    // Before Init there is no loaded record: a fresh one answers.
    RatingData Record() const;
    RatingData& MutableRecord();

    platform::InAppReviewFlow& m_review;
    platform::Scheduler& m_scheduler;
    platform::OwnerId m_owner;
    AppRatingSettings m_settings;
    std::int32_t m_promptInterval = PROMPT_INTERVAL_BEFORE_INIT;
};

} // namespace LGF
