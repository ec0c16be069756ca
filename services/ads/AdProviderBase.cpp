/*
 * Steps rewarded videos, interstitials and banners through waiting, loading and showing, using
 * separate flags and timers for each type. UpdateService counts a fetch timer down, calls a
 * Prepare method, and then counts a load timer up until the SDK answers or the load times out.
 * Availability notifications set the ready flag that the Show methods require; failures and
 * timeouts go through the back-off methods, which lengthen the next wait. Rewarded videos and
 * interstitials share one show start time, from which stalled shows are detected. Init must come
 * first, because without a manager UpdateService does nothing.
 */
#include "services/ads/AdProviderBase.h"

#include "core/debug/Logging.h"
#include "services/ads/AdManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace LGF {

// Sets the first waits to 2 s for an interstitial and 3 s for a rewarded video. The banner timer
// is not set here: from its default of 0 it drops below zero on the first enabled frame, so a
// banner is requested at once.
void AdProviderBase::Init(AdManager& man, AdConfigBase& /*settings*/)
{
    m_manager = &man;
    m_staticInterstitialFetchTimer = STATIC_INTERSTITIAL_INITIAL_TIME;
    m_rewardedVideoFetchTimer = REWARDED_VIDEO_INITIAL_TIME;
    m_isRewardedVideoReady = m_isPreparingRewardedVideo = m_isShowingRewardedVideo = false;
    m_isRewardedVideoAdOpened = m_rewardedVideoClosedEvent = false;
    m_isShowingInterstitial = m_isInterstitialAdOpened = m_isPreparingInterstitial = false;
    m_isStaticInterstitialReady = false;
    m_isBannerAdvertReady = m_isPreparingBannerAdvert = false;
    Logging::LogAlways(fmt::format("Adverts : Advert Base Init() - Static Retry Time On Launch Set To : {}",
                                   STATIC_INTERSTITIAL_INITIAL_TIME));
}

platform::DateTime AdProviderBase::DeviceNow() const { return m_manager ? m_manager->DeviceNow() : platform::DateTime{}; }

bool AdProviderBase::ShowStartedAtLeast(float seconds) const
{
    if (!m_timeAdvertStarted) return false;
    // Compares device clock instants, so time that passes without frames counts too. For a start
    // at 12:00:00 and 10 seconds, this turns true at 12:00:10.
    return *m_timeAdvertStarted <= DeviceNow() + platform::TimeSpan::FromSeconds(-seconds);
}

void AdProviderBase::ShowInterstitial()
{
    if (!IsReadyToShowInterstitial()) return;
    m_staticInterstitialFailCounter = 0;
    // The show state is complete before the platform call, so a failure reported from inside that
    // call can clear it without being overwritten afterwards.
    m_isShowingInterstitial = true;
    m_isInterstitialAdOpened = false;
    m_timeAdvertStarted = DeviceNow();
    m_isStaticInterstitialReady = false;
    // UpdateInterstitial does not count this down during the show, so the wait stays above zero
    // and OnInterstitialAvailable ignores a load that arrives meanwhile.
    m_staticInterstitialFetchTimer = RETRY_DELAY;
    PlatformShowInterstitial();
}

void AdProviderBase::ShowRewardedVideo()
{
    if (!IsReadyToShowRewardedVideo()) return;
    m_isShowingRewardedVideo = true;
    // The closed event and the forced reward left by the previous show must both be cleared, or
    // UpdateRewarded would not apply its timeouts to this one.
    m_rewardedVideoClosedEvent = false;
    m_isRewardedVideoReady = false;
    m_forceGivenReward = false;
    m_rewardedVideoFailCounter = 0;
    m_timeAdvertStarted = DeviceNow();
    PlatformShowRewardedVideo();
}

void AdProviderBase::ShowBanner()
{
    if (!IsReadyToShowBanner()) return;
    m_bannerFailCounter = 0;
    // The ready flag stays set, unlike for the other types: HideBanner tests it, and a hidden
    // banner can be shown again without a new load.
    m_isShowingBannerAdvert = true;
    PlatformShowBanner();
}

void AdProviderBase::HideBanner()
{
    if (!IsReadyToShowBanner()) return;
    m_isShowingBannerAdvert = false;
    PlatformHideBanner();
}

void AdProviderBase::PrepareRewardedVideo()
{
    if (m_isPreparingRewardedVideo) {
        Logging::LogAlways("Adverts: AdProviderBase: Failed to prepare rewarded video as one was already preparing");
        return;
    }
    m_isPreparingRewardedVideo = true;
    PlatformPrepareRewardedVideo();
    m_isRewardedVideoReady = false;
    Logging::LogAlways(fmt::format("Adverts: {} Preparing Rewarded Video", ProviderName()));
}

