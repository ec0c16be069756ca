/*
 * Drives the simulated advert SDK without an engine and checks which events each advert raises, in
 * what order and for whom. A test usually queues a script for the next load, creates an advert,
 * attaches a Recorder and calls Load. Update then moves simulated time past the load delay, Show
 * plays the scripted ending, and PumpEvents hands the queued events to the listener. Adverts
 * change state in Load, Update and Show, but listeners hear of it only at the pump, so several
 * steps can share one pump. The last test uses a worker thread for delivery instead and checks
 * that no event is lost or repeated.
 */
#include "platform/services/ThreadSafeQueue.h"
#include "platform/services/ads/AdRequestBuilder.h"
#include "platform/services/ads/AdSdkSimulator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

using namespace platform;

namespace platform {
// Lives in the enum's namespace so that GoogleTest finds it by argument-dependent lookup, and
// outside the unnamed namespace so that the overlay tests can link to it.
void PrintTo(AdEventKind kind, std::ostream* os)
{
    *os << AdEventKindName(kind);
}
} // namespace platform

namespace {

// With pumped delivery no listener runs until the test calls PumpEvents, which lets a test check
// that nothing has arrived yet.
AdSimulatorSettings PumpedSettings()
{
    AdSimulatorSettings settings;
    settings.delivery = CallbackDelivery::Pumped;
    return settings;
}

// Collects what one advert's listener receives, in order.
struct Recorder {
    std::vector<AdEvent> events;

