/*
 * Stands in for a real advert SDK. Each platform call from the base class only appends a word to
 * `calls`, so no answer comes back until the test gives one. The using declarations make the
 * base's notifications callable from outside, and the test answers a step with the matching one,
 * for example OnRewardedVideoAvailable after "prepareRewarded".
 */
#pragma once

#include "services/ads/AdProviderBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace adtest {

// A provider whose SDK is the test: platform calls are recorded, and the test reports the
// SDK's answers through the base's notifications.
class ScriptedAdProvider final : public LGF::AdProviderBase {
public:
    std::string_view ProviderName() const override { return "Scripted"; }
    void PlatformPrepareRewardedVideo() override { calls.push_back("prepareRewarded"); }
    void PlatformPrepareInterstitial() override { calls.push_back("prepareInterstitial"); }
    void PlatformPrepareBanner() override { calls.push_back("prepareBanner"); }
    void PlatformShowRewardedVideo() override { calls.push_back("showRewarded"); }
    void PlatformShowBanner() override { calls.push_back("showBanner"); }
    void PlatformHideBanner() override { calls.push_back("hideBanner"); }
    void PlatformShowInterstitial() override { calls.push_back("showInterstitial"); }
    void PlatformSetConsentTargettedAds(bool state) override { calls.push_back(state ? "consent(1)" : "consent(0)"); }
    void PlatformLeaveApp() override { calls.push_back("leave"); }
    void PlatformReturnToApp() override { calls.push_back("return"); }
    void PlatformUnloadRewardedVideo() override { calls.push_back("unload"); }
    // Records nothing, so a test cannot see this call in `calls`.
    void DisableAds() override {}

    using AdProviderBase::OnBannerAvailable;
    using AdProviderBase::OnBannerPrepareFailed;
    using AdProviderBase::OnInterstitialAvailable;
    using AdProviderBase::OnInterstitialComplete;
    using AdProviderBase::OnInterstitialOpen;
    using AdProviderBase::OnInterstitialPrepareFailed;
    using AdProviderBase::OnInterstitialShowFailed;
    using AdProviderBase::OnRewardedVideoAvailable;
    using AdProviderBase::OnRewardedVideoClosed;
    using AdProviderBase::OnRewardedVideoComplete;
    using AdProviderBase::OnRewardedVideoOpen;
    using AdProviderBase::OnRewardedVideoPrepareFailed;

    // Both loaded at once, as after a successful fetch.
    void LoadBoth()
    {
        OnRewardedVideoAvailable();
        // The interstitial's fetch timer is set to zero first, so its arrival is reported with no
        // wait left to run.
        m_staticInterstitialFetchTimer = 0.0f;
        OnInterstitialAvailable();
    }

    // Kept in call order and not cleared by this class, so a test that looks at one step has to
    // empty it first.
    std::vector<std::string> calls;
};

} // namespace adtest