void AdProviderBase::PrepareInterstitial()
{
    if (m_isPreparingInterstitial) {
        Logging::LogAlways("Adverts: AdProviderBase: Failed to prepare interstitial as one was already preparing");
        return;
    }
    // A new interstitial object would replace the one on screen, whose close then never comes.
    if (m_isShowingInterstitial) return;
    // OnInterstitialAvailable drops loads while this timer is above zero, so a request made before
    // the wait has ended must end it, or its own answer would be ignored.
    m_staticInterstitialFetchTimer = 0.0f;
    m_isPreparingInterstitial = true;
    Logging::LogAlways("Adverts: AdProviderBase: Preparing an Interstitial");
    PlatformPrepareInterstitial();
}

void AdProviderBase::PrepareBanner()
{
    if (m_isPreparingBannerAdvert) {
        Logging::LogAlways("Adverts: AdProviderBase: Failed to prepare banner as one was already preparing");
        return;
    }
    m_isPreparingBannerAdvert = true;
    PlatformPrepareBanner();
    m_isBannerAdvertReady = false;
    Logging::LogAlways(fmt::format("Adverts: {} Preparing Banner", ProviderName()));
}

void AdProviderBase::ForceRewardedComplete()
{
    // Makes a second call harmless: the flag is lowered before the manager is told, so one show is
    // force-completed once.
    if (!m_isShowingRewardedVideo) return;
    m_isShowingRewardedVideo = false;
    m_forceGivenReward = true;
    m_rewardedVideoFetchTimer = RETRY_DELAY;
    if (m_manager) m_manager->TriggerRewardedAdComplete(true);
}

void AdProviderBase::ForceInterstitialComplete()
{
    // There is no test for a running show, because UpdateInterstitial calls this after
    // InterstitialBackOff has already lowered the flag.
    m_isPreparingInterstitial = false;
    m_isShowingInterstitial = false;
    if (m_manager) m_manager->TriggerInterstitialAdComplete(true);
}

void AdProviderBase::UnloadRewardedVideo()
{
    if (!IsReadyToShowRewardedVideo()) {
        Logging::LogAlways("Adverts: No Rewarded Video is currently loaded");
        return;
    }
    Logging::LogAlways("Adverts: Unloading a Rewarded Video");
    PlatformUnloadRewardedVideo();
}

void AdProviderBase::ShowDebug(bool value)
{
    // In this mode UpdateRewarded stops fetching by itself, and OnInterstitialAvailable accepts a
    // load even while the wait runs.
    m_DEBUG_TestAdvertSuite = value;
    Logging::LogAlways(value ? "Adverts: No Longer Requesting Adverts Automatically, relying on you to fetch and show "
                               "via Debug Menu"
                             : "Adverts: Back to requesting adverts normally");
}

// The fail counter survives a successful load; ShowRewardedVideo clears it. A failure after an
// unshown load therefore continues the longer waits.
void AdProviderBase::OnRewardedVideoAvailable()
{
    m_rewardedVideoLoadTimer = 0.0f;
    m_isRewardedVideoReady = true;
    m_isPreparingRewardedVideo = false;
}

// For example, a first timeout sets the wait to 15 s, so an answer arriving 2 s later is dropped
// and the slot stays not ready.
void AdProviderBase::OnInterstitialAvailable()
{
    // A load that arrives while the wait runs belongs to an earlier wait.
    if (m_staticInterstitialFetchTimer > 0.0f && !m_DEBUG_TestAdvertSuite) return;
    m_staticInterstitialLoadTimer = 0.0f;
    m_isPreparingInterstitial = false;
    m_isStaticInterstitialReady = true;
}

void AdProviderBase::OnBannerAvailable()
{
    m_bannerLoadTimer = 0.0f;
    m_bannerFetchTimer = 0.0f;
    m_isBannerAdvertReady = true;
    m_isPreparingBannerAdvert = false;
}

void AdProviderBase::OnInterstitialOpen()
{
    m_staticInterstitialFetchTimer = RETRY_DELAY;
    Logging::LogAlways(fmt::format("Adverts : Static Retry Time Now Set To : {}", RETRY_DELAY));
    m_isInterstitialAdOpened = true;
    m_isStaticInterstitialReady = false;
}