    // The listener keeps a pointer to this Recorder, so the Recorder must stay at the same address
    // and outlive every delivery to it.
    void Attach(AdObject& ad)
    {
        ad.SetListener([this](const AdEvent& event) { events.push_back(event); });
    }
    std::vector<AdEventKind> Kinds() const
    {
        std::vector<AdEventKind> kinds;
        for (const auto& event : events) kinds.push_back(event.kind);
        return kinds;
    }
};

// Lets the table test treat the three kinds of advert alike through their common base. The switch
// has no default, so a compiler can warn when a new type is not handled; the final return only
// satisfies the function's signature.
std::shared_ptr<AdObject> Create(AdSdkSimulator& sdk, AdType type)
{
    switch (type) {
    case AdType::Interstitial: return sdk.CreateInterstitial("unit-interstitial");
    case AdType::Rewarded: return sdk.CreateRewarded("unit-rewarded");
    case AdType::Banner: return sdk.CreateBanner("unit-banner", AdSize::AnchoredAdaptive(360), BannerPosition::Bottom);
    }
    return nullptr;
}

using K = AdEventKind;

struct OutcomeCase {
    const char* name;
    AdType type;
    AdScript script;
    std::vector<AdEventKind> afterLoad; // after the load delay has passed
    std::vector<AdEventKind> afterShow; // after Show (and the auto-resolve time)
};

// Gives the scripts one set of times, which the tests rely on: they step to just before or exactly
// to the 2.0 s load delay, and past the further 3.0 s until expiry. Change these numbers and the
// Update calls below have to follow.
AdScript Script(AdLoadOutcome load, AdShowOutcome show, std::vector<AdValue> paid = {})
{
    AdScript script;
    script.load = load;
    script.loadDelaySeconds = 2.0;
    script.expireAfterSeconds = 3.0;
    script.show = show;
    script.paid = std::move(paid);
    return script;
}

void PrintTo(const OutcomeCase& c, std::ostream* os)
{
    *os << c.name;
}

// The two differ in amount, currency and precision, so a mix-up between them would show. The
// simulator passes both precisions on unchanged.
const AdValue kInRange{4200, "EUR", 3};
const AdValue kOutOfRange{17, "USD", 7};

class AdScriptedOutcome : public testing::TestWithParam<OutcomeCase> {};

// Takes one table row through loading and showing. The recorder is emptied between the two halves,
// so afterShow lists only what Show and the time after it caused.
TEST_P(AdScriptedOutcome, ReachesItsEventSequence)
{
    const auto& c = GetParam();
    AdSdkSimulator sdk(PumpedSettings());
    sdk.ScriptNext(c.type, c.script);
    auto ad = Create(sdk, c.type);
    Recorder recorder;
    recorder.Attach(*ad);

    ad->Load(AdRequestBuilder().Build());
    // 1.9 s is just short of the 2.0 s delay; the next 0.2 s brings the total to 2.1 s and past
    // it.
    sdk.Update(1.9);
    sdk.PumpEvents();
    EXPECT_TRUE(recorder.events.empty()) << "nothing before the load delay";

    sdk.Update(0.2);
    sdk.PumpEvents();
    EXPECT_EQ(recorder.Kinds(), c.afterLoad);
    // Derived from the expected events, so the table needs no extra column. The emptiness check
    // comes first because a silent load expects no events, and front() on an empty vector is
    // undefined.
    const bool filled = !c.afterLoad.empty() && c.afterLoad.front() == K::Loaded;
    EXPECT_EQ(ad->IsLoaded(), filled);

    if (c.script.load == AdLoadOutcome::Expire) {
        // Brings the total to 5.1 s, past the 2.0 s delay plus 3.0 s of lifetime. The advert did
        // report Loaded earlier, so a caller must ask IsLoaded again before showing it.
        sdk.Update(3.0);
        EXPECT_FALSE(ad->IsLoaded()) << "expired";
    }
    recorder.events.clear();
    ad->Show();
    sdk.Update(10.0); // beyond the auto-resolve time
    sdk.PumpEvents();
    EXPECT_EQ(recorder.Kinds(), c.afterShow);
    // Holds for every row, including the one that never closes: although no Closed event came, no
    // advert is left waiting for a key.
    EXPECT_FALSE(sdk.ShownAd().has_value());
    // Scripts in this table leave the sender mode alone, so each event must name the advert that
    // was shown.
    for (const auto& event : recorder.events) EXPECT_EQ(event.sender, ad) << AdEventKindName(event.kind);
}

// The rows also fix some less obvious rules. Showing a full-screen advert that did not load, or
// has expired, raises FailedToShow, while a banner's Show raises nothing either way. An
// interstitial scripted to earn closes without a reward. A reward may arrive after Closed, so a
// consumer cannot take Closed as the final word. Interactive completes with the reward when no key
// comes in time.
INSTANTIATE_TEST_SUITE_P(Table, AdScriptedOutcome, testing::Values(
    OutcomeCase{"RewardedEarn", AdType::Rewarded, Script(AdLoadOutcome::Fill, AdShowOutcome::Earn, {kInRange}),
                {K::Loaded}, {K::Opened, K::Paid, K::RewardEarned, K::Closed}},
    OutcomeCase{"RewardedCloseWithoutReward", AdType::Rewarded, Script(AdLoadOutcome::Fill, AdShowOutcome::CloseWithoutReward),
                {K::Loaded}, {K::Opened, K::Closed}},
    OutcomeCase{"RewardedRewardAfterClose", AdType::Rewarded, Script(AdLoadOutcome::Fill, AdShowOutcome::RewardAfterClose),
                {K::Loaded}, {K::Opened, K::Closed, K::RewardEarned}},
    OutcomeCase{"RewardedFailToShow", AdType::Rewarded, Script(AdLoadOutcome::Fill, AdShowOutcome::FailToShow),
                {K::Loaded}, {K::FailedToShow}},
    OutcomeCase{"RewardedNeverOpen", AdType::Rewarded, Script(AdLoadOutcome::Fill, AdShowOutcome::NeverOpen),
                {K::Loaded}, {}},
    OutcomeCase{"RewardedNeverClose", AdType::Rewarded, Script(AdLoadOutcome::Fill, AdShowOutcome::NeverClose, {kOutOfRange}),
                {K::Loaded}, {K::Opened, K::Paid}},
    OutcomeCase{"RewardedInteractiveAutoCompletes", AdType::Rewarded, Script(AdLoadOutcome::Fill, AdShowOutcome::Interactive),
                {K::Loaded}, {K::Opened, K::RewardEarned, K::Closed}},
    OutcomeCase{"RewardedNoFill", AdType::Rewarded, Script(AdLoadOutcome::NoFill, AdShowOutcome::Earn),
                {K::FailedToLoad}, {K::FailedToShow}},
    OutcomeCase{"RewardedSilent", AdType::Rewarded, Script(AdLoadOutcome::Silent, AdShowOutcome::Earn),
                {}, {K::FailedToShow}},
    OutcomeCase{"RewardedExpire", AdType::Rewarded, Script(AdLoadOutcome::Expire, AdShowOutcome::Earn),
                {K::Loaded}, {K::FailedToShow}},
    OutcomeCase{"InterstitialEarnHasNoReward", AdType::Interstitial, Script(AdLoadOutcome::Fill, AdShowOutcome::Earn, {kInRange, kOutOfRange}),
                {K::Loaded}, {K::Opened, K::Paid, K::Paid, K::Closed}},
    OutcomeCase{"InterstitialClickThenClose", AdType::Interstitial, Script(AdLoadOutcome::Fill, AdShowOutcome::ClickThenClose),
                {K::Loaded}, {K::Opened, K::Clicked, K::Closed}},
    OutcomeCase{"InterstitialNoFill", AdType::Interstitial, Script(AdLoadOutcome::NoFill, AdShowOutcome::Earn),
                {K::FailedToLoad}, {K::FailedToShow}},
    OutcomeCase{"BannerFill", AdType::Banner, Script(AdLoadOutcome::Fill, AdShowOutcome::Earn),
                {K::Loaded}, {}},
    OutcomeCase{"BannerNoFill", AdType::Banner, Script(AdLoadOutcome::NoFill, AdShowOutcome::Earn),
                {K::FailedToLoad}, {}}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST(AdSdkSimulator, PaidEventsCarryValueCurrencyAndRawPrecision)
{
    AdSdkSimulator sdk(PumpedSettings());
    sdk.ScriptNext(AdType::Rewarded, Script(AdLoadOutcome::Fill, AdShowOutcome::Earn, {kInRange, kOutOfRange}));
    auto ad = sdk.CreateRewarded("r");
    Recorder recorder;
    recorder.Attach(*ad);
    ad->Load(AdRequestBuilder().Build());
    // Exactly the scripted delay, so a load has to complete on reaching it and not only after it.
    // Nothing is pumped before Show, so the single pump below delivers the load and show events
    // together.
    sdk.Update(2.0);
    ad->Show();
    sdk.PumpEvents();
    std::vector<AdValue> paid;
    for (const auto& event : recorder.events)
        if (event.kind == K::Paid) paid.push_back(event.value);
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].valueMicros, 4200);
    // The code is copied through as text, next to an amount counted in millionths: 4200 stands for
    // 0.0042 EUR.
    EXPECT_EQ(paid[0].currencyCode, "EUR");
    EXPECT_EQ(paid[0].precision, 3);
    EXPECT_EQ(paid[1].precision, 7) << "out-of-range precision is passed on for the consumer to map";
}

// An event's sender cannot be relied on to identify the advert: it may be a different object of
// the same type, or null. Delivery still goes to the listener of the advert that was loaded, so a
// consumer should tell adverts apart by the listener they set.
TEST(AdSdkSimulator, StaleAndMissingSendersReachTheListenerOfTheLoadedObject)
{
    AdSdkSimulator sdk(PumpedSettings());
    for (auto mode : {AdSenderMode::Stale, AdSenderMode::Missing}) {
        auto script = Script(AdLoadOutcome::Fill, AdShowOutcome::Earn);
        script.sender = mode;
        sdk.ScriptNext(AdType::Interstitial, script);
        auto ad = sdk.CreateInterstitial("i");
        Recorder recorder;
        recorder.Attach(*ad);
        ad->Load(AdRequestBuilder().Build());
        sdk.Update(2.0);
        ad->Show();
        sdk.PumpEvents();
        ASSERT_EQ(recorder.Kinds(), (std::vector<K>{K::Loaded, K::Opened, K::Closed}));
        for (const auto& event : recorder.events) {
            if (mode == AdSenderMode::Missing) {
                EXPECT_EQ(event.sender, nullptr);
            } else {
                // Stops here on null, since the type check below dereferences the sender.
                ASSERT_NE(event.sender, nullptr);
                EXPECT_NE(event.sender, ad);
                EXPECT_EQ(event.sender->Type(), AdType::Interstitial);
            }
        }
    }
}

TEST(AdSdkSimulator, LoadedAdKeepsItsRequestAndResponseInfo)
{
    AdSdkSimulator sdk(PumpedSettings());
    auto script = Script(AdLoadOutcome::Fill, AdShowOutcome::Earn);
    script.adapterClassName = "network.three.Adapter";
    sdk.ScriptNext(AdType::Rewarded, script);
    auto ad = sdk.CreateRewarded("r");
    // Before any load the adapter name is empty and there is no response info; both are filled in
    // by a successful load.
    EXPECT_EQ(ad->MediationAdapterClassName(), "");
    EXPECT_FALSE(ad->ResponseInfo().has_value());
    ad->Load(AdRequestBuilder().AddExtra("npa", "1").TagForChildDirectedTreatment(true).Build());
    sdk.Update(2.0);
    // True without a pump: the state changes in Update, and only the notification waits in the
    // queue.
    ASSERT_TRUE(ad->IsLoaded());
    ASSERT_TRUE(ad->Request().has_value());
    EXPECT_EQ(ad->Request()->Extra("npa"), "1");
    EXPECT_TRUE(ad->Request()->childDirected);
    EXPECT_EQ(ad->MediationAdapterClassName(), "network.three.Adapter");
    EXPECT_EQ(ad->ResponseInfo()->mediationAdapterClassName, "network.three.Adapter");
    EXPECT_FALSE(ad->ResponseInfo()->responseId.empty());
}

TEST(AdSdkSimulator, UnscriptedLoadsFollowFillRateAndLatency)
{
    auto settings = PumpedSettings();
    // The pair is fill rate, then latency in seconds. Rates of 0 and 1 leave nothing to chance, so
    // the outcome is certain without a script.
    settings.For(AdType::Interstitial) = {0.0f, 4.0};
    settings.For(AdType::Rewarded) = {1.0f, 0.5};
    AdSdkSimulator sdk(settings);
    auto interstitial = sdk.CreateInterstitial("i");
    auto rewarded = sdk.CreateRewarded("r");
    Recorder ri, rr;
    ri.Attach(*interstitial);
    rr.Attach(*rewarded);
    interstitial->Load(AdRequestBuilder().Build());
    rewarded->Load(AdRequestBuilder().Build());
    sdk.Update(0.5);
    sdk.PumpEvents();
    EXPECT_EQ(rr.Kinds(), std::vector<K>{K::Loaded});
    EXPECT_TRUE(ri.events.empty());
    // 0.5 + 3.5 reaches the 4.0 s latency exactly, and both numbers are exact in binary, so no
    // rounding can leave the load just short.
    sdk.Update(3.5);
    sdk.PumpEvents();
    EXPECT_EQ(ri.Kinds(), std::vector<K>{K::FailedToLoad});
    EXPECT_EQ(ri.events[0].message, "No fill.");
}

// Stands in for the overlay: finds the shown advert, turns a key into a resolution and applies it.
// Each key gets a fresh simulator so that no state carries over.
TEST(AdSdkSimulator, ShownAdWaitsForTheOverlayAndResolvesByKey)
{
    struct Case {
        SDL_Keycode key;
        std::vector<K> afterOpen;
    };
    const std::vector<Case> cases{
        {SDLK_SPACE, {K::RewardEarned, K::Closed}},
        {SDLK_BACKSPACE, {K::Closed}},
        {SDLK_f, {K::FailedToShow}},
    };
    for (const auto& c : cases) {
        AdSdkSimulator sdk(PumpedSettings());
        sdk.ScriptNext(AdType::Rewarded, Script(AdLoadOutcome::Fill, AdShowOutcome::Interactive));
        auto ad = sdk.CreateRewarded("unit-r");
        Recorder recorder;
        recorder.Attach(*ad);
        ad->Load(AdRequestBuilder().Build());
        sdk.Update(2.0);
        sdk.PumpEvents();
        recorder.events.clear();
        ad->Show();
        // Still short of the default auto-resolve time, which the table test outruns with 10 s.
        // Reaching it here would end the advert before the key is tried.
        sdk.Update(4.9);
        sdk.PumpEvents();
        ASSERT_EQ(recorder.Kinds(), std::vector<K>{K::Opened});
        auto shown = sdk.ShownAd();
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->type, AdType::Rewarded);
        EXPECT_EQ(shown->unitId, "unit-r");
        EXPECT_DOUBLE_EQ(shown->secondsShown, 4.9);
        recorder.events.clear();

        auto resolution = AdResolutionForKey(c.key);
        ASSERT_TRUE(resolution.has_value());
        EXPECT_TRUE(sdk.ResolveShownAd(*resolution));
        // The first call already ended the show, so a second one finds nothing to resolve and must
        // not raise the closing events again.
        EXPECT_FALSE(sdk.ResolveShownAd(*resolution)) << "only one resolution per show";
        sdk.PumpEvents();
        EXPECT_EQ(recorder.Kinds(), c.afterOpen);
        EXPECT_FALSE(sdk.ShownAd().has_value());
    }
    EXPECT_FALSE(AdResolutionForKey(SDLK_a).has_value());
    // Matches the three cases above, so adding a key to the map fails here until it gets a case of
    // its own.
    EXPECT_EQ(AdOverlayKeyMap().size(), 3u);
}

