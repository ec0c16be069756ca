#pragma once

#include "core/ads/AdEventType.h"
#include "platform/time/DateTime.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace LGF {

class AdManager;
struct AdConfigBase;

// For each advert type a small machine of fetching, loading, showing and ending, stepped once
// a frame by the advert manager: fetch timers decide when to ask for an advert, load timers
// give up on a slow load, failures back off, and a rewarded show that never starts or never
// ends is completed by force. A concrete provider loads and shows through its SDK and reports
// the answers through the notifications below. Frame-time counters use the frame's delta;
// show starts are device local instants from the manager's clock. Main thread only.
class AdProviderBase {
public:
    static constexpr float STATIC_INTERSTITIAL_INITIAL_TIME = 2.0f;
    static constexpr float REWARDED_VIDEO_INITIAL_TIME = 3.0f;
    static constexpr float AD_LOAD_FAIL_RETRY_TIME = 15.0f;
    static constexpr float AD_LOAD_FAIL_RETRY_TIME_MAX = 120.0f;
    static constexpr float ANTI_STINGY_TIME = 10.0f;
    static constexpr float ADVERT_TIMEOUT_ANDROID_NOTSTARTED = 10.0f;
    static constexpr float ADVERT_TIMEOUT_ANDROID_STARTED = 30.0f;
    static constexpr float ADVERT_TIMEOUT_IOS_NOTSTARTED = 10.0f;
    static constexpr float ADVERT_TIMEOUT_IOS_STARTED = 60.0f;
    static constexpr float ADVERT_VIDEO_FETCH_TIMEOUT = 30.0f;
    static constexpr float ADVERT_INTERSTITIAL_FETCH_TIMEOUT = 30.0f;
    static constexpr float ADVERT_BANNER_FETCH_TIMEOUT = 30.0f;
    // The wait after a show, an open, a completion, a close or a forced completion.
    static constexpr float RETRY_DELAY = 5.0f;

    AdProviderBase() = default;
    virtual ~AdProviderBase() = default;
    AdProviderBase(const AdProviderBase&) = delete;
    AdProviderBase& operator=(const AdProviderBase&) = delete;

    virtual void SetMuted(bool /*muted*/) {}
    virtual void ForceRewardedComplete();
    virtual void ForceInterstitialComplete();
    virtual bool ShouldSuppressAudio() const { return m_isShowingRewardedVideo; }
    virtual bool IsReadyToShowRewardedVideo() const { return m_isRewardedVideoReady; }
    virtual bool IsReadyToShowInterstitial() const { return m_isStaticInterstitialReady; }
    virtual bool IsReadyToShowBanner() const { return m_isBannerAdvertReady; }
    virtual bool IsPreparingRewardedVideo() const { return m_isPreparingRewardedVideo; }
    virtual bool IsPreparingInterstitial() const { return m_isPreparingInterstitial; }
    virtual std::string_view ProviderName() const = 0;
    virtual void UpdateService(float deltaTime);
    virtual void Init(AdManager& man, AdConfigBase& settings);
    virtual void PlatformPrepareRewardedVideo() {}
    virtual void PlatformPrepareInterstitial() {}
    virtual void PlatformPrepareBanner() {}
    virtual void PrepareRewardedVideo();
    virtual void PlatformShowRewardedVideo() = 0;
    virtual void PlatformShowBanner() = 0;
    virtual void PlatformHideBanner() = 0;
    virtual void PlatformShowInterstitial() = 0;
    virtual void PlatformSetConsentTargettedAds(bool state) = 0;
    virtual void PlatformLeaveApp() = 0;
    virtual void PlatformReturnToApp() = 0;
    virtual void PlatformUnloadRewardedVideo() = 0;
    virtual void DisableAds() = 0;
    virtual void ShowDebug(bool value);
    virtual void ShowSdkAdapterStatus() {}
    virtual bool OnPressedBackButton() { return false; }

    void ShowInterstitial();
    void ShowRewardedVideo();
    void ShowBanner();
    void HideBanner();
    void PrepareInterstitial();
    void PrepareBanner();
    void UnloadRewardedVideo();
    void LeaveApp() { PlatformLeaveApp(); }
    void ReturnToApp() { PlatformReturnToApp(); }
    void SetConsentTargettedAds(bool state) { PlatformSetConsentTargettedAds(state); }
    void DEBUG_SetTimeUntilNextStaticAdvert(float time) { m_staticInterstitialFetchTimer = time; }
    void SetMinimumViewTimePassed() { m_minimumViewTimePassed = true; }
    void RegisterPrepareFail() { m_rewardedVideoFetchTimer = RETRY_DELAY; }
    bool IsOfferwallReady() const { return false; }

