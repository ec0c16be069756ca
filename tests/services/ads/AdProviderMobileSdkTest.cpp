/*
 * Runs AdProviderMobileSdk under a real AdManager against a simulated advert SDK, on a clock moved
 * by hand. SdkFixture wires the parts together and steps them frame by frame, while results,
 * events and paid values collect in its vectors for the tests to compare. A script queued on the
 * simulator decides how the next advert loads, shows and ends, so a test queues it before the
 * frames that fetch the advert. Two tables drive the show cycle and the request flags; single
 * tests cover back-off, timeouts, expiry, consent, paid values and teardown.
 */
#include "services/ads/AdProviderMobileSdk.h"

#include "ManualAdTime.h"
#include "platform/log/LogCapture.h"
#include "platform/routine/Scheduler.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdValueArgsWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using LGF::AdManager;
using LGF::AdProviderMobileSdk;
using Result = AdManager::AdShowResult;
using Type = LGF::AdOfferType;
using Event = LGF::AdEventType;
using Slot = LGF::AdOfferTimingConfig::TimingSlot;
using Limit = LGF::AdLimitingFlags;
using platform::AdLoadOutcome;
using platform::AdScript;
using platform::AdSenderMode;
using platform::AdShowOutcome;
using platform::AdType;

constexpr double kFrame = 1.0 / 60.0;

// The enum values index these arrays directly, so the names must stand in the order of AdOfferType
// and AdEventType. A rewarded show reads "R SHOW".
std::string EventName(Type type, Event event)
{
    const char* types[] = {"I", "R", "B"};
    const char* events[] = {"LOAD", "SHOW", "FAIL", "SUCCESS"};
    return std::string(types[static_cast<int>(type)]) + " " + events[static_cast<int>(event)];
}

const char* ResultName(Result result)
{
    const char* names[] = {"NO_AD_AVAILABLE", "OFFER_REFUSED", "AD_COMPLETED", "AD_FAILED"};
    return names[static_cast<int>(result)];
}

platform::AdSimulatorSettings SimulatorSettings(platform::CallbackDelivery delivery)
{
    platform::AdSimulatorSettings settings;
    settings.delivery = delivery;
    settings.autoResolveSeconds = 0.0; // scripted rows end themselves
    return settings;
}

// The provider over a simulated SDK, stepped a frame at a time as the app does: the SDK's
// clock, its callbacks, then the advert manager and the host's delayed calls.
class SdkFixture {
public:
    // The settings and the clock must reach PreInit before the provider goes to Init. Each unit id
    // is different, so a test can tell which one was asked for.
    explicit SdkFixture(platform::CallbackDelivery delivery = platform::CallbackDelivery::Pumped,
                        Limit limiting = Limit::NONE)
        : sdk(SimulatorSettings(delivery))
        , m_limiting(limiting)
    {
        auto settings = std::make_unique<LGF::AdConfigMobileSdk>();
        settings->android = {"app", "rew-adult", "rew-child", "int-adult", "int-child", "ban-adult", "ban-child"};
        for (Type type : {Type::REWARDED, Type::INTERSTITIAL}) {
            Slot slot;
            slot.id = type == Type::REWARDED ? "r" : "i";
            slot.adType = type;
            slot.placementSlots = {"any"};
            settings->m_offerTimingDefaults.offerSlots.push_back(slot);
        }
        manager.PreInit(std::move(settings), time);
        auto owned = std::make_unique<AdProviderMobileSdk>(
            sdk, [this](float s, std::function<void()> call) { scheduler.Delay(s, std::move(call)); },
            [] { return 411; });
        // Taken before the move below: the manager owns the provider from then on, and this raw
        // pointer is good only while the manager lives.
        provider = owned.get();
        manager.Init(std::move(owned), [this] { return m_limiting; });
        manager.OnAdEvent.Subscribe([this](Type t, Event e) { events.push_back(EventName(t, e)); });
        provider->OnAdValuePingback = [this](const AdManager::IAdValueArgs& args, const std::string& network) {
            paid.push_back(std::to_string(args.Value()) + " " + args.Currency() + " " + std::to_string(args.Precision())
                           + " " + network);
        };
    }

