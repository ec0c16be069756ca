/*
 * Exercises the fetch timers, load limits and show timeouts that ad providers share, by running a
 * real AdManager over a scripted provider that records the calls it gets. Tests advance the clock
 * and the manager frame by frame and play the ad network's part by calling the provider's
 * callbacks themselves. Outcomes are read from the recorded calls, the event and result strings,
 * the log and the remaining timer values. The manager must be given settings and clock before it
 * receives the provider.
 */
#include "services/ads/AdProviderBase.h"

#include "ManualAdTime.h"
#include "ScriptedAdProvider.h"
#include "platform/log/LogCapture.h"
#include "services/ads/AdManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using LGF::AdManager;
using Result = AdManager::AdShowResult;
using Type = LGF::AdOfferType;
using Event = LGF::AdEventType;
using Slot = LGF::AdOfferTimingConfig::TimingSlot;

class ProviderTest : public ::testing::Test {
protected:
    // Adds one slot per listed type, because automatic fetching runs only for types that have a
    // slot. Leaving a type out keeps its loads from mixing into the recorded calls.
    void Start(std::vector<Type> slotTypes = {Type::REWARDED, Type::INTERSTITIAL})
    {
        auto settings = std::make_unique<LGF::AdConfigMobileSdk>();
        for (Type type : slotTypes) {
            Slot slot;
            slot.id = "slot" + std::to_string(static_cast<int>(type));
            slot.adType = type;
            slot.placementSlots = {"any"};
            settings->m_offerTimingDefaults.offerSlots.push_back(slot);
        }
        manager.PreInit(std::move(settings), time);
        auto owned = std::make_unique<adtest::ScriptedAdProvider>();
        // The raw pointer is taken before ownership moves to the manager; it stays usable only as
        // long as the manager keeps the provider.
        provider = owned.get();
        manager.Init(std::move(owned), nullptr);
        manager.OnAdEvent.Subscribe([this](Type type, Event event) {
            // Events are stored as "type:event" in numbers, so "1:3" is event 3 for a rewarded
            // video and "0:1" is event 1 for an interstitial.
            events.push_back(std::to_string(static_cast<int>(type)) + ":" + std::to_string(static_cast<int>(event)));
        });
    }
    // Moves the clock before each update so that the manager sees the time of the frame it is
    // handling. The small slack keeps rounding in the summed steps from adding a frame: one second
    // is 60 frames, even if the sum ends just under 1.0.
    void Frames(double seconds, double step = 1.0 / 60.0)
    {
        for (double t = 0.0; t < seconds - 1e-9; t += step) {
            time.Advance(step);
            manager.UpdateAds(static_cast<float>(step));
        }
    }
    std::size_t Count(const std::string& call) const { return std::ranges::count(provider->calls, call); }

    adtest::ManualAdTime time;
    AdManager manager;
    adtest::ScriptedAdProvider* provider = nullptr;
    std::vector<std::string> events;
    // Show results as numbers, filled by the tests that pass a callback; "2" stands for
    // AD_COMPLETED.
    std::vector<std::string> results;
};

TEST_F(ProviderTest, FetchTimersStartAtTwoAndThreeSeconds)
{
    Start();
    // The checks bracket each start time: 1.9 s and 2.1 s lie either side of the interstitial's 2
    // s, and 2.1 s and 3.1 s either side of the rewarded video's 3 s.
    Frames(1.9);
    EXPECT_EQ(Count("prepareInterstitial"), 0u);
    Frames(0.2);
    EXPECT_EQ(Count("prepareInterstitial"), 1u);
    EXPECT_EQ(Count("prepareRewarded"), 0u);
    Frames(1.0);
    EXPECT_EQ(Count("prepareRewarded"), 1u);
    EXPECT_EQ(provider->BannerFetchTimer(), 0.0f) << "no banner slot: nothing fetched";
    EXPECT_EQ(Count("prepareBanner"), 0u);
}

TEST_F(ProviderTest, RewardedBackOffGrowsToTwoMinutesAndResetsOnlyOnAShow)
{
    Start({Type::REWARDED});
    std::vector<float> delays;
    for (int i = 0; i < 9; ++i) {
        // Waits out the current delay plus a little, so the next load has begun before it is made
        // to fail. The floor of 0 matters if the timer has already run below zero.
        Frames(std::max(provider->RewardedFetchTimer(), 0.0f) + 0.1);
        ASSERT_TRUE(provider->IsPreparingRewardedVideo()) << i;
        provider->OnRewardedVideoPrepareFailed();
        delays.push_back(provider->RewardedFetchTimer());
        if (i == 3) { // a fill in between does not reset the count
            // After the fourth failure a video loads and closes without being shown. The next
            // delay is still 75, five times 15, so a fill alone leaves the count as it was.
            Frames(delays.back() + 0.1);
            provider->OnRewardedVideoAvailable();
            provider->OnRewardedVideoClosed();
        }
    }
    // The delay is 15 s times the number of failures, capped at 120: the eighth failure reaches
    // the cap and the ninth stays on it.
    EXPECT_EQ(delays, (std::vector<float>{15, 30, 45, 60, 75, 90, 105, 120, 120}));
    provider->OnRewardedVideoAvailable();
    manager.ShowRewardedVideo(nullptr);
    EXPECT_EQ(provider->RewardedFailCount(), 0);
}