TEST(AdSdkSimulator, SecondShowWhileOneIsOnScreenFailsToShow)
{
    AdSdkSimulator sdk(PumpedSettings());
    auto first = sdk.CreateInterstitial("i");
    auto second = sdk.CreateRewarded("r");
    Recorder recorder;
    recorder.Attach(*second);
    first->Load(AdRequestBuilder().Build());
    second->Load(AdRequestBuilder().Build());
    sdk.Update(1.0);
    first->Show();
    // The first advert is still on screen, as nothing has resolved it and no time has passed since
    // its Show.
    second->Show();
    sdk.PumpEvents();
    EXPECT_EQ(recorder.Kinds(), (std::vector<K>{K::Loaded, K::FailedToShow}));
    EXPECT_TRUE(second->IsLoaded()) << "the refused advert can still be shown later";
}

TEST(AdSdkSimulator, DestroyedOrUnsubscribedAdsRaiseNothingMore)
{
    AdSdkSimulator sdk(PumpedSettings());
    auto destroyed = sdk.CreateInterstitial("i");
    auto unsubscribed = sdk.CreateRewarded("r");
    Recorder rd, ru;
    rd.Attach(*destroyed);
    ru.Attach(*unsubscribed);
    destroyed->Load(AdRequestBuilder().Build());
    unsubscribed->Load(AdRequestBuilder().Build());
    // Both calls come while the loads are still pending. Destroying drops the load itself, so the
    // advert never becomes loaded; clearing the listener only silences it, and the load still
    // completes.
    destroyed->Destroy();
    unsubscribed->ClearListener();
    sdk.Update(2.0);
    sdk.PumpEvents();
    EXPECT_TRUE(rd.events.empty());
    EXPECT_TRUE(ru.events.empty());
    EXPECT_FALSE(destroyed->IsLoaded());
    EXPECT_TRUE(unsubscribed->IsLoaded());
}