void AdProviderBase::OnRewardedVideoOpen()
{
    m_isRewardedVideoReady = false;
    m_isShowingRewardedVideo = true;
    // Moves UpdateRewarded from the 10 s limit for a show that has not opened to the 30 s limit
    // for one that has. Both count from the original show start, which is not renewed here.
    m_isRewardedVideoAdOpened = true;
}

void AdProviderBase::OnInterstitialComplete()
{
    m_isShowingInterstitial = false;
    m_isPreparingInterstitial = false;
    m_isStaticInterstitialReady = false;
    m_staticInterstitialFetchTimer = RETRY_DELAY;
    m_timeAdvertStarted.reset();
    // Raised last, so that a listener querying this provider finds the show already over and the
    // next wait set.
    if (m_manager) m_manager->TriggerInterstitialComplete();
}

void AdProviderBase::ForgetRewardedVideo()
{
    m_rewardedVideoFetchTimer = RETRY_DELAY;
    m_isRewardedVideoReady = false;
    m_isPreparingRewardedVideo = false;
    m_isShowingRewardedVideo = false;
    m_timeAdvertStarted.reset();
}

void AdProviderBase::OnRewardedVideoComplete()
{
    ForgetRewardedVideo();
    m_isRewardedVideoAdOpened = false;
}

// Leaves the closed event set until the next show or Init. It also clears the minimum view time
// mark, so code that needs the mark must read it before calling this.
void AdProviderBase::OnRewardedVideoClosed()
{
    m_rewardedVideoFetchTimer = RETRY_DELAY;
    m_isRewardedVideoReady = false;
    m_isPreparingRewardedVideo = false;
    m_isShowingRewardedVideo = false;
    m_rewardedVideoClosedEvent = true;
    m_minimumViewTimePassed = false;
    m_timeAdvertStarted.reset();
}

float AdProviderBase::BackOffDelay(std::int32_t failures)
{
    // Grows by 15 s per failure up to the cap: 1 failure gives 15 s, 2 give 30 s, and 8 or more
    // give 120 s.
    return std::min(AD_LOAD_FAIL_RETRY_TIME * static_cast<float>(failures), AD_LOAD_FAIL_RETRY_TIME_MAX);
}

void AdProviderBase::RewardedBackOff()
{
    ++m_rewardedVideoFailCounter;
    m_rewardedVideoFetchTimer = BackOffDelay(m_rewardedVideoFailCounter);
    // Without this reset the next load would start at the timeout and be given up on its first
    // counted frame.
    m_rewardedVideoLoadTimer = 0.0f;
    m_isRewardedVideoReady = false;
    m_isPreparingRewardedVideo = false;
    m_isShowingRewardedVideo = false;
}

void AdProviderBase::InterstitialBackOff(bool endsShow)
{
    ++m_staticInterstitialFailCounter;
    m_staticInterstitialFetchTimer = BackOffDelay(m_staticInterstitialFailCounter);
    m_staticInterstitialLoadTimer = 0.0f;
    m_isStaticInterstitialReady = false;
    m_isPreparingInterstitial = false;
    // A failed load stops here and leaves any running show and its start time untouched.
    if (!endsShow) return;
    m_isShowingInterstitial = false;
    m_isInterstitialAdOpened = false;
    m_timeAdvertStarted.reset();
    if (m_manager) m_manager->TriggerAdFailed(AdOfferType::INTERSTITIAL);
}

// The showing flag is left alone, since a failed load says nothing about a banner already on
// screen.
void AdProviderBase::BannerBackOff()
{
    ++m_bannerFailCounter;
    m_bannerFetchTimer = BackOffDelay(m_bannerFailCounter);
    m_bannerLoadTimer = 0.0f;
    m_isBannerAdvertReady = false;
    m_isPreparingBannerAdvert = false;
}

void AdProviderBase::UpdateService(float deltaTime)
{
    // The three update steps use the manager without testing it again.
    if (!m_manager) return;
    UpdateRewarded(deltaTime);
    UpdateInterstitial(deltaTime);
    UpdateBanner(deltaTime);
}

