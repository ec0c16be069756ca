#pragma once

#include "core/ads/AdEventType.h"
#include "core/host/Defines.h"
#include "core/sound/Sound.h"
#include "core/time/ITimeManager.h"
#include "platform/routine/Routine.h"
#include "services/ads/AdConfigMobileSdk.h"
#include "services/ads/AdOfferTimingConfig.h"
#include "services/consent/ConsentTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace LGF {

class AdProviderBase;

// The one facade through which the game offers and shows adverts. It owns the provider and
// the advert settings, adds the game's readiness gates and a 5 s spacing between rewarded
// adverts, and reports how each show ended. Main thread only: the provider hands SDK
// callbacks over before they reach it.
class AdManager {
public:
    enum class AdShowResult : std::int32_t { NO_AD_AVAILABLE = 0, OFFER_REFUSED = 1, AD_COMPLETED = 2, AD_FAILED = 3 };
    enum class AdValuePrecisionType : std::int32_t { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

    // A paid advert value: micros of the currency unit, ISO currency code, precision 0 to 3.
    class IAdValueArgs {
    public:
        virtual ~IAdValueArgs() = default;
        virtual std::int64_t Value() const = 0;
        virtual std::string Currency() const = 0;
        virtual std::int32_t Precision() const = 0;
    };

    using AdEvent = Sound::AdEvent;
    using ShowCallback = std::function<void(AdShowResult)>;
    // The advert type is none when nothing was shown.
    using OfferCallback = std::function<void(AdShowResult, std::optional<AdOfferType>)>;
    using ReadyCheck = std::function<bool()>;
    using AdLimitingFunc = std::function<AdLimitingFlags()>;
    using DialogAnswer = std::function<void(Defines::DialogResult)>;
    // Opens a dialog and later passes its answer on.
    using DialogDelegate = std::function<void(DialogAnswer)>;
    using TimingSlot = AdOfferTimingConfig::TimingSlot;
    using AdSelectionType = AdOfferTimingConfig::AdSelectionType;

    static constexpr float MIN_LOAD_INTERVAL_VIDEO = 5.0f;

    AdManager();
    virtual ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // Set-up, in this order. `time` must outlive the manager.
    void PreInit(std::unique_ptr<AdConfigMobileSdk> settings, const ITimeManager& time);
    void Init(std::unique_ptr<AdProviderBase> adProvider, AdLimitingFunc adLimitingFunc);
    // Once a frame, after the remote configuration.
    void UpdateAds(float deltaTime);
    void LeaveApp();
    void ReturnToApp();
    void SetConsentTargettedAds(bool state);
    // Whether consent still has to ask about targeted adverts (the consent manager's answer).
    void SetTargettedAdsPromptCheck(ReadyCheck check) { m_isTargettedAdsPromptRequired = std::move(check); }
    AdLimitingFlags GetAdLimiting() const { return m_adLimitingOptionsFunc(); }

    void SetReadyCheckInterstitials(ReadyCheck func) { m_readyForInterstitialsFunc = std::move(func); }
    void SetReadyCheckRewarded(ReadyCheck func) { m_readyForRewardedFunc = std::move(func); }
    void SetReadyCheckBanner(ReadyCheck func) { m_readyForBannerFunc = std::move(func); }

    bool IsReadyToShowInterstitial() const;
    bool IsReadyToShowRewardedVideo() const;
    bool IsReadyToShow(AdOfferType adType) const;
    bool IsInterstitialsEnabled() const;
    bool IsRewardedEnabled() const;
    bool IsBannersEnabled() const;
    bool IsRewardedVideoLoaded() const;
    bool IsInterstitialLoaded() const;
    bool IsBannerAdvertReady() const;
    bool IsBannerAdvertShowing() const;
    bool IsShowingRewardedVideo() const;
    bool IsShowingInterstitial() const;
    bool IsInterstitialOpened() const;
    bool IsPreparingInterstitial() const;
    bool ShouldSuppressAudio() const;
    bool OnPressedBackButton() const;
    AdProviderBase* GetProvider() const { return m_provider.get(); }
    bool IsInit() const { return m_inited; }
    bool IsEnabled() const { return m_enabled; }
    bool IsChineseMainlandUser() const { return m_isChineseMainlandUser; }
    const std::string& LastProviderRewardedVideo() const { return m_lastProviderRewardedVideo; }
    platform::TimeSpan GetTimeSinceLastRewardedAdClose() const;
    float GetSecondsSinceLastInterstitialClose() const;
    const AdConfigMobileSdk& Settings() const { return *m_settings; }
    AdOfferTimingConfig& OfferTiming() { return m_settings->m_offerTimingDefaults; }
    const AdOfferTimingConfig& OfferTiming() const { return m_settings->m_offerTimingDefaults; }

