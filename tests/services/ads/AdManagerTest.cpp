/*
 * Drives the advert manager through a scripted provider and a clock moved by hand. The fixture
 * writes events and callback results down as short strings, so their order is checked along with
 * their content. Start comes before any use of the manager; it hands the provider over and keeps a
 * pointer to it. The tests then play the SDK by calling the provider and the Trigger methods, and
 * call Frame where an end has to be stamped or a routine has to move on. The later tests run the
 * offer routines, which wait for dialog answers and for the show to end.
 */
#include "services/ads/AdManager.h"

#include "ManualAdTime.h"
#include "ScriptedAdProvider.h"
#include "platform/log/LogCapture.h"
#include "platform/routine/Scheduler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using LGF::AdManager;
using Result = AdManager::AdShowResult;
using Type = LGF::AdOfferType;
using Event = LGF::AdEventType;
using Slot = LGF::AdOfferTimingConfig::TimingSlot;
using Record = Slot::PushBackRecord;
using Condition = Slot::ResetCondition;
using Dialog = LGF::Defines::DialogResult;

std::string Name(Type type)
{
    switch (type) {
    case Type::INTERSTITIAL: return "I";
    case Type::REWARDED: return "R";
    case Type::BANNER: return "B";
    }
    return "?";
}

std::string Name(Event event)
{
    switch (event) {
    case Event::LOAD: return "LOAD";
    case Event::SHOW: return "SHOW";
    case Event::FAIL: return "FAIL";
    case Event::SUCCESS: return "SUCCESS";
    }
    return "?";
}

std::string Name(Result result)
{
    switch (result) {
    case Result::NO_AD_AVAILABLE: return "NO_AD_AVAILABLE";
    case Result::OFFER_REFUSED: return "OFFER_REFUSED";
    case Result::AD_COMPLETED: return "AD_COMPLETED";
    case Result::AD_FAILED: return "AD_FAILED";
    }
    return "?";
}

Slot MakeSlot(std::string id, Type type, std::string placement, float initial, std::vector<Record> pushBacks = {})
{
    Slot slot;
    slot.id = std::move(id);
    slot.adType = type;
    slot.placementSlots = {std::move(placement)};
    slot.initial = initial;
    slot.pushBacks = std::move(pushBacks);
    return slot;
}

class AdManagerTest : public ::testing::Test {
protected:
    // Called by each test and not from SetUp, so that a test can choose its slots or start a log
    // capture first. The order matters: the slots must be in the settings before PreInit takes
    // them, and PreInit comes before Init.
    void Start(std::vector<Slot> slots = {MakeSlot("r", Type::REWARDED, "revive", 0.0f),
                                          MakeSlot("i", Type::INTERSTITIAL, "postRun", 0.0f)})
    {
        auto settings = std::make_unique<LGF::AdConfigMobileSdk>();
        settings->m_offerTimingDefaults.offerSlots = std::move(slots);
        manager.PreInit(std::move(settings), time);
        auto owned = std::make_unique<adtest::ScriptedAdProvider>();
        // The manager owns the provider from Init on; this pointer lets the tests speak for the
        // SDK.
        provider = owned.get();
        manager.Init(std::move(owned), [] { return LGF::AdLimitingFlags::NONE; });
        manager.OnAdEvent.Subscribe([this](Type type, Event event) { events.push_back(Name(type) + " " + Name(event)); });
        time.Advance(0.001); // slots with no initial delay are due
    }
    // The clock moves first, so the manager stamps with the new time, and the scheduler runs last,
    // so the routines see what the manager has just updated.
    void Frame(double seconds = 1.0 / 60.0)
    {
        time.Advance(seconds);
        manager.UpdateAds(static_cast<float>(seconds));
        scheduler.RunFrame(static_cast<float>(seconds), static_cast<float>(seconds));
    }
    AdManager::ShowCallback Recorder(std::string name)
    {
        // The name is copied into the callback because the callback is kept until the advert ends,
        // long after this call has returned.
        return [this, name](Result result) { results.push_back(name + " " + Name(result)); };
    }
    AdManager::OfferCallback OfferRecorder()
    {
        return [this](Result result, std::optional<Type> type) {
            // An offer that never picked a slot has no type and is written as "none", for example
            // "NO_AD_AVAILABLE none".
            results.push_back(Name(result) + (type ? " " + Name(*type) : std::string(" none")));
        };
    }
    // A rewarded advert shown, earned and closed by the SDK; its end is stamped one frame later.
    void WatchRewarded()
    {
        provider->OnRewardedVideoAvailable();
        manager.ShowRewardedVideo(Recorder("watch"));
        provider->OnRewardedVideoOpen();
        manager.TriggerRewardedAdComplete(true);
        provider->OnRewardedVideoComplete();
    }