TEST_F(ProviderTest, SilentLoadGivesUpAfterThirtySeconds)
{
    Start({Type::REWARDED});
    platform::LogCapture log;
    Frames(3.1);
    ASSERT_TRUE(provider->IsPreparingRewardedVideo());
    // The load began at about 3.0 s, so it is some 29.9 s old after this and 30.2 s old after the
    // next step. Giving up counts as a failure, hence the first back-off of 15 s.
    Frames(29.8);
    EXPECT_TRUE(provider->IsPreparingRewardedVideo());
    Frames(0.3);
    EXPECT_FALSE(provider->IsPreparingRewardedVideo());
    EXPECT_NEAR(provider->RewardedFetchTimer(), 15.0f, 0.2f);
    EXPECT_TRUE(log.Contains("Adverts: AdProviderBase - No rewarded video received within 30 seconds - Trying again"));
}

struct ForceCase {
    const char* name;
    bool opens;
    // Seconds after the show at which no reward may have been forced yet; forcedBy is the time by
    // which it must have been.
    double notYet;
    double forcedBy;
    const char* line;
};

class RewardedTimeouts : public ProviderTest, public ::testing::WithParamInterface<ForceCase> {};

// A rewarded show that goes quiet ends in completion, not failure. The limit is 10 s if the video
// never reports opening and 30 s once it has. The open follows the show with no time between, so
// both limits can be measured from the show.
TEST_P(RewardedTimeouts, ForceTheRewardOnTheDeviceClock)
{
    const ForceCase& c = GetParam();
    Start({Type::REWARDED});
    provider->OnRewardedVideoAvailable();
    manager.ShowRewardedVideo([this](Result r) { results.push_back(std::to_string(static_cast<int>(r))); });
    if (c.opens) provider->OnRewardedVideoOpen();
    platform::LogCapture log;
    Frames(c.notYet);
    EXPECT_TRUE(results.empty());
    // The minimum view time is 10 s counted from the open, so a video that never opened does not
    // pass it, however long the wait.
    EXPECT_EQ(provider->IsMinimumViewTimePassed(), c.opens && c.notYet >= 10.0);
    Frames(c.forcedBy - c.notYet);
    EXPECT_EQ(results, std::vector<std::string>{"2"}) << "AD_COMPLETED: the player keeps the reward";
    EXPECT_TRUE(provider->IsForceGivenReward());
    // A forced completion leads to a new fetch after 5 s instead of the failure back-off.
    EXPECT_NEAR(provider->RewardedFetchTimer(), 5.0f, 0.2f);
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_EQ(events, (std::vector<std::string>{"1:1", "1:3"}));
}