TEST(AdSdkSimulator, ReloadSupersedesTheEarlierLoad)
{
    AdSdkSimulator sdk(PumpedSettings());
    auto ad = sdk.CreateInterstitial("i");
    Recorder recorder;
    recorder.Attach(*ad);
    // The advert already exists, so the script is taken by the next Load and not by the next
    // creation. The first Load uses up the failure, and the second runs unscripted.
    sdk.ScriptNext(AdType::Interstitial, Script(AdLoadOutcome::NoFill, AdShowOutcome::Earn));
    ad->Load(AdRequestBuilder().Build());
    ad->Load(AdRequestBuilder().AddExtra("npa", "1").Build());
    // Long enough for the replaced load's 2.0 s delay as well. Its FailedToLoad would be here by
    // now if the reload had not cancelled it.
    sdk.Update(2.0);
    sdk.PumpEvents();
    EXPECT_EQ(recorder.Kinds(), std::vector<K>{K::Loaded});
    EXPECT_EQ(ad->Request()->Extra("npa"), "1");
}

TEST(AdSdkSimulator, LoadWithoutUnitIdFails)
{
    AdSdkSimulator sdk(PumpedSettings());
    auto ad = sdk.CreateRewarded("");
    Recorder recorder;
    recorder.Attach(*ad);
    ad->Load(AdRequestBuilder().Build());
    // No Update comes before this: the missing id is refused at once, without a load delay, but
    // the failure is still reported through the queue.
    sdk.PumpEvents();
    EXPECT_EQ(recorder.Kinds(), std::vector<K>{K::FailedToLoad});
}