    adtest::ManualAdTime time;
    AdManager manager;
    adtest::ScriptedAdProvider* provider = nullptr;
    platform::Scheduler scheduler;
    std::vector<std::string> events;
    std::vector<std::string> results;
};

TEST_F(AdManagerTest, StartLinesAndSlotsStartAtInit)
{
    // Must be in place before Start, since the lines checked below are logged during
    // initialisation.
    platform::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("Adverts : Is user identified in Mainland China - False"));
    EXPECT_TRUE(log.Contains("Adverts : Initialising Ad providers"));
    EXPECT_TRUE(log.Contains("Adverts : Advert Base Init() - Static Retry Time On Launch Set To : 2"));
    EXPECT_TRUE(manager.IsInit());
    EXPECT_TRUE(manager.IsOfferDue("r"));
    EXPECT_FALSE(manager.IsChineseMainlandUser());
}

struct SpacingCase {
    const char* name;
    double after;
    bool ready;
};

class RewardedSpacing : public AdManagerTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(RewardedSpacing, CountsFromTheFirstFrameTheAdvertIsGone)
{
    Start();
    WatchRewarded();
    Frame(0.5); // the end is stamped here
    provider->OnRewardedVideoAvailable();
    // Moves only the clock, without a Frame, so the time since the stamp is exactly the value from
    // the table.
    time.Advance(GetParam().after);
    EXPECT_EQ(manager.IsReadyToShowRewardedVideo(), GetParam().ready);
    EXPECT_TRUE(manager.IsRewardedVideoLoaded()) << "the provider's own readiness knows no spacing";
}

