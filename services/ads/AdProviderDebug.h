#pragma once

#include "platform/routine/Routine.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdProviderBase.h"

#include <functional>
#include <memory>
#include <string_view>

namespace platform {
class Engine;
}

namespace LGF {

// A provider that fakes adverts without any SDK, for trying the advert flow by hand: loads
// answer after 4 s, and a shown advert is the "debugAd" template for 2 s of unscaled time
// (Space finishes it, Backspace fails it). Nothing in the game creates it.
class AdProviderDebug final : public AdProviderBase {
public:
    static constexpr std::string_view m_providerName = "Debug";
    static constexpr float FAKE_LOAD_SECONDS = 4.0f;
    static constexpr float FAKE_SHOW_SECONDS = 2.0f;
    static constexpr const char* TEMPLATE = "debugAd";

    // `engine` outlives the provider.
    explicit AdProviderDebug(platform::Engine& engine);
    ~AdProviderDebug() override;

    std::string_view ProviderName() const override { return m_providerName; }
    void SetDebugAdFunction(std::function<void(bool)> action) { OnDebugAd = std::move(action); }

    void PlatformPrepareRewardedVideo() override;
    void PlatformPrepareInterstitial() override;
    void PlatformPrepareBanner() override;
    void PlatformShowRewardedVideo() override;
    void PlatformShowInterstitial() override;
    void ForceRewardedComplete() override;
    void PlatformUnloadRewardedVideo() override;
    void PlatformSetConsentTargettedAds(bool) override {}
    void PlatformShowBanner() override {}
    void PlatformHideBanner() override {}
    void PlatformLeaveApp() override {}
    void PlatformReturnToApp() override {}
    void DisableAds() override {}

    // The fake advert: its result goes to onComplete when it ends.
    platform::Routine ShowAd(AdOfferType type, float time, std::function<void(AdManager::AdShowResult)> onComplete);

private:
    void Later(float seconds, std::function<void()> call);

    platform::Engine& m_engine;
    bool m_givenReward = false;
    std::function<void(bool)> OnDebugAd;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace LGF
