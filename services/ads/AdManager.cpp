/*
 * Passes the game's requests to the provider and turns its reports into one result callback per
 * show. A placement becomes a timing slot, the slot's type is tested for readiness, a rewarded
 * slot waits for the player's yes, and ShowSlot starts the matching show. The show methods store
 * the callback, and the provider's Trigger calls use it up. UpdateAds notes when a rewarded advert
 * has ended, the time the next rewarded readiness test measures from. PreInit must come before
 * Init, which needs its clock and settings; without a provider, queries answer false and shows
 * fail.
 */
#include "services/ads/AdManager.h"

#include "core/debug/Logging.h"
#include "core/host/GameLGF.h"
#include "services/remote/RemoteConfigBase.h"
#include "services/ads/AdProviderBase.h"

#include <memory>

namespace LGF {

// The gates and the limiting function start as callable defaults because the queries call them
// without a check, and an empty std::function would throw. The settings start as an empty object
// for the same reason: OfferTiming() dereferences them.
AdManager::AdManager()
    : OnRewardedVideoComplete([](AdShowResult) {})
    , OnInterstitialVideoComplete([](AdShowResult) {})
    , m_readyForInterstitialsFunc([] { return true; })
    , m_readyForRewardedFunc([] { return true; })
    , m_readyForBannerFunc([] { return true; })
    , m_adLimitingOptionsFunc([] { return AdLimitingFlags::NONE; })
    , m_settings(std::make_unique<AdConfigMobileSdk>())
{
}

AdManager::~AdManager() = default;

void AdManager::PreInit(std::unique_ptr<AdConfigMobileSdk> settings, const ITimeManager& time)
{
    m_isChineseMainlandUser = false;
    // Must come before OfferTiming() is used below, since that returns a reference into the
    // settings object replaced here. Null gives empty settings, so the pointer stays valid.
    m_settings = settings ? std::move(settings) : std::make_unique<AdConfigMobileSdk>();
    m_time = &time;
    // Before the registry starts, so the slots get their remote overwrite.
    if (RemoteConfigBase* registry = GameLGF::RemoteConfig()) OfferTiming().InitRemoteConfig(*registry);
    Logging::LogAlways("Adverts : Is user identified in Mainland China - False");
}

void AdManager::Init(std::unique_ptr<AdProviderBase> adProvider, AdLimitingFunc adLimitingFunc)
{
    Logging::LogAlways("Adverts : Initialising Ad providers");
    // An empty function keeps the default that answers NONE, so GetAdLimiting stays callable.
    if (adLimitingFunc) m_adLimitingOptionsFunc = std::move(adLimitingFunc);
    if (m_time) OfferTiming().Init(*m_time);
    // Stored before its Init runs, so a call back into the manager from there already finds the
    // provider.
    m_provider = std::move(adProvider);
    if (m_provider) m_provider->Init(*this, *m_settings);
    m_inited = true;
}

platform::DateTime AdManager::DeviceNow() const { return m_time ? m_time->NowSystem() : platform::DateTime{}; }

// Finds the end of a rewarded advert by polling: ShowRewardedVideo raises m_showingRewardedVideo,
// and the first update on which the provider no longer shows one stamps the time and lowers the
// flag. The 5 s spacing therefore counts from the close, not from the start.
void AdManager::UpdateAds(float deltaTime)
{
    if (m_enabled && m_provider) {
        m_provider->UpdateService(deltaTime);
        if (m_provider->IsShowingRewardedVideo()) return;
    }
    if (m_showingRewardedVideo) {
        m_lasRewardedTime = DeviceNow();
        m_showingRewardedVideo = false;
    }
}

void AdManager::LeaveApp()
{
    if (m_provider) m_provider->LeaveApp();
}

void AdManager::ReturnToApp()
{
    if (m_provider) m_provider->ReturnToApp();
}

void AdManager::SetConsentTargettedAds(bool state)
{
    if (m_provider) m_provider->SetConsentTargettedAds(state);
}

bool AdManager::IsReadyToShowInterstitial() const
{
    return m_provider && m_provider->IsReadyToShowInterstitial() && m_readyForInterstitialsFunc();
}

bool AdManager::IsReadyToShowRewardedVideo() const
{
    // The comparison is strict: exactly 5.0 s after the close is still refused, 5.1 s passes.
    // Before PreInit both times are the 0-tick value, so the difference is 0 and the answer is
    // false; after it, with no rewarded advert closed yet, the difference is huge and passes.
    const float sinceLast = static_cast<float>((DeviceNow() - m_lasRewardedTime).TotalSeconds());
    if (!(sinceLast > MIN_LOAD_INTERVAL_VIDEO)) return false;
    return m_provider && m_provider->IsReadyToShowRewardedVideo() && m_readyForRewardedFunc();
}

bool AdManager::IsReadyToShow(AdOfferType adType) const
{
    switch (adType) {
    case AdOfferType::INTERSTITIAL: return IsReadyToShowInterstitial();
    case AdOfferType::REWARDED: return IsReadyToShowRewardedVideo();
    // Asks the provider alone; the game's banner gate counts in IsBannersEnabled.
    case AdOfferType::BANNER: return m_provider && m_provider->IsReadyToShowBanner();
    }
    return false;
}

// The three Enabled queries ask whether the offer list has slots of the type and the game's gate
// agrees. They don't ask whether an advert is loaded, so true here does not mean a show would
// succeed now.
bool AdManager::IsInterstitialsEnabled() const
{
    return OfferTiming().HasOffersOfType(AdOfferType::INTERSTITIAL) && m_readyForInterstitialsFunc();
}

bool AdManager::IsRewardedEnabled() const
{
    return OfferTiming().HasOffersOfType(AdOfferType::REWARDED) && m_readyForRewardedFunc();
}

bool AdManager::IsBannersEnabled() const
{
    return OfferTiming().HasOffersOfType(AdOfferType::BANNER) && m_readyForBannerFunc();
}

// Unlike IsReadyToShowRewardedVideo, this leaves out the game's gate and the 5 s spacing.
bool AdManager::IsRewardedVideoLoaded() const { return m_provider && m_provider->IsReadyToShowRewardedVideo(); }
bool AdManager::IsInterstitialLoaded() const { return m_provider && m_provider->IsReadyToShowInterstitial(); }
bool AdManager::IsBannerAdvertReady() const { return m_provider && m_provider->IsReadyToShowBanner(); }
bool AdManager::IsBannerAdvertShowing() const { return m_provider && m_provider->IsShowingBanner(); }
bool AdManager::IsShowingRewardedVideo() const { return m_provider && m_provider->IsShowingRewardedVideo(); }
bool AdManager::IsShowingInterstitial() const { return m_provider && m_provider->IsShowingInterstitial(); }
bool AdManager::IsInterstitialOpened() const { return m_provider && m_provider->IsInterstitialAdOpened(); }
bool AdManager::IsPreparingInterstitial() const { return m_provider && m_provider->IsPreparingInterstitial(); }
bool AdManager::ShouldSuppressAudio() const { return m_provider && m_provider->ShouldSuppressAudio(); }
bool AdManager::OnPressedBackButton() const { return m_provider && m_provider->OnPressedBackButton(); }

platform::TimeSpan AdManager::GetTimeSinceLastRewardedAdClose() const { return DeviceNow() - m_lasRewardedTime; }

float AdManager::GetSecondsSinceLastInterstitialClose() const
{
    // The date-times are subtracted before the cast, so a short gap keeps its precision as a
    // float. Until an interstitial has completed, the gap runs from the 0-tick date-time.
    return static_cast<float>((DeviceNow() - m_lastInterstitialComplete).TotalSeconds());
}

void AdManager::Call(ShowCallback& callback, AdShowResult result)
{
    // Taken first: the callback may start the next show, which keeps a new one.
    ShowCallback taken = std::move(callback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. A second
    // report for the same show then finds nothing to call.
    callback = nullptr;
    if (taken) taken(result);
}

// Each refusal answers the caller at once with AD_FAILED and leaves the stored callback of an
// earlier show alone. Only the provider's state is tested here; the game's gate belongs to
// IsReadyToShow, which callers ask first if it should count.
void AdManager::ShowInterstitial(ShowCallback onComplete)
{
    if (!onComplete) onComplete = [](AdShowResult) {};
    if (!m_enabled || !m_provider) return onComplete(AdShowResult::AD_FAILED);
    if (m_provider->IsShowingInterstitial()) {
        Logging::LogAlways("Trying to show an ad when one is already up");
        return onComplete(AdShowResult::AD_FAILED);
    }
    if (!m_provider->IsReadyToShowInterstitial()) return onComplete(AdShowResult::AD_FAILED);
    OnAdEvent.Raise(AdOfferType::INTERSTITIAL, AdEventType::SHOW);
    // Interstitials write this too, so it names the provider of the latest show of either kind.
    m_lastProviderRewardedVideo = std::string(m_provider->ProviderName());
    // An earlier show that never reported still gets its one answer, after this one started.
    ShowCallback earlier = std::exchange(OnInterstitialVideoComplete, std::move(onComplete));
    // The new callback is already stored, so a provider that reports from inside this call reaches
    // the new caller and not the earlier one.
    m_provider->ShowInterstitial();
    Call(earlier, AdShowResult::AD_FAILED);
}

// Works like ShowInterstitial, with its own callback. The 5 s spacing is not tested here but in
// IsReadyToShowRewardedVideo, so a direct call can start a show sooner.
void AdManager::ShowRewardedVideo(ShowCallback onComplete)
{
    if (!onComplete) onComplete = [](AdShowResult) {};
    if (!m_enabled || !m_provider) return onComplete(AdShowResult::AD_FAILED);
    if (m_provider->IsShowingRewardedVideo()) {
        Logging::LogAlways("Trying to show an ad when one is already up");
        return onComplete(AdShowResult::AD_FAILED);
    }
    if (!m_provider->IsReadyToShowRewardedVideo()) return onComplete(AdShowResult::AD_FAILED);
    OnAdEvent.Raise(AdOfferType::REWARDED, AdEventType::SHOW);
    // Tells UpdateAds that a close has to be timed; without it the spacing would not start again
    // after this advert.
    m_showingRewardedVideo = true;
    m_lastProviderRewardedVideo = std::string(m_provider->ProviderName());
    ShowCallback earlier = std::exchange(OnRewardedVideoComplete, std::move(onComplete));
    m_provider->ShowRewardedVideo();
    Call(earlier, AdShowResult::AD_FAILED);
}

void AdManager::ShowBannerAd()
{
    if (!m_provider || !m_provider->IsReadyToShowBanner()) return;
    m_provider->ResetBannerFailCount();
    m_provider->SetBannerShowing(true);
    m_provider->PlatformShowBanner();
}

void AdManager::HideBannerAd()
{
    // Acts on a banner that is both showing and ready; otherwise the provider's showing state
    // stays as it is.
    if (!m_provider || !m_provider->IsShowingBanner() || !m_provider->IsReadyToShowBanner()) return;
    m_provider->SetBannerShowing(false);
    m_provider->PlatformHideBanner();
}

// Like the forwarding methods below, this does nothing while there is no provider, so it may be
// called before Init.
void AdManager::PrepareInterstitial()
{
    if (m_provider) m_provider->PrepareInterstitial();
}

void AdManager::PrepareRewardedVideo()
{
    if (m_provider) m_provider->PrepareRewardedVideo();
}

void AdManager::PrepareBannerAdvert()
{
    if (m_provider) m_provider->PrepareBanner();
}

void AdManager::UnloadRewardedVideo()
{
    if (m_provider) m_provider->UnloadRewardedVideo();
}

void AdManager::SetMuted(bool muted)
{
    if (m_provider) m_provider->SetMuted(muted);
}

void AdManager::ShowDebug(bool value)
{
    if (m_provider) m_provider->ShowDebug(value);
}

void AdManager::ForceRewardedComplete()
{
    if (m_provider) m_provider->ForceRewardedComplete();
}

void AdManager::DEBUG_SetTimeUntilNextStaticAdvert(float time)
{
    if (m_provider) m_provider->DEBUG_SetTimeUntilNextStaticAdvert(time);
}

// The show's own callback runs before the event. If that callback starts another rewarded show,
// listeners hear the new SHOW before the SUCCESS or FAIL of this one.
void AdManager::TriggerRewardedAdComplete(bool success)
{
    Call(OnRewardedVideoComplete, success ? AdShowResult::AD_COMPLETED : AdShowResult::AD_FAILED);
    OnAdEvent.Raise(AdOfferType::REWARDED, success ? AdEventType::SUCCESS : AdEventType::FAIL);
}

// Answers just the caller of the show. The close time and the SUCCESS event come from
// TriggerInterstitialComplete, and FAIL from TriggerAdFailed, so the provider has to call those
// separately.
void AdManager::TriggerInterstitialAdComplete(bool success)
{
    Call(OnInterstitialVideoComplete, success ? AdShowResult::AD_COMPLETED : AdShowResult::AD_FAILED);
}

void AdManager::TriggerInterstitialComplete()
{
    m_lastInterstitialComplete = DeviceNow();
    OnAdEvent.Raise(AdOfferType::INTERSTITIAL, AdEventType::SUCCESS);
}

void AdManager::TriggerAdFailed(AdOfferType adType) { OnAdEvent.Raise(adType, AdEventType::FAIL); }

void AdManager::AcknowledgeOfferShown(std::string_view offerId) { OfferTiming().OnOfferShown(offerId); }

void AdManager::AcknowledgeOfferCompleted(std::string_view offerId) { OfferTiming().OnOfferAccepted(offerId); }

bool AdManager::IsOfferDue(std::string_view offerId) const { return OfferTiming().IsOfferDue(offerId); }

bool AdManager::HasOfferId(std::string_view id) const { return OfferTiming().HasOfferId(id); }

std::optional<AdManager::TimingSlot> AdManager::GetNextReadyAdOffer(std::string_view placementSlot,
                                                                     AdSelectionType selectionType) const
{
    auto slot = OfferTiming().GetNextAdOffer(
        placementSlot, [this](AdOfferType type) { return IsReadyToShow(type); }, selectionType);
    // Tests the chosen slot itself, so the caller gets either a slot whose advert can show now or
    // nothing.
    if (!slot || !IsReadyToShow(slot->adType)) return std::nullopt;
    return slot;
}

// Returns the selection without a final readiness test; both TryShowAdSlot forms make that test
// themselves.
std::optional<AdManager::TimingSlot> AdManager::GetNextAdOffer(std::string_view placementSlot,
                                                                AdSelectionType selectionType) const
{
    return OfferTiming().GetNextAdOffer(
        placementSlot, [this](AdOfferType type) { return IsReadyToShow(type); }, selectionType);
}

// Banners are left out, so the routines that wait on this don't hang on a banner that stays up.
bool AdManager::IsAnyAdvertShowing() const { return IsShowingInterstitial() || IsShowingRewardedVideo(); }

void AdManager::ShowSlot(const TimingSlot& slot, OfferCallback onComplete)
{
    const AdOfferType type = slot.adType;
    if (type != AdOfferType::INTERSTITIAL && type != AdOfferType::REWARDED) {
        // Nothing here shows a banner; the caller still hears that no advert came.
        if (onComplete) onComplete(AdShowResult::NO_AD_AVAILABLE, std::nullopt);
        return;
    }
    // The id is copied because the slot is a reference that may be gone when the advert ends. The
    // manager is captured as a plain pointer and must outlive the show. This runs for each result
    // the show reports, so AD_FAILED also acknowledges the offer and arrives with the advert type.
    auto completion = [this, id = slot.id, type, onComplete = std::move(onComplete)](AdShowResult result) {
        AcknowledgeOfferCompleted(id);
        if (onComplete) onComplete(result, type);
    };
    if (type == AdOfferType::INTERSTITIAL) ShowInterstitial(std::move(completion));
    else ShowRewardedVideo(std::move(completion));
}

platform::Routine AdManager::CoShowAdOffer(std::optional<TimingSlot> timingSlot, OfferCallback onComplete)
{
    if (!timingSlot || !IsReadyToShow(timingSlot->adType)) {
        if (onComplete) onComplete(AdShowResult::NO_AD_AVAILABLE, std::nullopt);
        co_return;
    }
    ShowSlot(*timingSlot, std::move(onComplete));
    // Keeps the routine going until the advert has left the screen, which may be later than the
    // callback. If the show was refused and no other advert is up, the condition is false from the
    // start.
    co_await platform::While{[this] { return IsAnyAdvertShowing(); }};
}

namespace {

// Shared with the answer callbacks: a dialog may answer after the routine is gone.
struct Answer {
    // Empty until the dialog answers; the wait below ends once it holds a value.
    std::optional<Defines::DialogResult> result;
};

// Waits on a plain pointer: the routine's frame keeps the answer alive, and a wait object
// that owns a shared pointer is destroyed twice by some compilers' coroutine code.
platform::Until AnswerArrived(const Answer* answer)
{
    return platform::Until{[answer] { return answer->result.has_value(); }};
}

} // namespace

// The strings and callbacks are taken by value because the routine outlives the call: its frame
// keeps them while it waits for dialogs and for the advert.
platform::Routine AdManager::TryShowAdSlot(std::string placementSlot, OfferCallback onComplete, DialogDelegate doOffer,
                                           DialogDelegate showConsent)
{
    std::optional<TimingSlot> slot = GetNextAdOffer(placementSlot, AdSelectionType::FIRST_IN_LIST);
    if (!slot || !IsReadyToShow(slot->adType)) {
        if (onComplete) onComplete(AdShowResult::NO_AD_AVAILABLE, std::nullopt);
        co_return;
    }
    if (slot->adType == AdOfferType::REWARDED) {
        auto offer = std::make_shared<Answer>();
        if (doOffer) doOffer([offer](Defines::DialogResult result) { offer->result = result; });
        else offer->result = Defines::DialogResult::YES;
        // Acknowledged once the offer is put up, before the answer, so a refused offer also counts
        // as shown. An interstitial slot skips this block and is not acknowledged as shown in this
        // form.
        AcknowledgeOfferShown(slot->id);
        co_await AnswerArrived(offer.get());
        if (*offer->result != Defines::DialogResult::YES) {
            if (onComplete) onComplete(AdShowResult::OFFER_REFUSED, slot->adType);
            co_return;
        }
    }
    // Asked after the offer was accepted, so a player who refuses the advert never sees the
    // question. The answer just ends the wait here and isn't read: the show goes on after either
    // one.
    if (showConsent && m_isTargettedAdsPromptRequired && m_isTargettedAdsPromptRequired()) {
        auto consent = std::make_shared<Answer>();
        showConsent([consent](Defines::DialogResult result) { consent->result = result; });
        co_await AnswerArrived(consent.get());
    }
    // Readiness may have changed while a dialog was open. The show method asks the provider again
    // and reports AD_FAILED if the advert is gone.
    ShowSlot(*slot, std::move(onComplete));
    co_await platform::While{[this] { return IsAnyAdvertShowing(); }};
}

platform::Routine AdManager::TryShowAdSlot(std::string placementSlot, ShowCallback onComplete, DialogDelegate doOffer,
                                           AdSelectionType selectionType)
{
    std::optional<TimingSlot> slot = GetNextAdOffer(placementSlot, selectionType);
    if (!slot || !IsReadyToShow(slot->adType)) {
        if (onComplete) onComplete(AdShowResult::NO_AD_AVAILABLE);
        co_return;
    }
    if (slot->adType == AdOfferType::REWARDED) {
        auto offer = std::make_shared<Answer>();
        if (doOffer) doOffer([offer](Defines::DialogResult result) { offer->result = result; });
        else offer->result = Defines::DialogResult::YES;
        co_await AnswerArrived(offer.get());
        if (*offer->result != Defines::DialogResult::YES) {
            if (onComplete) onComplete(AdShowResult::OFFER_REFUSED);
            co_return;
        }
    }
    // Comes after the answer, so here a refused rewarded offer does not count as shown, while an
    // accepted one and an interstitial both do.
    AcknowledgeOfferShown(slot->id);
    // Drops the advert type so the simpler callback fits ShowSlot, and allows for an empty
    // callback.
    ShowSlot(*slot, [onComplete = std::move(onComplete)](AdShowResult result, std::optional<AdOfferType>) {
        if (onComplete) onComplete(result);
    });
    co_await platform::While{[this] { return IsAnyAdvertShowing(); }};
}

} // namespace LGF