TEST(AdSdkSimulator, BannerShowsAndHidesAndInitialisationCompletes)
{
    AdSdkSimulator sdk(PumpedSettings());
    int completions = 0;
    // The callback captures completions by reference, so the counter must live until the pump
    // below has run it.
    sdk.Initialize([&](const AdInitStatus& status) {
        ++completions;
        EXPECT_FALSE(status.adapters.empty());
    });
    EXPECT_EQ(completions, 0) << "completion is asynchronous";
    sdk.PumpEvents();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sdk.IsInitialized());

    auto banner = sdk.CreateBanner("b", AdSize::AnchoredAdaptive(360), BannerPosition::Bottom);
    EXPECT_EQ(banner->Size().width, 360);
    // The adaptive size keeps the requested width and picks its own height, so only a lower bound
    // is checked.
    EXPECT_GE(banner->Size().height, 50);
    banner->Load(AdRequestBuilder().Build());
    sdk.Update(1.0);
    banner->Show();
    // Visibility follows Show and Hide directly, without waiting for a pump.
    EXPECT_TRUE(banner->IsVisible());
    banner->Hide();
    EXPECT_FALSE(banner->IsVisible());
}

TEST(AdSdkSimulator, MediationConsentKeepsLastValues)
{
    AdSdkSimulator sdk(PumpedSettings());
    auto& mediation = sdk.Mediation();
    // Not set is a state of its own, apart from a refusal.
    EXPECT_FALSE(mediation.FirstNetworkHasUserConsent().has_value());
    mediation.SetFirstNetworkHasUserConsent(true);
    mediation.SetFirstNetworkHasUserConsent(false);
    mediation.SetSecondNetworkConsent(true);
    mediation.SetThirdNetworkGdprConsentMetaData(false);
    mediation.SetFourthNetworkGdprRequired(true);
    mediation.SetFourthNetworkGdprConsentString("1");
    // The later call wins. Comparing the optional with false also proves that a value is held,
    // since an empty optional does not equal false.
    EXPECT_EQ(mediation.FirstNetworkHasUserConsent(), false);
    EXPECT_EQ(mediation.SecondNetworkConsent(), true);
    EXPECT_EQ(mediation.ThirdNetworkGdprConsentMetaData(), false);
    EXPECT_EQ(mediation.FourthNetworkGdprRequired(), true);
    EXPECT_EQ(mediation.FourthNetworkGdprConsentString(), "1");
}