const ForceCase kForceCases[] = {
    {"NeverOpens", false, 9.9, 10.05, "Adverts: Forcing a reward complete as Advert never seemed to start correctly."},
    {"OpensNeverCloses", true, 29.9, 30.05,
     "Adverts: Forcing a reward complete as Advert started, but didn't seem to ever end correctly"},
};
INSTANTIATE_TEST_SUITE_P(Table, RewardedTimeouts, ::testing::ValuesIn(kForceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProviderTest, DeviceClockJumpDecidesTheTimeoutNotFrameTime)
{
    Start({Type::REWARDED});
    provider->OnRewardedVideoAvailable();
    manager.ShowRewardedVideo(nullptr);
    // Eleven seconds pass on the clock while the frame reports a length of zero. A timeout that
    // summed frame lengths would still stand at 0 and would not fire.
    time.Advance(11.0);
    manager.UpdateAds(0.0f);
    EXPECT_TRUE(provider->IsForceGivenReward());
}

TEST_F(ProviderTest, InterstitialLoadDuringTheWaitIsIgnoredUntilTheLoadLimit)
{
    Start({Type::INTERSTITIAL});
    Frames(2.1);
    ASSERT_TRUE(provider->IsPreparingInterstitial());
    // The fill on the next line arrives inside the wait that this open restarts, so it is dropped:
    // nothing counts as loaded and the load stays pending. It ends only at its own 30 s limit,
    // which then looks like any failed load.
    provider->OnInterstitialOpen(); // an open restarts the 5 s wait
    provider->OnInterstitialAvailable();
    EXPECT_FALSE(manager.IsInterstitialLoaded());
    EXPECT_TRUE(provider->IsPreparingInterstitial());
    Frames(30.0);
    EXPECT_FALSE(provider->IsPreparingInterstitial());
    EXPECT_NEAR(provider->InterstitialFetchTimer(), 15.0f, 0.2f) << "backed off once, counting down since";
    EXPECT_TRUE(events.empty()) << "a failed load raises no FAIL";
}

TEST_F(ProviderTest, StalledInterstitialIsFailedAndCompletedAtTenSeconds)
{
    Start({Type::INTERSTITIAL});
    provider->LoadBoth();
    manager.ShowInterstitial([this](Result r) { results.push_back(std::to_string(static_cast<int>(r))); });
    // Eight seconds is well past the 2 s at which an interstitial fetch would normally start, so
    // the absence of a prepare call shows that fetching pauses during a show.
    Frames(8.0);
    EXPECT_TRUE(manager.IsShowingInterstitial());
    EXPECT_EQ(Count("prepareInterstitial"), 0u) << "nothing replaces the one on screen";
    Frames(2.1);
    EXPECT_FALSE(manager.IsShowingInterstitial());
    // The caller gets the completed value even though the advert stalled, so game flow waiting on
    // the callback goes on. The fetch timer, in contrast, treats it as a failure.
    EXPECT_EQ(results, std::vector<std::string>{"2"});
    EXPECT_EQ(events, (std::vector<std::string>{"0:1", "0:2"}));
    EXPECT_NEAR(provider->InterstitialFetchTimer(), 15.0f, 0.2f) << "backed off once, counting down since";
}

TEST_F(ProviderTest, DisabledTypeKeepsItsTimerFrozen)
{
    Start({Type::REWARDED});
    bool gate = false;
    // The check captures gate by reference, so flipping the variable later takes effect without
    // registering again. While it returns false the timer is not counted down at all, which is why
    // the value is still exactly 3.
    manager.SetReadyCheckRewarded([&] { return gate; });
    Frames(2.0);
    EXPECT_EQ(provider->RewardedFetchTimer(), 3.0f);
    gate = true;
    Frames(2.0);
    EXPECT_NEAR(provider->RewardedFetchTimer(), 1.0f, 0.02f);
}

TEST_F(ProviderTest, TestModeCountsOnWithoutLoading)
{
    Start({Type::REWARDED});
    platform::LogCapture log;
    manager.ShowDebug(true);
    EXPECT_TRUE(log.Contains(
        "Adverts: No Longer Requesting Adverts Automatically, relying on you to fetch and show via Debug Menu"));
    Frames(10.0);
    // The timer goes on past zero, from 3 down to about -7, with nothing fetched. Once test mode
    // ends it is already expired, so a load starts within the next few frames.
    EXPECT_LT(provider->RewardedFetchTimer(), -6.0f);
    EXPECT_EQ(Count("prepareRewarded"), 0u);
    manager.ShowDebug(false);
    EXPECT_TRUE(log.Contains("Adverts: Back to requesting adverts normally"));
    Frames(0.1);
    EXPECT_EQ(Count("prepareRewarded"), 1u);
}

TEST_F(ProviderTest, PreparingTwiceIsRefusedWithItsLine)
{
    // With no slots and no frames run, nothing is fetched automatically and the recorded calls
    // come from the requests below alone.
    Start({});
    platform::LogCapture log;
    manager.PrepareRewardedVideo();
    manager.PrepareRewardedVideo();
    manager.PrepareInterstitial();
    manager.PrepareInterstitial();
    manager.PrepareBannerAdvert();
    manager.PrepareBannerAdvert();
    // The second request of each kind is turned away before it reaches the scripted provider, so
    // each call appears once.
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"prepareRewarded", "prepareInterstitial", "prepareBanner"}));
    EXPECT_TRUE(log.Contains("Adverts: Scripted Preparing Rewarded Video"));
    EXPECT_TRUE(log.Contains("Adverts: AdProviderBase: Failed to prepare rewarded video as one was already preparing"));
    EXPECT_TRUE(log.Contains("Adverts: AdProviderBase: Failed to prepare interstitial as one was already preparing"));
    EXPECT_TRUE(log.Contains("Adverts: AdProviderBase: Failed to prepare banner as one was already preparing"));
}

TEST_F(ProviderTest, BannerFetchesAtOnceAndShowsThroughTheManager)
{
    Start({Type::BANNER});
    // A single frame is enough because the banner timer, unlike the other two, starts at zero.
    Frames(1.0 / 60.0);
    EXPECT_EQ(Count("prepareBanner"), 1u);
    provider->OnBannerAvailable();
    manager.ShowBannerAd();
    EXPECT_TRUE(manager.IsBannerAdvertShowing());
    manager.HideBannerAd();
    EXPECT_FALSE(manager.IsBannerAdvertShowing());
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"prepareBanner", "showBanner", "hideBanner"}));
}

} // namespace