// The gap has to be longer than five seconds: at exactly 5.0 the manager still holds the advert
// back.
const SpacingCase kSpacingCases[] = {
    {"Just4999", 4.999, false},
    {"Exactly5", 5.0, false},
    {"Just5001", 5.001, true},
};
INSTANTIATE_TEST_SUITE_P(Table, RewardedSpacing, ::testing::ValuesIn(kSpacingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, SpacingFollowsTheDeviceClockAndHoldsNothingBackAtFirst)
{
    Start();
    provider->OnRewardedVideoAvailable();
    EXPECT_TRUE(manager.IsReadyToShowRewardedVideo()) << "first rewarded advert of the process";
    WatchRewarded();
    Frame();
    provider->OnRewardedVideoAvailable();
    time.Advance(3.0);
    // Measured from the stamp the clock now stands at 3 - 60 = -57 seconds, and at -47 after the
    // next step. A negative gap counts as too short, so the wait grows until the clock has caught
    // up; the hour added later brings it to 3553 seconds.
    time.Advance(-60.0); // clock set back: longer
    time.Advance(10.0);
    EXPECT_FALSE(manager.IsReadyToShowRewardedVideo());
    time.Advance(3600.0); // set forward: over
    EXPECT_TRUE(manager.IsReadyToShowRewardedVideo());
}

TEST_F(AdManagerTest, SpacingWaitsWhileTheProviderStillShows)
{
    Start();
    provider->OnRewardedVideoAvailable();
    manager.ShowRewardedVideo(Recorder("a"));
    // Six seconds on screen is more than the spacing of five. If the time counted from the start
    // of the show, the advert would be ready again after the last Frame; it is not, because the
    // stamp is taken only once the provider has stopped showing.
    for (int i = 0; i < 60; ++i) Frame(0.1); // 6 s on screen
    provider->OnRewardedVideoComplete();
    manager.TriggerRewardedAdComplete(true);
    provider->OnRewardedVideoAvailable();
    EXPECT_TRUE(manager.IsReadyToShowRewardedVideo()) << "not stamped yet: the old stamp still counts";
    Frame();
    EXPECT_FALSE(manager.IsReadyToShowRewardedVideo());
}

struct GuardCase {
    const char* name;
    Type type;
    bool loaded;
    bool alreadyShowing;
    // Holds bare event names; the test puts the letter of the advert type in front.
    std::vector<std::string> expectedEvents;
    bool logsAlreadyUp;
};

class ShowGuards : public AdManagerTest, public ::testing::WithParamInterface<GuardCase> {
protected:
    void Show(Type type, AdManager::ShowCallback callback)
    {
        type == Type::REWARDED ? manager.ShowRewardedVideo(std::move(callback))
                               : manager.ShowInterstitial(std::move(callback));
    }
};

TEST_P(ShowGuards, AShowThatCannotStartFailsAtOnceWithoutAnEvent)
{
    const GuardCase& c = GetParam();
    Start();
    if (c.alreadyShowing) {
        provider->LoadBoth();
        Show(c.type, Recorder("first"));
        // Drops the SHOW event of the first advert, so that only what the second call raises is
        // compared.
        events.clear();
    }
    // In the rows with an advert already up this loads another one, so the refusal comes from the
    // advert on screen and not from an empty provider.
    if (c.loaded) provider->LoadBoth();
    manager.SetReadyCheckRewarded([] { return false; }); // show calls do not consult gates
    manager.SetReadyCheckInterstitials([] { return false; });
    // Started after the first show, so the count covers the second call alone.
    platform::LogCapture log;
    Show(c.type, Recorder("second"));
    EXPECT_EQ(results, std::vector<std::string>{"second AD_FAILED"});
    std::vector<std::string> expectedEvents;
    for (const std::string& e : c.expectedEvents) expectedEvents.push_back(Name(c.type) + " " + e);
    EXPECT_EQ(events, expectedEvents);
    EXPECT_EQ(log.Count("Trying to show an ad when one is already up"), c.logsAlreadyUp ? 1u : 0u);
    if (c.alreadyShowing) {
        // Removes the refusal of the second call; what arrives next can only be the end of the
        // first advert.
        results.clear();
        c.type == Type::REWARDED ? manager.TriggerRewardedAdComplete(true) : manager.TriggerInterstitialAdComplete(true);
        EXPECT_EQ(results, std::vector<std::string>{"first AD_COMPLETED"}) << "the showing advert keeps its callback";
    }
}

const GuardCase kGuardCases[] = {
    {"RewardedNothingLoaded", Type::REWARDED, false, false, {}, false},
    {"RewardedAlreadyShowing", Type::REWARDED, true, true, {}, true},
    {"InterstitialNothingLoaded", Type::INTERSTITIAL, false, false, {}, false},
    {"InterstitialAlreadyShowing", Type::INTERSTITIAL, true, true, {}, true},
};
INSTANTIATE_TEST_SUITE_P(Table, ShowGuards, ::testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, ShowRaisesShowAndTheProviderEndsIt)
{
    Start();
    provider->LoadBoth();
    manager.ShowRewardedVideo(Recorder("r"));
    EXPECT_EQ(provider->calls.back(), "showRewarded");
    EXPECT_EQ(manager.LastProviderRewardedVideo(), "Scripted");
    // The first end uses up the callback, giving "r AD_FAILED". The reward that follows still
    // raises R SUCCESS, but adds no second result.
    manager.TriggerRewardedAdComplete(false);
    manager.TriggerRewardedAdComplete(true); // a late reward: event again, callback gone
    manager.ShowInterstitial(Recorder("i"));
    manager.TriggerInterstitialAdComplete(true);
    provider->OnInterstitialComplete();
    EXPECT_EQ(results, (std::vector<std::string>{"r AD_FAILED", "i AD_COMPLETED"}));
    EXPECT_EQ(events, (std::vector<std::string>{"R SHOW", "R FAIL", "R SUCCESS", "I SHOW", "I SUCCESS"}));
    EXPECT_GE(manager.GetSecondsSinceLastInterstitialClose(), 0.0f);
    EXPECT_LT(manager.GetSecondsSinceLastInterstitialClose(), 1.0f);
}

TEST_F(AdManagerTest, ACallbackThatNeverHeardItsEndHearsFailedAfterTheNextShowStarts)
{
    Start();
    provider->OnRewardedVideoAvailable();
    manager.ShowRewardedVideo(Recorder("lost"));
    // The SDK drops the advert without a word, and the provider forgets it was showing.
    provider->OnRewardedVideoComplete();
    provider->OnRewardedVideoAvailable();
    // Starting a new show settles a callback left over from the last one: it hears AD_FAILED, so
    // its caller is not left waiting. The new callback must not be touched by that and gets its
    // own result from the end below.
    manager.ShowRewardedVideo([this](Result result) {
        results.push_back("next " + Name(result));
    });
    EXPECT_EQ(results, std::vector<std::string>{"lost AD_FAILED"});
    EXPECT_EQ(provider->calls.back(), "showRewarded");
    manager.TriggerRewardedAdComplete(true);
    EXPECT_EQ(results, (std::vector<std::string>{"lost AD_FAILED", "next AD_COMPLETED"}));
}

TEST_F(AdManagerTest, ReadinessGatesAndEnabledTypes)
{
    // With a rewarded slot only, the other two types count as not enabled, even though the
    // provider has all three loaded.
    Start({MakeSlot("r", Type::REWARDED, "revive", 0.0f)});
    provider->LoadBoth();
    provider->OnBannerAvailable();
    bool gate = false;
    // The gate is captured by reference and asked at each check, so flipping the variable later
    // changes the answer without setting the check again.
    manager.SetReadyCheckRewarded([&] { return gate; });
    manager.SetReadyCheckInterstitials([&] { return gate; });
    manager.SetReadyCheckBanner([] { return false; });
    EXPECT_FALSE(manager.IsReadyToShow(Type::REWARDED));
    EXPECT_FALSE(manager.IsReadyToShow(Type::INTERSTITIAL));
    EXPECT_TRUE(manager.IsReadyToShow(Type::BANNER)) << "the banner gate is not asked";
    // A value that is none of the known types is answered with not ready.
    EXPECT_FALSE(manager.IsReadyToShow(static_cast<Type>(7)));
    gate = true;
    EXPECT_TRUE(manager.IsReadyToShow(Type::REWARDED));
    EXPECT_TRUE(manager.IsRewardedEnabled());
    EXPECT_FALSE(manager.IsInterstitialsEnabled()) << "no interstitial slot, whatever the gate";
    EXPECT_FALSE(manager.IsBannersEnabled());
}

TEST_F(AdManagerTest, ForwardersReachTheProvider)
{
    Start();
    manager.LeaveApp();
    manager.ReturnToApp();
    manager.SetConsentTargettedAds(true);
    manager.SetConsentTargettedAds(false);
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"leave", "return", "consent(1)", "consent(0)"}));
}