TEST(AdSdkSimulator, AdsOutlivingTheSimulatorDoNothing)
{
    std::shared_ptr<AdObject> ad;
    {
        AdSdkSimulator sdk(PumpedSettings());
        ad = sdk.CreateRewarded("r");
    }
    // The simulator is gone but the advert is still held. Load and Show must notice that and do
    // nothing, and not reach into the destroyed object.
    ad->Load(AdRequestBuilder().Build());
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());
}

// Worker-thread delivery: every event reaches the main-thread consumer exactly once.
TEST(AdSdkSimulator, WorkerThreadEventsReachTheMainThreadExactlyOnce)
{
    AdSdkSimulator sdk; // worker-thread delivery
    ThreadSafeQueue<AdEvent> handOver;
    const auto mainThread = std::this_thread::get_id();
    // Atomic because the listener runs on the delivery thread while the test goes on here. It is
    // only counted there and checked at the end.
    std::atomic<int> onMainThread{0};

    constexpr int kRounds = 400;
    std::vector<std::shared_ptr<AdObject>> ads;
    for (int i = 0; i < kRounds; ++i) {
        const AdType type = i % 2 ? AdType::Rewarded : AdType::Interstitial;
        // The two remainders mix advert type and ending: 0 is an interstitial with a click, 1 a
        // rewarded advert that earns, 2 an interstitial that just closes, 3 a rewarded advert with
        // a click and no reward.
        auto script = Script(AdLoadOutcome::Fill, i % 3 ? AdShowOutcome::Earn : AdShowOutcome::ClickThenClose, {kInRange});
        script.loadDelaySeconds = 0.0;
        // All 400 scripts are queued before the first load, and each load takes the next one for
        // its type. The loop below must therefore load in the same order, or adverts would get
        // each other's endings.
        sdk.ScriptNext(type, script);
        auto ad = type == AdType::Rewarded ? sdk.CreateRewarded("r") : sdk.CreateInterstitial("i");
        ad->SetListener([&](const AdEvent& event) {
            if (std::this_thread::get_id() == mainThread) ++onMainThread;
            handOver.Push(event);
        });
        ads.push_back(ad);
    }

    std::map<std::uint64_t, int> seen;
    // Keyed by address, which is unique because the ads vector keeps every advert alive to the end
    // of the test.
    std::map<const AdObject*, std::vector<K>> perAd;
    auto consume = [&] {
        for (auto& event : handOver.Drain()) {
            ++seen[event.serial];
            perAd[event.sender.get()].push_back(event.kind);
        }
    };
    for (int i = 0; i < kRounds; ++i) {
        ads[i]->Load(AdRequestBuilder().Build());
        // With no load delay, an update of zero length is enough to complete the load before Show.
        // Each script ends in Closed, so the next advert is not refused for coming second.
        sdk.Update(0.0);
        ads[i]->Show();
        consume(); // the main thread drains while the worker still delivers
    }
    // Waits until the worker has delivered everything; the drain after it then picks up what the
    // loop missed. Without the wait the counts below would depend on timing.
    sdk.WaitForEvents();
    consume();

    EXPECT_EQ(onMainThread.load(), 0);
    for (const auto& [serial, count] : seen) EXPECT_EQ(count, 1) << "event " << serial;
    std::size_t total = 0;
    for (int i = 0; i < kRounds; ++i) {
        const bool rewarded = ads[i]->Type() == AdType::Rewarded;
        std::vector<K> expected = i % 3 ? std::vector<K>{K::Loaded, K::Opened, K::Paid, K::Closed}
                                        : std::vector<K>{K::Loaded, K::Opened, K::Paid, K::Clicked, K::Closed};
        // Puts the reward between Paid and Closed. For i = 1 that gives Loaded, Opened, Paid,
        // RewardEarned, Closed.
        if (rewarded && i % 3) expected.insert(expected.begin() + 3, K::RewardEarned);
        EXPECT_EQ(perAd[ads[i].get()], expected) << "ad " << i;
        total += expected.size();
    }
    // The 134 click rounds and 133 earning rewarded rounds give 5 events each and the 133 plain
    // interstitials give 4, so total is 1867. A lost event would make seen smaller.
    EXPECT_EQ(seen.size(), total);
    // The map is sorted, so rbegin is the highest serial; it equals the number of distinct serials
    // only when none was skipped.
    EXPECT_EQ(seen.rbegin()->first, total) << "serials run 1..n without gaps";
}

} // namespace