    bool IsShowingRewardedVideo() const { return m_isShowingRewardedVideo; }
    bool IsShowingInterstitial() const { return m_isShowingInterstitial; }
    bool IsShowingBanner() const { return m_isShowingBannerAdvert; }
    bool IsInterstitialAdOpened() const { return m_isInterstitialAdOpened; }
    bool IsRewardedVideoAdOpened() const { return m_isRewardedVideoAdOpened; }
    bool IsTestMode() const { return m_DEBUG_TestAdvertSuite; }
    bool IsForceGivenReward() const { return m_forceGivenReward; }
    bool IsMinimumViewTimePassed() const { return m_minimumViewTimePassed; }
    bool HasShowStart() const { return m_timeAdvertStarted.has_value(); }
    float InterstitialFetchTimer() const { return m_staticInterstitialFetchTimer; }
    float RewardedFetchTimer() const { return m_rewardedVideoFetchTimer; }
    float BannerFetchTimer() const { return m_bannerFetchTimer; }
    float InterstitialLoadTimer() const { return m_staticInterstitialLoadTimer; }
    float RewardedLoadTimer() const { return m_rewardedVideoLoadTimer; }
    float BannerLoadTimer() const { return m_bannerLoadTimer; }
    std::int32_t InterstitialFailCount() const { return m_staticInterstitialFailCounter; }
    std::int32_t RewardedFailCount() const { return m_rewardedVideoFailCounter; }
    std::int32_t BannerFailCount() const { return m_bannerFailCounter; }
    // The manager resets it when it shows a banner.
    void ResetBannerFailCount() { m_bannerFailCounter = 0; }
    void SetBannerShowing(bool showing) { m_isShowingBannerAdvert = showing; }

protected:
    // Notifications of the SDK's answers, on the main thread.
    void OnRewardedVideoAvailable();
    void OnInterstitialAvailable();
    void OnBannerAvailable();
    void OnInterstitialOpen();
    void OnRewardedVideoOpen();
    void OnInterstitialComplete();
    void OnRewardedVideoComplete();
    // The rewarded video is gone: nothing ready, preparing or showing, and the next fetch waits.
    void ForgetRewardedVideo();
    void OnRewardedVideoClosed();
    void OnInterstitialPrepareFailed() { InterstitialBackOff(false); }
    void OnRewardedVideoPrepareFailed() { RewardedBackOff(); }
    void OnBannerPrepareFailed() { BannerBackOff(); }
    // A show that failed: backs off like a failed load and raises the FAIL event.
    void OnInterstitialShowFailed() { InterstitialBackOff(true); }

    void RewardedBackOff();
    // Only a back-off that ends a show raises FAIL: the sound facade unmutes on it.
    void InterstitialBackOff(bool endsShow);
    void BannerBackOff();

    // Readiness for the per-frame rules, without any log line a concrete query writes.
    virtual bool HasRewardedVideoLoaded() const { return IsReadyToShowRewardedVideo(); }

    platform::DateTime DeviceNow() const;
    // At least `seconds` of the device clock since the show start; never without a start.
    bool ShowStartedAtLeast(float seconds) const;
    AdManager* Manager() const { return m_manager; }

    bool m_isRewardedVideoReady = false;
    bool m_isPreparingRewardedVideo = false;
    bool m_isShowingRewardedVideo = false;
    bool m_isRewardedVideoAdOpened = false;
    bool m_isShowingInterstitial = false;
    bool m_isInterstitialAdOpened = false;
    bool m_rewardedVideoClosedEvent = false;
    bool m_isPreparingInterstitial = false;
    bool m_isStaticInterstitialReady = false;
    bool m_isBannerAdvertReady = false;
    bool m_isPreparingBannerAdvert = false;
    bool m_isShowingBannerAdvert = false;
    bool m_debug = false;
    float m_staticInterstitialFetchTimer = 0.0f;
    std::int32_t m_staticInterstitialFailCounter = 0;
    std::int32_t m_bannerFailCounter = 0;
    float m_rewardedVideoFetchTimer = 0.0f;
    std::int32_t m_rewardedVideoFailCounter = 0;
    float m_staticInterstitialLoadTimer = 0.0f;
    float m_rewardedVideoLoadTimer = 0.0f;
    float m_bannerLoadTimer = 0.0f;
    float m_bannerFetchTimer = 0.0f;
    AdManager* m_manager = nullptr;
    std::optional<platform::DateTime> m_timeAdvertStarted;
    bool m_DEBUG_TestAdvertSuite = false;
    bool m_forceGivenReward = false;
    bool m_minimumViewTimePassed = false;

private:
    void UpdateRewarded(float deltaTime);
    void UpdateInterstitial(float deltaTime);
    void UpdateBanner(float deltaTime);
    static float BackOffDelay(std::int32_t failures);
};

} // namespace LGF
