/*
 * Drives interstitial, rewarded and banner adverts through the SDK and brings its events back to
 * the game's update. Prepare methods create or reuse an SDK object, attach a listener with Listen
 * and start a load; show methods clear what an earlier show left behind and then ask the SDK to
 * show. HandleEvent turns each accepted event into an atomic flag or a queued paid value in the
 * shared HandOver block. UpdateService drains that block and calls the base class and the manager,
 * so neither is called from an SDK callback. Rewarded endings take one more step, a delayed call,
 * before their result is decided.
 */
#include "services/ads/AdProviderMobileSdk.h"

#include "core/debug/Logging.h"
#include "platform/services/ads/AdRequestBuilder.h"
#include "services/ads/AdConfigMobileSdk.h"
#include "services/ads/AdValueArgsWrapper.h"

#include <fmt/format.h>

namespace LGF {

using platform::AdEventKind;
using platform::AdType;

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

} // namespace

AdProviderMobileSdk::AdProviderMobileSdk(platform::AdSdkSimulator& sdk, DelayedCall delayedCall, WindowWidth windowWidth)
    : OnAdValuePingback([](const AdManager::IAdValueArgs&, const std::string&) {})
    , m_sdk(sdk)
    , m_delayedCall(std::move(delayedCall))
    , m_windowWidth(std::move(windowWidth))
{
}

AdProviderMobileSdk::~AdProviderMobileSdk()
{
    *m_alive = false;
    // Other code may still hold these objects through the shared pointers the getters expose, so
    // dropping the members would not be enough to detach the listeners.
    if (m_currentInterstitial) m_currentInterstitial->ClearListener();
    if (m_currentRewardedVideo) m_currentRewardedVideo->ClearListener();
    if (m_bannerView) m_bannerView->ClearListener();
}

void AdProviderMobileSdk::Init(AdManager& man, AdConfigBase& settings)
{
    AdProviderBase::Init(man, settings);
    // A failed cast leaves the pointer null and set-up goes on. The methods that create adverts
    // therefore check it before asking for a unit id.
    m_settings = dynamic_cast<AdConfigMobileSdk*>(&settings);
    if (!m_settings) Logging::LogError("Adverts: The advert settings are of the wrong type for the mobile SDK");
    Logging::LogAlways("Adverts : Setting up new segment for this user");
    // The SDK keeps this callback for an unknown time. The weak pointer lets a status that arrives
    // after the provider has gone be dropped without using the provider itself.
    std::weak_ptr<HandOver> handOver = m_handOver;
    // InitCompleteAction: may run on the SDK's thread, so it only keeps the status.
    m_sdk.Initialize([handOver](const platform::AdInitStatus& status) {
        if (auto block = handOver.lock()) {
            std::lock_guard lock(block->mutex);
            block->sdkInitStatus = status;
        }
    });
    m_sdk.Mediation().InitialiseFirstNetwork();
}

std::optional<platform::AdInitStatus> AdProviderMobileSdk::InitStatus() const
{
    // The status is copied out under the same lock the SDK callback writes it with. The result is
    // empty until that callback has run.
    std::lock_guard lock(m_handOver->mutex);
    return m_handOver->sdkInitStatus;
}

void AdProviderMobileSdk::SetMuted(bool muted) { m_sdk.SetApplicationMuted(muted); }

// Every network gets the same answer, each through its own setter; the fourth needs it both as a
// flag and as a string.
void AdProviderMobileSdk::PlatformSetConsentTargettedAds(bool state)
{
    platform::MediationConsent& mediation = m_sdk.Mediation();
    mediation.SetFirstNetworkHasUserConsent(state);
    mediation.SetSecondNetworkConsent(state);
    mediation.SetThirdNetworkGdprConsentMetaData(state);
    mediation.SetFourthNetworkGdprRequired(state);
    mediation.SetFourthNetworkGdprConsentString(state ? "1" : "0");
}

bool AdProviderMobileSdk::IsReadyToShowInterstitial() const
{
    // The base's flag keeps out a load it ignored; the SDK's answer notices one that expired.
    return m_isStaticInterstitialReady && m_currentInterstitial && m_currentInterstitial->IsLoaded();
}