// ---- offer routines ----

struct TryCase {
    const char* name;
    Type slotType;
    bool consentRequired;
    std::optional<Dialog> offerAnswer; // none: no offer dialog expected
    std::string expected;               // the OnComplete line
    std::vector<std::string> order;     // dialogs and shows, in order
    bool showPushed;                    // OFFER_SHOW records applied
    bool acceptPushed;                  // OFFER_ACCEPT records applied
};

class TryShowAdSlotTable : public AdManagerTest, public ::testing::WithParamInterface<TryCase> {};

TEST_P(TryShowAdSlotTable, DialogsThenTheShow)
{
    const TryCase& c = GetParam();
    // A record with an empty slot id pushes back its own slot, and one with an id pushes back the
    // slot named. Being shown therefore delays "s" by 100 seconds, and being accepted delays
    // "other" by 200, which lets the end of the test tell the two apart.
    Start({MakeSlot("s", c.slotType, "postRun", 0.0f,
                    {Record{"", Condition::OFFER_SHOW, 100.0f}, Record{"other", Condition::OFFER_ACCEPT, 200.0f}}),
           MakeSlot("other", Type::INTERSTITIAL, "nowhere", 0.0f)});
    provider->LoadBoth();
    provider->OnBannerAvailable();
    manager.SetTargettedAdsPromptCheck([&] { return c.consentRequired; });
    std::vector<std::string> order;
    // The dialogs only store their answer functions. The routine stays suspended until the test
    // calls one, as it would while a player is still deciding.
    AdManager::DialogAnswer pendingOffer, pendingConsent;
    auto doOffer = [&](AdManager::DialogAnswer answer) {
        order.push_back("offer");
        pendingOffer = std::move(answer);
    };
    auto showConsent = [&](AdManager::DialogAnswer answer) {
        order.push_back("consent");
        pendingConsent = std::move(answer);
    };
    auto routine = scheduler.Start(manager.TryShowAdSlot("postRun", OfferRecorder(), doOffer, showConsent));
    Frame();
    Frame();
    // A banner slot is the exception: it opens no dialog and reports its result without waiting.
    if (c.slotType != Type::BANNER) {
        EXPECT_TRUE(results.empty()) << "waits for the answer";
    }
    if (pendingOffer) {
        // The rows without an offer answer are those where no offer dialog should open, so
        // pendingOffer stays empty for them.
        pendingOffer(*c.offerAnswer);
        Frame();
    }
    // Looked at after the offer, because consent is asked only once the offer was accepted. The
    // answer is NO in every row, and the advert is shown all the same: it settles the consent, not
    // the show.
    if (pendingConsent) {
        pendingConsent(Dialog::NO);
        Frame();
    }
    // Finding "show" at position 0 tests for a prefix. The call is added after the dialogs, so
    // order reads from first dialog to show, such as offer, consent, showRewarded.
    if (!provider->calls.empty() && provider->calls.back().rfind("show", 0) == 0) order.push_back(provider->calls.back());
    // Ends the advert the way its type does. The rewarded one has to be reported as complete to
    // the manager and closed at the provider before the routine can finish in the next Frame.
    if (c.slotType == Type::REWARDED) {
        if (manager.IsShowingRewardedVideo()) {
            provider->OnRewardedVideoOpen();
            manager.TriggerRewardedAdComplete(true);
            provider->OnRewardedVideoComplete();
        }
    } else if (manager.IsShowingInterstitial()) {
        manager.TriggerInterstitialAdComplete(true);
        provider->OnInterstitialComplete();
    }
    Frame();
    EXPECT_EQ(results, std::vector<std::string>{c.expected});
    EXPECT_EQ(order, c.order);
    EXPECT_FALSE(routine.IsRunning());
    const double tillSelf = manager.OfferTiming().GetSlot("s")->GetTimeTillDue(time.now).TotalSeconds();
    const double tillOther = manager.OfferTiming().GetSlot("other")->GetTimeTillDue(time.now).TotalSeconds();
    // The limits of 50 and 150 lie well under the delays of 100 and 200, so the few frames that
    // have passed do not matter, while a slot that was not pushed back stays far below them.
    EXPECT_EQ(tillSelf > 50.0, c.showPushed);
    EXPECT_EQ(tillOther > 150.0, c.acceptPushed);
}

