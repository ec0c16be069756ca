#include "services/analytics/AnalyticsProviderBase.h"

#include "core/host/GameLGF.h"
#include "services/ads/AdProviderMobileSdk.h"

#include <string>

namespace LGF {

void AnalyticsProviderBase::Init(CanTrackDelegate canTrackDelegate, std::optional<UserData> /*userData*/)
{
    if (canTrackDelegate) m_canTrackDelegate = std::move(canTrackDelegate);
}

void AnalyticsProviderBase::InitLgfListeners()
{
    // The advert manager is made before this provider and outlives it, and raises nothing once
    // the host is going away, so the subscription is never ended.
    AdManager* ads = GameLGF::AdManager();
    if (ads) {
        ads->OnAdEvent.Subscribe([this](AdOfferType adType, AdEventType eventType) { HandleAdEvent(adType, eventType); });
        if (auto* sdk = dynamic_cast<AdProviderMobileSdk*>(ads->GetProvider()))
            sdk->OnAdValuePingback = [this](const AdManager::IAdValueArgs& args, const std::string& network) {
                HandleAdEarningsEvent(args, network);
            };
    }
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