    void Frame()
    {
        // The clock goes first so that callbacks and the manager read the new time. With worker
        // delivery the frame waits for the SDK's callbacks, which keeps them from landing at a
        // random point of a later frame and makes the timings repeatable.
        time.Advance(kFrame);
        sdk.Update(kFrame);
        if (sdk.Settings().delivery == platform::CallbackDelivery::Pumped) sdk.PumpEvents();
        else sdk.WaitForEvents();
        manager.UpdateAds(static_cast<float>(kFrame));
        scheduler.RunFrame(static_cast<float>(kFrame), static_cast<float>(kFrame));
        scheduler.RunDelayedCalls();
        // Counted at the end of the step, so a result that arrives during the first frame after a
        // show is stamped 0 seconds.
        ++frames;
    }
    void Run(double seconds)
    {
        // Rounded, as the division may fall just under a whole number and a plain cast would then
        // lose a frame: 0.05 s is 3 frames, 3.1 s is 186.
        const int n = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until `ready` holds; false after `limit` seconds.
    template <typename F> bool RunUntil(F ready, double limit = 40.0)
    {
        // The condition is tested before each frame, so one that already holds costs no time, and
        // once more after the last frame.
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            if (ready()) return true;
            Frame();
        }
        return ready();
    }
    void Show(Type type)
    {
        shownAt = frames;
        auto record = [this](Result r) {
            results.push_back(ResultName(r));
            resultAt.push_back((frames - shownAt) * kFrame);
        };
        type == Type::REWARDED ? manager.ShowRewardedVideo(record) : manager.ShowInterstitial(record);
    }

    // The order of these members matters: they are destroyed from the bottom up, so the manager
    // and its provider go before the scheduler, the simulator and the clock they refer to.
    adtest::ManualAdTime time;
    platform::AdSdkSimulator sdk;
    platform::Scheduler scheduler;
    AdManager manager;
    AdProviderMobileSdk* provider = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> results;
    std::vector<double> resultAt; // seconds after the show call
    std::vector<std::string> paid;
    long frames = 0;
    long shownAt = 0;

private:
    Limit m_limiting;
};

AdScript Script(AdShowOutcome show, AdSenderMode sender = AdSenderMode::Self)
{
    AdScript script;
    script.load = AdLoadOutcome::Fill;
    script.loadDelaySeconds = 1.0;
    script.show = show;
    script.sender = sender;
    return script;
}

struct CycleCase {
    const char* name;
    Type type;
    AdShowOutcome show;
    AdSenderMode sender;
    std::string result;
    double atLeast; // seconds after the show
    double atMost;
    std::vector<std::string> events;
    float fetchTimerAfter; // just after the result arrived, within a frame or two
};