// An interstitial opens no offer dialog, so its show records are not applied, but showing it
// counts as accepting. A rewarded offer applies the show records whatever the answer, and the
// accept records only after YES; the third button is treated like NO.
const TryCase kTryCases[] = {
    {"InterstitialWithConsentRequired", Type::INTERSTITIAL, true, std::nullopt, "AD_COMPLETED I",
     {"consent", "showInterstitial"}, false, true},
    {"InterstitialWithoutConsent", Type::INTERSTITIAL, false, std::nullopt, "AD_COMPLETED I", {"showInterstitial"}, false,
     true},
    {"RewardedAnsweredNo", Type::REWARDED, false, Dialog::NO, "OFFER_REFUSED R", {"offer"}, true, false},
    {"RewardedAnsweredYes", Type::REWARDED, false, Dialog::YES, "AD_COMPLETED R", {"offer", "showRewarded"}, true, true},
    {"RewardedYesThenConsent", Type::REWARDED, true, Dialog::YES, "AD_COMPLETED R",
     {"offer", "consent", "showRewarded"}, true, true},
    {"RewardedThirdButton", Type::REWARDED, false, Dialog::OTHER, "OFFER_REFUSED R", {"offer"}, true, false},
    {"BannerSlot", Type::BANNER, false, std::nullopt, "NO_AD_AVAILABLE none", {}, false, false},
};
INSTANTIATE_TEST_SUITE_P(Table, TryShowAdSlotTable, ::testing::ValuesIn(kTryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, TryShowAdSlotWithNothingDueEndsAtOnce)
{
    // Due only after 100 seconds, while Start moves the clock by a thousandth, so the loaded
    // advert alone is not enough to make an offer.
    Start({MakeSlot("s", Type::REWARDED, "postRun", 100.0f)});
    provider->LoadBoth();
    int offers = 0;
    auto routine = scheduler.Start(manager.TryShowAdSlot(
        "postRun", OfferRecorder(), [&](AdManager::DialogAnswer) { ++offers; }, nullptr));
    // No Frame has run yet: the routine reaches its end within the call that starts it.
    EXPECT_EQ(results, std::vector<std::string>{"NO_AD_AVAILABLE none"});
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(offers, 0);
}

TEST_F(AdManagerTest, CoShowAdOfferShowsThePickedSlotAndWaitsForItsEnd)
{
    Start({MakeSlot("s", Type::REWARDED, "revive", 0.0f, {Record{"", Condition::OFFER_ACCEPT, 60.0f}})});
    // An empty offer is allowed and ends at once with a result, so a caller can pass on a failed
    // pick without testing it.
    auto none = scheduler.Start(manager.CoShowAdOffer(std::nullopt, OfferRecorder()));
    EXPECT_EQ(results, std::vector<std::string>{"NO_AD_AVAILABLE none"});
    results.clear();
    provider->OnRewardedVideoAvailable();
    auto offer = manager.GetNextReadyAdOffer("revive", AdManager::AdSelectionType::MOST_OVERDUE);
    ASSERT_TRUE(offer.has_value());
    auto routine = scheduler.Start(manager.CoShowAdOffer(offer, OfferRecorder()));
    // The frame passes without an end being reported, so the routine must still be waiting here.
    Frame();
    EXPECT_TRUE(routine.IsRunning());
    manager.TriggerRewardedAdComplete(false);
    provider->OnRewardedVideoClosed();
    Frame();
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(results, std::vector<std::string>{"AD_FAILED R"});
    EXPECT_GT(manager.OfferTiming().GetSlot("s")->GetTimeTillDue(time.now).TotalSeconds(), 50.0)
        << "a failed show still applies the accept records";
}

TEST_F(AdManagerTest, OlderTryShowAdSlotAppliesShowRecordsOnlyAfterYes)
{
    Start({MakeSlot("s", Type::REWARDED, "prize", 0.0f, {Record{"", Condition::OFFER_SHOW, 100.0f}})});
    provider->LoadBoth();
    AdManager::DialogAnswer pending;
    // This form takes a callback without the advert type, so its result is written without a type
    // letter.
    auto routine = scheduler.Start(manager.TryShowAdSlot(
        "prize", Recorder("old"), [&](AdManager::DialogAnswer answer) { pending = std::move(answer); },
        AdManager::AdSelectionType::FIRST_IN_LIST));
    Frame();
    EXPECT_TRUE(manager.IsOfferDue("s"));
    pending(Dialog::NO);
    Frame();
    EXPECT_EQ(results, std::vector<std::string>{"old OFFER_REFUSED"});
    // The newer routine differs: in the table above a NO still applies the show records and pushes
    // the slot back.
    EXPECT_TRUE(manager.IsOfferDue("s")) << "refused: no show records";
}

} // namespace
