/*
 * Fakes the load and show cycle of adverts with the engine's scheduler and a template object. The
 * prepare methods go through Later, which answers the base class after a fixed wait, while the
 * show methods start the ShowAd coroutine and pass it a lambda that turns its result into manager
 * callbacks. Both paths can finish after the provider has gone, so their callbacks test the shared
 * m_alive flag before touching it. For rewarded adverts m_givenReward links the normal ending with
 * ForceRewardedComplete, so that one show reports one result.
 */
#include "services/ads/AdProviderDebug.h"

#include "core/tween/TweenExtensions.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/video/MaterialLooks.h"

namespace LGF {

namespace {

const char* TypeName(AdOfferType type)
{
    switch (type) {
    case AdOfferType::INTERSTITIAL: return "INTERSTITIAL";
    case AdOfferType::REWARDED: return "REWARDED";
    case AdOfferType::BANNER: return "BANNER";
    }
    return "";
}

} // namespace

AdProviderDebug::AdProviderDebug(platform::Engine& engine)
    : m_engine(engine)
    , OnDebugAd([](bool) {})
{
}

// Pending callbacks hold weak pointers to this flag. Writing false also stops one that already has
// a locked token, which the expiry of the pointer alone would not do.
AdProviderDebug::~AdProviderDebug() { *m_alive = false; }

void AdProviderDebug::Later(float seconds, std::function<void()> call)
{
    std::weak_ptr<bool> alive = m_alive;
    // The call passed in captures the raw provider pointer, so the token has to be tested before
    // it runs. Once the provider is destroyed the delay still elapses, but nothing is called.
    m_engine.GetScheduler().Delay(seconds, [alive, call = std::move(call)] {
        if (auto token = alive.lock(); token && *token) call();
    });
}

void AdProviderDebug::PlatformPrepareRewardedVideo() { Later(FAKE_LOAD_SECONDS, [this] { OnRewardedVideoAvailable(); }); }

void AdProviderDebug::PlatformPrepareInterstitial() { Later(FAKE_LOAD_SECONDS, [this] { OnInterstitialAvailable(); }); }

void AdProviderDebug::PlatformPrepareBanner() { Later(FAKE_LOAD_SECONDS, [this] { OnBannerAvailable(); }); }

void AdProviderDebug::PlatformShowRewardedVideo()
{
    // Opens a new show: until this is cleared, the reward of the previous advert would make the
    // callback below drop its result.
    m_givenReward = false;
    OnDebugAd(true);
    m_engine.GetScheduler().Start(ShowAd(AdOfferType::REWARDED, FAKE_SHOW_SECONDS,
                                         [this, alive = std::weak_ptr<bool>(m_alive)](AdManager::AdShowResult result) {
                                             // This must stay first, because every statement after
                                             // it uses the provider through the captured pointer.
                                             if (auto token = alive.lock(); !token || !*token) return;
                                             OnDebugAd(false);
                                             OnRewardedVideoComplete();
                                             // A forced reward during the show ends the reporting
                                             // here. If ForceRewardedComplete runs at 1 s, the
                                             // manager hears true then, and the advert's own
                                             // ending at 2 s adds no second result.
                                             if (m_givenReward) return;
                                             m_givenReward = true;
                                             if (Manager())
                                                 Manager()->TriggerRewardedAdComplete(
                                                     result == AdManager::AdShowResult::AD_COMPLETED);
                                         }));
}

void AdProviderDebug::PlatformShowInterstitial()
{
    OnDebugAd(true);
    m_isStaticInterstitialReady = false;
    m_engine.GetScheduler().Start(ShowAd(AdOfferType::INTERSTITIAL, FAKE_SHOW_SECONDS,
                                         [this, alive = std::weak_ptr<bool>(m_alive)](AdManager::AdShowResult result) {
                                             if (auto token = alive.lock(); !token || !*token) return;
                                             OnInterstitialComplete();
                                             if (Manager())
                                                 Manager()->TriggerInterstitialAdComplete(
                                                     result == AdManager::AdShowResult::AD_COMPLETED);
                                         }));
}

void AdProviderDebug::ForceRewardedComplete()
{
    if (m_givenReward) return;
    if (Manager()) Manager()->TriggerRewardedAdComplete(true);
    m_givenReward = true;
}

void AdProviderDebug::PlatformUnloadRewardedVideo()
{
    ForgetRewardedVideo();
    m_rewardedVideoClosedEvent = true;
    m_minimumViewTimePassed = false;
}

// The callback is taken by value because the coroutine outlives the call that starts it. A
// reference parameter could dangle after the first suspension.
platform::Routine AdProviderDebug::ShowAd(AdOfferType type, float time,
                                          std::function<void(AdManager::AdShowResult)> onComplete)
{
    // Without the template the advert is invisible, but the loop below still waits and reports a
    // result.
    platform::SceneObject* ad = m_engine.GetTemplates().Instantiate(TEMPLATE);
    if (ad) {
        if (auto* label = ad->GetComponentInChildren<platform::Label>(true))
            label->SetText(std::string("Watch an AD! \n ") + TypeName(type));
        if (auto* image = ad->GetComponentInChildren<platform::Image>(true)) {
            // Hue is free, while saturation stays at 0.5 or more and brightness at 1, so the
            // random target is a bright colour and not a grey.
            const platform::Color target =
                platform::MaterialLooks::HsvToRgb(platform::Color{platform::Random::Range(0.0f, 1.0f),
                                                   platform::Random::Range(0.5f, 1.0f), 1.0f, 1.0f});
            TweenExtensions::TweenColor(*image, image->GetColor(), target, 2.0f).SetIgnoreTimeScale();
        }
    }
    const platform::Time& clock = m_engine.GetTime();
    const double started = clock.UnscaledSinceStart();
    AdManager::AdShowResult result = AdManager::AdShowResult::AD_COMPLETED;
    platform::Input& input = m_engine.GetInput();
    for (;;) {
        // The tests run once before the first wait and then once a frame. With a start at 10.0 and
        // a time of 2, the first frame at 12.0 or later completes. Space is tested before
        // Backspace, so pressing both in one frame counts as completed.
        if (clock.UnscaledSinceStart() - started >= time || input.ConsumeKeyDown(platform::Key::Space)) break;
        if (input.ConsumeKeyDown(platform::Key::Backspace)) {
            result = AdManager::AdShowResult::AD_FAILED;
            break;
        }
        co_await platform::NextFrame{};
    }
    // The fake advert is removed before the result goes out, so onComplete does not run ahead of
    // the clean-up.
    if (ad) m_engine.GetScene().Destroy(*ad);
    if (onComplete) onComplete(result);
}

} // namespace LGF