// The caller's result and the event are separate expectations. An interstitial that fails to show
// raises FAIL, yet its caller gets AD_COMPLETED after about ten seconds; a rewarded advert that
// fails to show completes at once. Both leave a fetch wait of 15 seconds where the other rows
// leave 5. A rewarded advert that never opens is ended after 10 seconds, one that never closes
// after 30, and both count as completed. Only the rewarded close without a reward gives AD_FAILED.
const CycleCase kCycleCases[] = {
    {"RewardedEarn", Type::REWARDED, AdShowOutcome::Earn, AdSenderMode::Self, "AD_COMPLETED", 0.9, 1.1,
     {"R SHOW", "R SUCCESS"}, 5.0f},
    {"RewardedCloseWithoutReward", Type::REWARDED, AdShowOutcome::CloseWithoutReward, AdSenderMode::Self, "AD_FAILED",
     0.9, 1.1, {"R SHOW", "R FAIL"}, 5.0f},
    {"RewardedRewardAfterClose", Type::REWARDED, AdShowOutcome::RewardAfterClose, AdSenderMode::Self, "AD_COMPLETED",
     0.9, 1.1, {"R SHOW", "R SUCCESS"}, 5.0f},
    {"RewardedFailToShow", Type::REWARDED, AdShowOutcome::FailToShow, AdSenderMode::Self, "AD_COMPLETED", 0.0, 0.05,
     {"R SHOW", "R SUCCESS"}, 15.0f},
    {"RewardedNeverOpens", Type::REWARDED, AdShowOutcome::NeverOpen, AdSenderMode::Self, "AD_COMPLETED", 9.95, 10.05,
     {"R SHOW", "R SUCCESS"}, 5.0f},
    {"RewardedNeverCloses", Type::REWARDED, AdShowOutcome::NeverClose, AdSenderMode::Self, "AD_COMPLETED", 29.95, 30.05,
     {"R SHOW", "R SUCCESS"}, 5.0f},
    {"RewardedStaleSender", Type::REWARDED, AdShowOutcome::Earn, AdSenderMode::Stale, "AD_COMPLETED", 0.9, 1.1,
     {"R SHOW", "R SUCCESS"}, 5.0f},
    {"InterstitialClose", Type::INTERSTITIAL, AdShowOutcome::Earn, AdSenderMode::Self, "AD_COMPLETED", 0.0, 0.05,
     {"I SHOW", "I SUCCESS"}, 5.0f},
    {"InterstitialClickThenClose", Type::INTERSTITIAL, AdShowOutcome::ClickThenClose, AdSenderMode::Self,
     "AD_COMPLETED", 0.0, 0.05, {"I SHOW", "I SUCCESS"}, 5.0f},
    {"InterstitialFailToShow", Type::INTERSTITIAL, AdShowOutcome::FailToShow, AdSenderMode::Self, "AD_COMPLETED", 9.95,
     10.05, {"I SHOW", "I FAIL"}, 15.0f},
};

void RunCycle(const CycleCase& c, platform::CallbackDelivery delivery)
{
    SdkFixture f(delivery);
    // Only the type under test passes its ready check, so the expected events can list that type
    // alone.
    f.manager.SetReadyCheckInterstitials([&] { return c.type == Type::INTERSTITIAL; });
    f.manager.SetReadyCheckRewarded([&] { return c.type == Type::REWARDED; });
    f.sdk.ScriptNext(c.type == Type::REWARDED ? AdType::Rewarded : AdType::Interstitial, Script(c.show, c.sender));
    ASSERT_TRUE(f.RunUntil([&] { return f.manager.IsReadyToShow(c.type); }, 10.0)) << "loaded";
    f.Show(c.type);
    ASSERT_TRUE(f.RunUntil([&] { return !f.results.empty(); }, 40.0)) << "a result";
    f.Run(0.05);
    f.Run(2.0); // nothing more arrives
    // Exactly one result is required, which also means that index 0 of resultAt exists for the
    // lines below.
    ASSERT_EQ(f.results, std::vector<std::string>{c.result});
    EXPECT_GE(f.resultAt[0], c.atLeast);
    EXPECT_LE(f.resultAt[0], c.atMost);
    EXPECT_EQ(f.events, c.events);
    const float timer = c.type == Type::REWARDED ? f.provider->RewardedFetchTimer() : f.provider->InterstitialFetchTimer();
    // The 2.05 seconds run since the result have come off the timer: 5 becomes 2.95 and 15 becomes
    // 12.95. The tolerance covers the few frames around the result.
    EXPECT_NEAR(timer, c.fetchTimerAfter - 2.05f, 0.2f);
    EXPECT_FALSE(f.manager.IsShowingRewardedVideo());
    EXPECT_FALSE(f.manager.IsShowingInterstitial());
}

class ProviderCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(ProviderCycle, PumpedCallbacks) { RunCycle(GetParam(), platform::CallbackDelivery::Pumped); }
TEST_P(ProviderCycle, WorkerCallbacks) { RunCycle(GetParam(), platform::CallbackDelivery::WorkerThread); }

INSTANTIATE_TEST_SUITE_P(Table, ProviderCycle, ::testing::ValuesIn(kCycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each failed load lengthens the wait by 15 seconds up to a ceiling of 120: the third failure
// gives 45, the eighth reaches 120 and the ninth stays there.
TEST(ProviderSdk, NineNoFillsBackOffToTwoMinutes)
{
    SdkFixture f;
    f.manager.SetReadyCheckInterstitials([] { return false; });
    std::vector<float> delays;
    for (int i = 0; i < 9; ++i) {
        AdScript script;
        script.load = AdLoadOutcome::NoFill;
        script.loadDelaySeconds = 0.5;
        f.sdk.ScriptNext(AdType::Rewarded, script);
        const int before = f.provider->RewardedFailCount();
        // The limit has to exceed the longest wait plus the load, 120.5 seconds.
        ASSERT_TRUE(f.RunUntil([&] { return f.provider->RewardedFailCount() > before; }, 130.0)) << i;
        // Rounded to whole seconds because the timer may already have lost a frame when it is
        // read.
        delays.push_back(std::round(f.provider->RewardedFetchTimer()));
    }
    EXPECT_EQ(delays, (std::vector<float>{15, 30, 45, 60, 75, 90, 105, 120, 120}));
    EXPECT_TRUE(f.events.empty());
}

TEST(ProviderSdk, SilentLoadTimesOutThenRetriesAfterFifteenSeconds)
{
    SdkFixture f;
    f.manager.SetReadyCheckInterstitials([] { return false; });
    AdScript silent;
    silent.load = AdLoadOutcome::Silent;
    f.sdk.ScriptNext(AdType::Rewarded, silent);
    f.Run(3.1);
    ASSERT_TRUE(f.provider->IsPreparingRewardedVideo());
    f.Run(30.0);
    EXPECT_FALSE(f.provider->IsPreparingRewardedVideo());
    EXPECT_EQ(f.provider->RewardedFailCount(), 1);
    // The load began within the first 3.1 seconds, so its 30 second timeout was over by 33.1. The
    // wait of 15 then ends by 48.1, just inside the 48.2 seconds run in all.
    f.Run(15.1);
    EXPECT_TRUE(f.provider->IsPreparingRewardedVideo()) << "asked again";
}

TEST(ProviderSdk, ExpiredRewardedIsFetchedAgain)
{
    SdkFixture f;
    f.manager.SetReadyCheckInterstitials([] { return false; });
    AdScript expire = Script(AdShowOutcome::Earn);
    expire.load = AdLoadOutcome::Expire;
    expire.expireAfterSeconds = 2.0;
    f.sdk.ScriptNext(AdType::Rewarded, expire);
    ASSERT_TRUE(f.RunUntil([&] { return f.manager.IsRewardedVideoLoaded(); }, 10.0));
    const auto first = f.provider->CurrentRewardedVideo();
    // Past the 2 second expiry, with the replacement asked for but not loaded yet.
    f.Run(2.5);
    EXPECT_FALSE(f.manager.IsRewardedVideoLoaded());
    EXPECT_NE(f.provider->CurrentRewardedVideo(), first) << "a new object was asked for";
    ASSERT_TRUE(f.RunUntil([&] { return f.manager.IsRewardedVideoLoaded(); }, 10.0));
}

TEST(ProviderSdk, MissingSenderIsIgnoredAndTheLoadFailsAtThirtySeconds)
{
    SdkFixture f;
    f.manager.SetReadyCheckInterstitials([] { return false; });
    platform::LogCapture log;
    f.sdk.ScriptNext(AdType::Rewarded, Script(AdShowOutcome::Earn, AdSenderMode::Missing));
    // The script answers one second after the request, so ten seconds covers it. The answer is
    // dropped and the load goes on waiting, which leaves it to the timeout.
    f.Run(10.0);
    EXPECT_FALSE(f.manager.IsRewardedVideoLoaded());
    EXPECT_TRUE(log.Contains("Adverts : Loaded came without a sender, ignoring it"));
    f.Run(24.0);
    EXPECT_EQ(f.provider->RewardedFailCount(), 1);
}

TEST(ProviderSdk, InterstitialUpEightSecondsIsNotReplaced)
{
    SdkFixture f;
    f.manager.SetReadyCheckRewarded([] { return false; });
    AdScript interactive = Script(AdShowOutcome::Interactive);
    f.sdk.ScriptNext(AdType::Interstitial, interactive);
    ASSERT_TRUE(f.RunUntil([&] { return f.manager.IsReadyToShowInterstitial(); }, 10.0));
    const auto shown = f.provider->CurrentInterstitial();
    f.Show(Type::INTERSTITIAL);
    // Longer than the 5 second fetch wait in the cycle table, so a provider that fetched again
    // while the advert is up would have swapped the object by now.
    f.Run(8.0);
    EXPECT_EQ(f.provider->CurrentInterstitial(), shown);
    EXPECT_FALSE(shown->IsDestroyed());
    EXPECT_TRUE(f.sdk.ResolveShownAd(platform::AdResolution::Complete));
    f.Run(0.1);
    EXPECT_EQ(f.results, std::vector<std::string>{"AD_COMPLETED"});
    EXPECT_EQ(f.events, (std::vector<std::string>{"I SHOW", "I SUCCESS"}));
}

// An advert still open after 30 seconds is given up and counted as completed; here the SDK's real
// answer comes after that. The caller is not called twice, but a late completion raises a second R
// SUCCESS event, while a late close without reward raises nothing.
TEST(ProviderSdk, ForcedRewardThenTheSdkEndsItAfterAll)
{
    for (auto resolution : {platform::AdResolution::Complete, platform::AdResolution::CloseWithoutReward}) {
        SdkFixture f;
        f.manager.SetReadyCheckInterstitials([] { return false; });
        f.sdk.ScriptNext(AdType::Rewarded, Script(AdShowOutcome::Interactive));
        ASSERT_TRUE(f.RunUntil([&] { return f.manager.IsReadyToShowRewardedVideo(); }, 10.0));
        f.Show(Type::REWARDED);
        f.Run(30.1);
        ASSERT_EQ(f.results, std::vector<std::string>{"AD_COMPLETED"});
        f.sdk.ResolveShownAd(resolution);
        f.Run(2.0);
        EXPECT_EQ(f.results.size(), 1u) << "the caller hears once";
        const std::vector<std::string> expected =
            resolution == platform::AdResolution::Complete
                ? std::vector<std::string>{"R SHOW", "R SUCCESS", "R SUCCESS"}
                : std::vector<std::string>{"R SHOW", "R SUCCESS"};
        EXPECT_EQ(f.events, expected) << platform::AdResolutionName(resolution);
    }
}

// An empty npa means the request must not carry that extra at all, which is not the same as
// carrying "0".
struct LimitCase {
    const char* name;
    Limit limiting;
    std::optional<std::string> npa;
    bool childTag;
    const char* rewardedUnit;
    const char* interstitialUnit;
};

class RequestLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(RequestLimits, FollowTheAdLimitingFlags)
{
    const LimitCase& c = GetParam();
    SdkFixture f(platform::CallbackDelivery::Pumped, c.limiting);
    // Enough for both types to have asked for their first advert. It need not have loaded, since
    // only the request and the unit id are read.
    f.Run(3.1);
    ASSERT_TRUE(f.provider->CurrentRewardedVideo() && f.provider->CurrentInterstitial());
    for (const auto& ad : {f.provider->CurrentRewardedVideo(), f.provider->CurrentInterstitial()}) {
        auto request = ad->Request();
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->Extra("npa"), c.npa);
        EXPECT_EQ(request->childDirected, c.childTag);
    }
    EXPECT_EQ(f.provider->CurrentRewardedVideo()->UnitId(), c.rewardedUnit);
    EXPECT_EQ(f.provider->CurrentInterstitial()->UnitId(), c.interstitialUnit);
}

// The two flags act apart: DO_NOT_TRACK decides the extra, CHILD_DIRECTED decides the tag and the
// unit ids, and the last row shows that neither hides the other.
const LimitCase kLimitCases[] = {
    {"None", Limit::NONE, std::nullopt, false, "rew-adult", "int-adult"},
    {"DoNotTrack", Limit::DO_NOT_TRACK, "1", false, "rew-adult", "int-adult"},
    {"ChildDirected", Limit::CHILD_DIRECTED, std::nullopt, true, "rew-child", "int-child"},
    {"Both", Limit::DO_NOT_TRACK | Limit::CHILD_DIRECTED, "1", true, "rew-child", "int-child"},
};
INSTANTIATE_TEST_SUITE_P(Table, RequestLimits, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProviderSdk, ConsentReachesTheFourNetworks)
{
    for (bool state : {true, false}) {
        SdkFixture f;
        f.manager.SetConsentTargettedAds(state);
        const auto& m = f.sdk.Mediation();
        EXPECT_EQ(m.FirstNetworkHasUserConsent(), state);
        EXPECT_EQ(m.SecondNetworkConsent(), state);
        EXPECT_EQ(m.ThirdNetworkGdprConsentMetaData(), state);
        EXPECT_EQ(m.FourthNetworkGdprRequired(), state);
        EXPECT_EQ(m.FourthNetworkGdprConsentString(), std::string(state ? "1" : "0"));
        EXPECT_EQ(m.FirstNetworkInitialisations(), 1);
    }
}

// The loop crosses both ends of the accepted range: 1, 2 and 3 pass unchanged, while -1, 0 and 4
// become 0.
TEST(ProviderSdk, PaidPrecisionOutsideOneToThreeReadsAsZero)
{
    std::vector<int> got;
    for (int precision = -1; precision <= 4; ++precision)
        got.push_back(AdProviderMobileSdk::AdValueArgsWrapper(platform::AdValue{10, "EUR", precision}).Precision());
    EXPECT_EQ(got, (std::vector<int>{0, 0, 1, 2, 3, 0}));
}

TEST(ProviderSdk, PaidValuesArriveInOrderWithTheServingNetwork)
{
    SdkFixture f;
    f.manager.SetReadyCheckInterstitials([] { return false; });
    AdScript script = Script(AdShowOutcome::Earn);
    // The second precision, 9, is out of range and must arrive as 0, while its value and currency
    // pass unchanged.
    script.paid = {{1500, "USD", 3}, {20, "EUR", 9}};
    script.adapterClassName = "net.example.Adapter";
    f.sdk.ScriptNext(AdType::Rewarded, script);
    ASSERT_TRUE(f.RunUntil([&] { return f.manager.IsReadyToShowRewardedVideo(); }, 10.0));
    f.Show(Type::REWARDED);
    f.Run(0.1);
    EXPECT_EQ(f.paid, (std::vector<std::string>{"1500 USD 3 net.example.Adapter", "20 EUR 0 net.example.Adapter"}));
}

TEST(ProviderSdk, ProviderGoneWithEventsInFlight)
{
    {
        SdkFixture f(platform::CallbackDelivery::WorkerThread);
        f.Run(3.1);
        // Loads answer on the SDK's worker while the manager and its provider go first.
        f.sdk.Update(2.0);
    }
    // Reaching this line is the check; a callback into a destroyed provider would show as a crash
    // or in a sanitizer run.
    SUCCEED() << "no late callback touched the provider";
}

} // namespace