bool AdProviderMobileSdk::HasRewardedVideoLoaded() const
{
    return m_isRewardedVideoReady && m_currentRewardedVideo && m_currentRewardedVideo->IsLoaded();
}

bool AdProviderMobileSdk::IsReadyToShowRewardedVideo() const
{
    const bool ready = HasRewardedVideoLoaded();
    Logging::LogAlways(fmt::format("Adverts : Is Rewarded Video Ready - {}", TrueFalse(ready)));
    return ready;
}

bool AdProviderMobileSdk::IsChildDirected() const
{
    return Manager() && HasFlag(Manager()->GetAdLimiting(), AdLimitingFlags::CHILD_DIRECTED);
}

platform::AdRequest AdProviderMobileSdk::GetAdRequest() const
{
    platform::AdRequestBuilder builder;
    const AdLimitingFlags flags = Manager() ? Manager()->GetAdLimiting() : AdLimitingFlags::NONE;
    // The two limits are tested separately, so a user with both flags gets both marks on the
    // request.
    if (HasFlag(flags, AdLimitingFlags::DO_NOT_TRACK)) builder.AddExtra("npa", "1");
    if (HasFlag(flags, AdLimitingFlags::CHILD_DIRECTED)) builder.TagForChildDirectedTreatment(true);
    return builder.Build();
}

// A kind that gives false here is dropped in Listen before HandleEvent sees it. For example, a
// click on a rewarded advert is filtered out, so it cannot raise the flag that ends the video; a
// click on an interstitial passes.
bool AdProviderMobileSdk::IsSubscribed(AdType listenerType, AdEventKind kind)
{
    switch (listenerType) {
    case AdType::Interstitial:
        return kind != AdEventKind::RewardEarned && kind != AdEventKind::FailedToShow;
    case AdType::Rewarded:
        return kind != AdEventKind::Clicked;
    case AdType::Banner:
        return kind == AdEventKind::Loaded || kind == AdEventKind::FailedToLoad || kind == AdEventKind::Opened
               || kind == AdEventKind::Closed;
    }
    return false;
}

void AdProviderMobileSdk::Listen(platform::AdObject& ad)
{
    // The lambda captures the block and the advert type by value and leaves the provider out, so
    // an event that arrives late has no provider pointer to follow.
    ad.SetListener([handOver = m_handOver, type = ad.Type()](const platform::AdEvent& event) {
        if (IsSubscribed(type, event.kind)) HandleEvent(*handOver, type, event);
    });
}

