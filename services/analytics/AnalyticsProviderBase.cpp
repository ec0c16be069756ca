#include "services/analytics/AnalyticsProviderBase.h"

#include <string>

namespace LGF {

void AnalyticsProviderBase::Init(CanTrackDelegate canTrackDelegate, std::optional<UserData> /*userData*/)
{
    if (canTrackDelegate) m_canTrackDelegate = std::move(canTrackDelegate);
}

void AnalyticsProviderBase::InitLgfListeners()
{
    // The advert manager's advert event, and the paid-value event of the advertising SDK
    // provider, are subscribed here once the advert manager exists.
    InitListenersCustom();
}

void AnalyticsProviderBase::LogScreenOpened(std::string_view screen)
{
    LogEvent(StandardEvents::EVENT_SCREEN_OPENED + std::string(screen));
}

void AnalyticsProviderBase::LogOnboardingStepComplete(std::string_view stepName)
{
    LogEvent(StandardEvents::EVENT_ONBOARD_STEP_COMPLETE + std::string(stepName));
}

void AnalyticsProviderBase::LogTargettedAdvertisingAccepted(bool value)
{
    LogEvent(value ? StandardEvents::TARGETTED_ADS_ACCEPT : StandardEvents::TARGETTED_ADS_DECLINE);
}

} // namespace LGF