    void ShowInterstitial(ShowCallback onComplete);
    void ShowRewardedVideo(ShowCallback onComplete);
    void ShowBannerAd();
    void HideBannerAd();
    void PrepareInterstitial();
    void PrepareRewardedVideo();
    void PrepareBannerAdvert();
    void UnloadRewardedVideo();
    void SetMuted(bool muted);
    virtual void ShowDebug(bool value);
    virtual void ForceRewardedComplete();
    void DEBUG_SetTimeUntilNextStaticAdvert(float time);

    // Called by the provider, on the main thread.
    void TriggerRewardedAdComplete(bool success);
    void TriggerInterstitialAdComplete(bool success);
    void TriggerInterstitialComplete();
    void TriggerAdFailed(AdOfferType adType);

    // Offers.
    void AcknowledgeOfferShown(std::string_view offerId);
    void AcknowledgeOfferCompleted(std::string_view offerId);
    bool IsOfferDue(std::string_view offerId) const;
    bool HasOfferId(std::string_view id) const;
    std::optional<TimingSlot> GetNextReadyAdOffer(std::string_view placementSlot, AdSelectionType selectionType) const;
    std::optional<TimingSlot> GetNextAdOffer(std::string_view placementSlot, AdSelectionType selectionType) const;
    // Shows the advert of a slot the caller picked, without a dialog.
    platform::Routine CoShowAdOffer(std::optional<TimingSlot> timingSlot, OfferCallback onComplete);
    // Picks a slot for the placement, asks the offer (rewarded) and, when consent still needs
    // the targeted-adverts answer, that question, then shows it.
    platform::Routine TryShowAdSlot(std::string placementSlot, OfferCallback onComplete, DialogDelegate doOffer,
                                    DialogDelegate showConsent);
    // The older form: the caller's selection, no consent step, no advert type in the result.
    platform::Routine TryShowAdSlot(std::string placementSlot, ShowCallback onComplete, DialogDelegate doOffer,
                                    AdSelectionType selectionType);

    AdEvent OnAdEvent;

    // The device's local now (the clock's NowSystem); the 0-tick date-time before PreInit.
    platform::DateTime DeviceNow() const;

private:
    bool IsAnyAdvertShowing() const;
    // Starts the slot's advert; the completion acknowledges the offer before reporting.
    void ShowSlot(const TimingSlot& slot, OfferCallback onComplete);
    static void Call(ShowCallback& callback, AdShowResult result);

    std::unique_ptr<AdProviderBase> m_provider;
    bool m_enabled = true;
    bool m_inited = false;
    ShowCallback OnRewardedVideoComplete;
    ShowCallback OnInterstitialVideoComplete;
    ReadyCheck m_readyForInterstitialsFunc;
    ReadyCheck m_readyForRewardedFunc;
    ReadyCheck m_readyForBannerFunc;
    AdLimitingFunc m_adLimitingOptionsFunc;
    ReadyCheck m_isTargettedAdsPromptRequired;
    std::string m_lastProviderRewardedVideo;
    platform::DateTime m_lasRewardedTime{};
    platform::DateTime m_lastInterstitialComplete{};
    // Replaced by PreInit; until then an empty one, so every query has settings to read.
    std::unique_ptr<AdConfigMobileSdk> m_settings;
    const ITimeManager* m_time = nullptr;
    bool m_showingRewardedVideo = false;
    bool m_isChineseMainlandUser = false;
};

} // namespace LGF