// On the SDK's thread: reads only the event and its sender, writes only the hand-over block.
void AdProviderMobileSdk::HandleEvent(HandOver& handOver, AdType listenerType, const platform::AdEvent& event)
{
    const std::string_view kindName = platform::AdEventKindName(event.kind);
    Logging::LogAlways(fmt::format("Adverts : SDK callback {} on the {} listener", kindName,
                                   platform::AdTypeName(listenerType)));
    if (!event.sender) {
        Logging::LogAlways(fmt::format("Adverts : {} came without a sender, ignoring it", kindName));
        return;
    }
    // From here the sender's own type picks the flag; the listener's type served the filter and
    // the log line.
    const AdType sender = event.sender->Type();
    switch (event.kind) {
    // The conditional yields a reference to one of three atomics, and the assignment sets that
    // one. Anything that is neither interstitial nor rewarded counts as a banner.
    case AdEventKind::Loaded:
        (sender == AdType::Interstitial ? handOver.interstitialLoaded
         : sender == AdType::Rewarded   ? handOver.rewardedLoaded
                                        : handOver.bannerLoaded) = true;
        break;
    case AdEventKind::FailedToLoad:
        Logging::LogAlways(fmt::format("Adverts : Failed to load - {}", event.message));
        if (sender == AdType::Interstitial) {
            Logging::LogAlways("Adverts: Failing Static Interstitials");
            handOver.failInterstitialPrepare = true;
        } else if (sender == AdType::Banner) {
            Logging::LogAlways("Adverts: Failing Banner");
            handOver.failBannerPrepare = true;
        } else {
            handOver.failRewardedVideoPrepare = true;
        }
        break;
    case AdEventKind::Opened:
        if (sender == AdType::Interstitial) handOver.interstitialOpened = true;
        else if (sender == AdType::Rewarded) handOver.rewardedOpened = true;
        break;
    case AdEventKind::Closed:
        if (sender == AdType::Interstitial) handOver.processInterstitialEndState = true;
        else if (sender == AdType::Rewarded) handOver.processingVideoEndState = true;
        break;
    // A click on an interstitial raises the same flag as a close. If both arrive between two
    // updates, they merge into one ending.
    case AdEventKind::Clicked:
        if (sender == AdType::Interstitial) handOver.processInterstitialEndState = true;
        else if (sender == AdType::Rewarded) handOver.processingVideoEndState = true;
        break;
    // This flag stays up until the next rewarded show clears it. It may be set before or after the
    // close event, as the result is read later, in ProcessRewardedVideoEndState.
    case AdEventKind::RewardEarned:
        if (sender == AdType::Rewarded) {
            Logging::LogAlways(fmt::format("Adverts: onHandleEarnedReward. Reward Amount = {}", event.reward.amount));
            handOver.rewardedVideoReceivedRewardEvent = true;
        }
        break;
    case AdEventKind::FailedToShow:
        Logging::LogAlways(fmt::format("Adverts : Failed to show - {}", event.message));
        if (sender == AdType::Rewarded) handOver.failRewardedVideoShow = true;
        else if (sender == AdType::Interstitial) handOver.failInterstitialVideoShow = true;
        break;
    case AdEventKind::Paid: {
        // The name stays "unknown" when the sender has no response info, so the value is still
        // queued and passed on.
        std::string network = "unknown";
        if (sender == AdType::Interstitial || sender == AdType::Rewarded) {
            if (auto info = event.sender->ResponseInfo()) network = info->mediationAdapterClassName;
        }
        // Flags may merge repeated events, but each paid value must be kept. They go into a queue,
        // and the deque needs the mutex that the atomics do without.
        std::lock_guard lock(handOver.mutex);
        handOver.paidValues.emplace_back(event.value, std::move(network));
        break;
    }
    }
}

void AdProviderMobileSdk::CreateNewInterstitialAd()
{
    if (m_currentInterstitial) {
        // Detaching first keeps events of the old advert from raising flags that would be taken
        // for the new one. The reset gives up just this provider's share of the object.
        m_currentInterstitial->ClearListener();
        m_currentInterstitial->Destroy();
        m_currentInterstitial.reset();
    }
    const std::string unit = m_settings ? m_settings->GetAdUnitId(AdOfferType::INTERSTITIAL, IsChildDirected()) : "";
    m_currentInterstitial = m_sdk.CreateInterstitial(unit);
    if (m_currentInterstitial) Listen(*m_currentInterstitial);
}

void AdProviderMobileSdk::CreateNewRewardedVideoAd()
{
    if (m_currentRewardedVideo) {
        m_currentRewardedVideo->ClearListener();
        m_currentRewardedVideo.reset();
    }
    const std::string unit = m_settings ? m_settings->GetAdUnitId(AdOfferType::REWARDED, IsChildDirected()) : "";
    m_currentRewardedVideo = m_sdk.CreateRewarded(unit);
    if (m_currentRewardedVideo) Listen(*m_currentRewardedVideo);
}

void AdProviderMobileSdk::CreateNewBannerAd()
{
    if (m_bannerView) {
        m_bannerView->ClearListener();
        m_bannerView.reset();
    }
    const std::string unit = m_settings ? m_settings->GetAdUnitId(AdOfferType::BANNER, IsChildDirected()) : "";
    // Width and position are read when the view is created. As PlatformPrepareBanner keeps an
    // existing view, a later SetBannerPosition does not move it.
    const int width = m_windowWidth ? m_windowWidth() : 0;
    m_bannerView = m_sdk.CreateBanner(unit, platform::AdSize::AnchoredAdaptive(width), m_bannerPosition);
    if (m_bannerView) Listen(*m_bannerView);
}

