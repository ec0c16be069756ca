#include "services/rating/AppRating.h"

#include "core/debug/Logging.h"
#include "platform/routine/RoutineWaits.h"
#include "platform/routine/Scheduler.h"
#include "platform/services/review/InAppReviewFlow.h"

#include <memory>
#include <optional>
#include <string>

namespace LGF {

AppRating::AppRating(std::string key, IGameSave& save, platform::InAppReviewFlow& review, platform::Scheduler& scheduler,
                     platform::OwnerId owner)
    : StateSaveContainer(std::move(key), save), m_review(review), m_scheduler(scheduler), m_owner(owner)
{
}

void AppRating::Init(const AppRatingSettings& settings)
{
    m_settings = settings;
    LoadState();
    const auto state = static_cast<std::int32_t>(m_state->state);
    if (state < 0 || state > static_cast<std::int32_t>(AppRatingState::REMIND_ME)) {
        // A damaged record: asking again later loses the player nothing.
        Logging::LogError("AppRating: unknown saved state " + std::to_string(state) + ", asking again later");
        m_state->state = AppRatingState::REMIND_ME;
    }
    if (m_state->nextRatingPrompt == RatingData::UNDETERMINED) {
        m_state->nextRatingPrompt = static_cast<float>(m_settings.numToInitialPrompt);
        m_state->state = AppRatingState::REMIND_ME;
    }
    m_promptInterval = m_settings.numToPromptInterval;
}

RatingData AppRating::Record() const { return m_state.value_or(RatingData{}); }

RatingData& AppRating::MutableRecord()
{
    if (!m_state) m_state = RatingData{};
    return *m_state;
}

bool AppRating::IsTimeForRatingReminder(float trackedStat) const
{
    return Record().state == AppRatingState::REMIND_ME && Record().nextRatingPrompt < trackedStat;
}

void AppRating::DeclineRating()
{
    MutableRecord().state = AppRatingState::DONT_RATE;
    Save();
}

void AppRating::SetRateUsReminder(float currentTrackedStat)
{
    RatingData& record = MutableRecord();
    record.state = AppRatingState::REMIND_ME;
    record.nextRatingPrompt = static_cast<float>(m_promptInterval) + currentTrackedStat;
    Save();
}

void AppRating::AcceptAppRating()
{
    MutableRecord().state = AppRatingState::RATED;
    Save();
    m_scheduler.Start(PlatformShowAppRating(), m_owner);
}

platform::Routine AppRating::PlatformShowAppRating()
{
    // The flow's answers go to shared state, as they may come after this routine was stopped.
    // The waits look at it through plain pointers (the routine's own copy keeps it alive): this
    // compiler destroys a co_await's temporary twice, which a captured shared pointer would not
    // survive.
    auto request = std::make_shared<std::optional<platform::ReviewRequestResult>>();
    m_review.RequestReviewFlow([request](const platform::ReviewRequestResult& result) { *request = result; });
    const auto* requestSeen = request.get();
    co_await platform::Until{[requestSeen] { return requestSeen->has_value(); }};
    if ((*request)->error != platform::ReviewError::None || !(*request)->info) co_return;

    auto launched = std::make_shared<bool>(false);
    m_review.LaunchReviewFlow(*(*request)->info, [launched](platform::ReviewError) { *launched = true; });
    const bool* launchSeen = launched.get();
    co_await platform::Until{[launchSeen] { return *launchSeen; }};
}

} // namespace LGF