void AdProviderBase::UpdateRewarded(float deltaTime)
{
    // While a show is being watched, neither the fetch nor the load timer moves. A forced or
    // closed show is no longer watched.
    if (m_isShowingRewardedVideo && !m_forceGivenReward && !m_rewardedVideoClosedEvent) {
        if (m_isRewardedVideoAdOpened) {
            if (ShowStartedAtLeast(ANTI_STINGY_TIME)) m_minimumViewTimePassed = true;
            if (ShowStartedAtLeast(ADVERT_TIMEOUT_ANDROID_STARTED)) {
                Logging::LogAlways(
                    "Adverts: Forcing a reward complete as Advert started, but didn't seem to ever end correctly");
                ForceRewardedComplete();
            }
        } else if (ShowStartedAtLeast(ADVERT_TIMEOUT_ANDROID_NOTSTARTED)) {
            Logging::LogAlways("Adverts: Forcing a reward complete as Advert never seemed to start correctly.");
            ForceRewardedComplete();
        }
        return;
    }
    // A loaded video or disabled rewarded adverts also freeze both timers, so they resume from
    // where they stopped.
    if (m_isShowingRewardedVideo || HasRewardedVideoLoaded() || !m_manager->IsRewardedEnabled()) return;
    m_rewardedVideoFetchTimer -= deltaTime;
    if (m_rewardedVideoFetchTimer < 0.0f && !m_isPreparingRewardedVideo) {
        // The timer stays below zero in test mode, so the fetch happens on the next eligible frame
        // after the mode is switched off.
        if (m_DEBUG_TestAdvertSuite) return;
        Logging::LogAlways(fmt::format("Adverts: AdProviderBase - Preparing a new rewarded video as Fetch Timer is "
                                       "ready.  Current fetch time is : {}",
                                       RETRY_DELAY));
        PrepareRewardedVideo();
    } else if (m_isPreparingRewardedVideo) {
        m_rewardedVideoLoadTimer += deltaTime;
        if (m_rewardedVideoLoadTimer >= ADVERT_VIDEO_FETCH_TIMEOUT) {
            Logging::LogAlways(fmt::format(
                "Adverts: AdProviderBase - No rewarded video received within {} seconds - Trying again",
                ADVERT_VIDEO_FETCH_TIMEOUT));
            // A timeout counts as a failed load, so the next request waits for the back-off rather
            // than going out at once.
            RewardedBackOff();
        }
    }
}

void AdProviderBase::UpdateInterstitial(float deltaTime)
{
    // Stalled: still flagged as showing 10 s after its start (it failed to show, or its
    // close never came).
    if (m_isShowingInterstitial && ShowStartedAtLeast(ANTI_STINGY_TIME)) {
        Logging::LogAlways("Adverts: AdProviderBase - An Interstitial Has Failed to show, so failing it");
        // The back-off raises the failure and the next call raises completion, so the manager
        // hears both for a stalled show. ShowInterstitial zeroed the counter, so with no other
        // failure since, the wait becomes 15 s.
        InterstitialBackOff(true);
        ForceInterstitialComplete();
    } else if (m_isPreparingInterstitial) {
        // Runs before the enabled test below, so a pending load can still time out while
        // interstitials are disabled.
        m_staticInterstitialLoadTimer += deltaTime;
        if (m_staticInterstitialLoadTimer >= ADVERT_INTERSTITIAL_FETCH_TIMEOUT) {
            Logging::LogAlways(fmt::format(
                "Adverts: AdProviderBase - No static advert received within {} seconds - Trying again",
                ADVERT_INTERSTITIAL_FETCH_TIMEOUT));
            InterstitialBackOff(false);
        }
    }
    if (m_isShowingInterstitial || !m_manager->IsInterstitialsEnabled()) return;
    if (IsReadyToShowInterstitial() || m_isPreparingInterstitial) return;
    // Reached in the same frame as a back-off too, so a new 15 s wait loses this frame's delta
    // immediately.
    m_staticInterstitialFetchTimer -= deltaTime;
    if (m_staticInterstitialFetchTimer < 0.0f) PrepareInterstitial();
}

void AdProviderBase::UpdateBanner(float deltaTime)
{
    if (!m_manager->IsBannersEnabled()) return;
    // A banner that is ready but hidden needs no fetch, and one on screen is not replaced.
    if (!IsReadyToShowBanner() && !m_isPreparingBannerAdvert && !m_isShowingBannerAdvert) {
        m_bannerFetchTimer -= deltaTime;
        if (m_bannerFetchTimer < 0.0f) PrepareBanner();
    }
    // Tested separately rather than as an else, so a banner requested just above already has this
    // frame's delta added to its load time.
    if (!IsReadyToShowBanner() && m_isPreparingBannerAdvert) {
        m_bannerLoadTimer += deltaTime;
        if (m_bannerLoadTimer >= ADVERT_BANNER_FETCH_TIMEOUT) {
            Logging::LogAlways(fmt::format("Adverts: AdProviderBase - No banner received within {} seconds - Trying again",
                                           ADVERT_BANNER_FETCH_TIMEOUT));
            BannerBackOff();
        }
    }
}

} // namespace LGF