void AdProviderMobileSdk::PlatformPrepareInterstitial()
{
    Logging::LogAlways("Adverts : Requesting a new Interstitial");
    // Each interstitial load starts with a new SDK object, so a shown or failed one is not loaded
    // again. Rewarded videos follow the same pattern.
    CreateNewInterstitialAd();
    if (!m_currentInterstitial) {
        Logging::LogError("Adverts: Current Interstitial Is Null");
        return;
    }
    m_currentInterstitial->Load(GetAdRequest());
}

void AdProviderMobileSdk::PlatformPrepareRewardedVideo()
{
    Logging::LogAlways("Adverts : Requesting a new Rewarded Video");
    CreateNewRewardedVideoAd();
    if (!m_currentRewardedVideo) {
        Logging::LogError("Adverts: Current Rewarded Video Is Null");
        return;
    }
    m_currentRewardedVideo->Load(GetAdRequest());
}

void AdProviderMobileSdk::PlatformPrepareBanner()
{
    Logging::LogAlways("Adverts : Requesting a Banner");
    // Unlike the full-screen adverts, the banner view is kept, and later calls load new content
    // into it.
    if (!m_bannerView) CreateNewBannerAd();
    if (m_bannerView) m_bannerView->Load(GetAdRequest());
}

void AdProviderMobileSdk::PlatformShowInterstitial()
{
    // An end flag left from an earlier interstitial would make the next UpdateService complete
    // this one while it is still on screen.
    m_handOver->processInterstitialEndState = false;
    if (!m_currentInterstitial || !m_currentInterstitial->IsLoaded()) return;
    Logging::LogAlways(fmt::format("Adverts : Rewarded Mediation Class Name - {}",
                                   m_currentInterstitial->MediationAdapterClassName()));
    m_currentInterstitial->Show();
}

void AdProviderMobileSdk::PlatformShowRewardedVideo()
{
    m_handOver->processingVideoEndState = false;
    m_minimumViewTimePassed = false;
    // ProcessRewardedVideoEndState reads this flag without clearing it. Without the reset here, a
    // reward earned in one video would also pay for the next one, even if the player closed it
    // early.
    m_handOver->rewardedVideoReceivedRewardEvent = false;
    // The base has already taken the ready flag down for this show: ask the SDK alone.
    if (!m_currentRewardedVideo || !m_currentRewardedVideo->IsLoaded()) return;
    Logging::LogAlways(fmt::format("Adverts : Rewarded Mediation Class Name - {}",
                                   m_currentRewardedVideo->MediationAdapterClassName()));
    m_currentRewardedVideo->Show();
}

void AdProviderMobileSdk::PlatformShowBanner()
{
    Logging::LogAlways("Adverts : Showing the Banner");
    if (m_bannerView) m_bannerView->Show();
}

void AdProviderMobileSdk::PlatformHideBanner()
{
    if (m_bannerView) m_bannerView->Hide();
}

void AdProviderMobileSdk::PlatformUnloadRewardedVideo()
{
    ForgetRewardedVideo();
    m_rewardedVideoClosedEvent = true;
    m_minimumViewTimePassed = false;
}

void AdProviderMobileSdk::PlatformLeaveApp() { Logging::LogAlways("Adverts : Reporting leaving app"); }

void AdProviderMobileSdk::PlatformReturnToApp() { Logging::LogAlways("Adverts : Reporting Returning to app"); }

void AdProviderMobileSdk::HandOverLoadsAndOpens()
{
    HandOver& h = *m_handOver;
    // Each exchange reads and clears in one atomic step, so an event the SDK's thread reports in
    // between is not lost but waits for the next update. Two events of one kind between updates
    // count once.
    if (h.interstitialLoaded.exchange(false)) OnInterstitialAvailable();
    if (h.rewardedLoaded.exchange(false)) OnRewardedVideoAvailable();
    if (h.bannerLoaded.exchange(false)) {
        OnBannerAvailable();
        // A loaded banner starts hidden.
        m_isShowingBannerAdvert = false;
        if (m_bannerView) m_bannerView->Hide();
    }
    if (h.interstitialOpened.exchange(false)) OnInterstitialOpen();
    if (h.rewardedOpened.exchange(false)) OnRewardedVideoOpen();
}

