#pragma once

#include "platform/services/ads/AdSdkSimulator.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdProviderBase.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace LGF {

struct AdConfigMobileSdk;

// The provider over the device's advertising SDK. It keeps one SDK object per advert type,
// builds each request from consent's ad limiting, tells the mediation networks the
// targeted-adverts answer, and hands every SDK callback (which may come on the SDK's own
// thread) over to its per-frame step on the main thread.
class AdProviderMobileSdk : public AdProviderBase {
public:
    class AdValueArgsWrapper;
    using AdValuePingback = std::function<void(const AdManager::IAdValueArgs&, const std::string&)>;
    // Runs a call on the main thread the given seconds later; the host owns the call.
    using DelayedCall = std::function<void(float seconds, std::function<void()> call)>;
    using WindowWidth = std::function<int()>;

    static constexpr std::string_view m_providerName = "LarkMediation";
    static constexpr float REWARDED_END_DELAY = 1.0f;

    // `sdk` outlives the provider.
    AdProviderMobileSdk(platform::AdSdkSimulator& sdk, DelayedCall delayedCall, WindowWidth windowWidth);
    ~AdProviderMobileSdk() override;

    std::string_view ProviderName() const override { return m_providerName; }
    void Init(AdManager& man, AdConfigBase& settings) override;
    void SetMuted(bool muted) override;
    void PlatformSetConsentTargettedAds(bool state) override;
    bool IsReadyToShowInterstitial() const override;
    bool IsReadyToShowRewardedVideo() const override;
    bool IsReadyToShowBanner() const override { return m_isBannerAdvertReady; }
    void PlatformPrepareInterstitial() override;
    void PlatformPrepareRewardedVideo() override;
    void PlatformPrepareBanner() override;
    void PlatformShowInterstitial() override;
    void PlatformShowRewardedVideo() override;
    void PlatformShowBanner() override;
    void PlatformHideBanner() override;
    void PlatformUnloadRewardedVideo() override;
    void PlatformLeaveApp() override;
    void PlatformReturnToApp() override;
    void DisableAds() override {}
    void UpdateService(float deltaTime) override;

    platform::AdRequest GetAdRequest() const;
    void SetBannerPosition(platform::BannerPosition pos) { m_bannerPosition = pos; }
    static bool IsSupported() { return true; }
    void OnDisable() {}

    std::optional<platform::AdInitStatus> InitStatus() const;
    const std::shared_ptr<platform::AdObject>& CurrentInterstitial() const { return m_currentInterstitial; }
    const std::shared_ptr<platform::AdObject>& CurrentRewardedVideo() const { return m_currentRewardedVideo; }
    const std::shared_ptr<platform::BannerAd>& BannerView() const { return m_bannerView; }

    AdValuePingback OnAdValuePingback;

protected:
    bool HasRewardedVideoLoaded() const override;

private:
    // What SDK callbacks leave for the main thread. Listeners hold it by shared pointer, so a
    // late callback writes into a live block even after the provider is gone.
    struct HandOver {
        std::atomic<bool> interstitialLoaded{false};
        std::atomic<bool> rewardedLoaded{false};
        std::atomic<bool> bannerLoaded{false};
        std::atomic<bool> interstitialOpened{false};
        std::atomic<bool> rewardedOpened{false};
        std::atomic<bool> processingVideoEndState{false};
        std::atomic<bool> processInterstitialEndState{false};
        std::atomic<bool> failInterstitialPrepare{false};
        std::atomic<bool> failRewardedVideoPrepare{false};
        std::atomic<bool> failBannerPrepare{false};
        std::atomic<bool> failRewardedVideoShow{false};
        std::atomic<bool> failInterstitialVideoShow{false};
        std::atomic<bool> rewardedVideoReceivedRewardEvent{false};
        std::mutex mutex;
        std::deque<std::pair<platform::AdValue, std::string>> paidValues;
        std::optional<platform::AdInitStatus> sdkInitStatus;
    };

    static void HandleEvent(HandOver& handOver, platform::AdType listenerType, const platform::AdEvent& event);
    static bool IsSubscribed(platform::AdType listenerType, platform::AdEventKind kind);
    void Listen(platform::AdObject& ad);

    void CreateNewInterstitialAd();
    void CreateNewRewardedVideoAd();
    void CreateNewBannerAd();
    bool IsChildDirected() const;
    void ProcessInterstitialEndState();
    void ProcessRewardedVideoEndState();
    void HandOverLoadsAndOpens();
    void PassOnPaidValues();

    platform::AdSdkSimulator& m_sdk;
    DelayedCall m_delayedCall;
    WindowWidth m_windowWidth;
    std::shared_ptr<HandOver> m_handOver = std::make_shared<HandOver>();
    // Delayed calls check it: they may come after the provider is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::shared_ptr<platform::BannerAd> m_bannerView;
    platform::BannerPosition m_bannerPosition = platform::BannerPosition::Bottom;
    std::shared_ptr<platform::AdObject> m_currentInterstitial;
    std::shared_ptr<platform::AdObject> m_currentRewardedVideo;
    AdConfigMobileSdk* m_settings = nullptr;
};

} // namespace LGF