void AdProviderMobileSdk::PassOnPaidValues()
{
    std::deque<std::pair<platform::AdValue, std::string>> paid;
    {
        // The swap keeps the lock short and empties the queue in one go. The pingbacks run after
        // it is released, so the SDK's thread does not wait for them, and one that calls
        // InitStatus, which takes the same mutex, cannot deadlock.
        std::lock_guard lock(m_handOver->mutex);
        paid.swap(m_handOver->paidValues);
    }
    for (auto& [value, network] : paid) {
        const AdValueArgsWrapper args(std::move(value));
        if (OnAdValuePingback) OnAdValuePingback(args, network);
    }
}

void AdProviderMobileSdk::UpdateService(float deltaTime)
{
    HandOver& h = *m_handOver;
    // Loads and opens are handled before endings and failures. When an advert opened and closed
    // between two updates, the base hears of the opening first.
    HandOverLoadsAndOpens();
    PassOnPaidValues();
    if (h.processInterstitialEndState.exchange(false)) ProcessInterstitialEndState();
    if (h.processingVideoEndState.exchange(false) && m_delayedCall) {
        // A reward the SDK reports within this second still counts.
        std::weak_ptr<bool> alive = m_alive;
        // The flag was already cleared by the exchange, so one close schedules one call. The token
        // is tested before the provider pointer is used, since the provider may be destroyed
        // during the wait.
        m_delayedCall(REWARDED_END_DELAY, [this, alive] {
            if (auto token = alive.lock(); token && *token) ProcessRewardedVideoEndState();
        });
    }
    if (h.failInterstitialPrepare.exchange(false)) OnInterstitialPrepareFailed();
    if (h.failInterstitialVideoShow.exchange(false)) {
        ForceInterstitialComplete();
        OnInterstitialShowFailed();
    }
    if (h.failRewardedVideoPrepare.exchange(false)) OnRewardedVideoPrepareFailed();
    if (h.failRewardedVideoShow.exchange(false)) {
        ForceRewardedComplete();
        RewardedBackOff();
    }
    if (h.failBannerPrepare.exchange(false)) OnBannerPrepareFailed();
    // The base's step comes last, so it works on the state that this frame's events have just set.
    AdProviderBase::UpdateService(deltaTime);
}

void AdProviderMobileSdk::ProcessInterstitialEndState()
{
    Logging::LogAlways("Adverts : Processing Advert State for Interstitial");
    // A close or a click leads here, and both count as a completed interstitial, so the result is
    // true without a further test.
    if (Manager()) Manager()->TriggerInterstitialAdComplete(true);
    OnInterstitialComplete();
}

void AdProviderMobileSdk::ProcessRewardedVideoEndState()
{
    // Read after the delay and not at the close. If the close is handled at 5.0 s and the reward
    // arrives at 5.4 s, the call at about 6.0 s still finds true.
    const bool rewarded = m_handOver->rewardedVideoReceivedRewardEvent.load();
    Logging::LogAlways(fmt::format(
        "Adverts : Processing Advert State for Video. ReceivedRewardEvent = {}. MinimumViewTimePassed = {}",
        TrueFalse(rewarded), TrueFalse(m_minimumViewTimePassed)));
    // The show's state is reset before the manager is told, so code that reacts to the result by
    // asking for another video does not find this one still marked as showing.
    m_rewardedVideoFetchTimer = RETRY_DELAY;
    m_isRewardedVideoReady = false;
    m_isPreparingRewardedVideo = false;
    m_isShowingRewardedVideo = false;
    m_rewardedVideoClosedEvent = true;
    m_timeAdvertStarted.reset();
    m_minimumViewTimePassed = false;
    if (rewarded) {
        if (Manager()) Manager()->TriggerRewardedAdComplete(true);
    } else if (!m_forceGivenReward) {
        if (Manager()) Manager()->TriggerRewardedAdComplete(false);
    }
    OnRewardedVideoComplete();
}

} // namespace LGF
