/*
 * Checks how the ad timing config decides which offer may be shown, and when. The tests fill a
 * slot list, hand the config a manual clock, report shows and acceptances, and then read back the
 * time till due or the slot picked for a placement. Slots act on one another through push-back
 * records, which move the trigger of the slot they target. The later tests replace the slot list,
 * by remote text or directly, and check that the triggers start again from the current time and
 * that odd delays stay bounded.
 */
#include "services/ads/AdOfferTimingConfig.h"

#include "ManualAdTime.h"
#include "platform/data/JsonRecord.h"
#include "services/remote/RemoteConfigDebug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using LGF::AdOfferTimingConfig;
using Slot = AdOfferTimingConfig::TimingSlot;
using Record = Slot::PushBackRecord;
using Condition = Slot::ResetCondition;
using Selection = AdOfferTimingConfig::AdSelectionType;
using Type = LGF::AdOfferType;
using platform::TimeSpan;

// Without an explicit pushBacks argument the slot gets one default-built record, not an empty
// list. Tests that depend on a push-back amount therefore pass their own records.
Slot MakeSlot(std::string id, Type type, std::vector<std::string> placements, float initial,
              std::vector<Record> pushBacks = {Record{}})
{
    Slot slot;
    slot.id = std::move(id);
    slot.adType = type;
    slot.placementSlots = std::move(placements);
    slot.initial = initial;
    slot.pushBacks = std::move(pushBacks);
    return slot;
}

class OfferTimingTest : public ::testing::Test {
protected:
    // The slots go in before Init because Init sets their triggers, counting each slot's initial
    // delay from the clock's current time.
    void Start(std::vector<Slot> slots)
    {
        config.offerSlots = std::move(slots);
        config.Init(time);
    }
    // Positive while the slot still waits, negative once it is overdue. The lookup result is
    // dereferenced unchecked, so the id must name a slot in the list.
    double TillDue(const std::string& id) const { return config.GetSlot(id)->GetTimeTillDue(time.now).TotalSeconds(); }
    // Turns an empty selection into the text "none" so that one string comparison covers both
    // outcomes; no test slot may use that as its id.
    std::string Pick(const std::string& placement, Selection selection,
                     AdOfferTimingConfig::DelegateAdExclusionCheck check = nullptr) const
    {
        auto slot = config.GetNextAdOffer(placement, check, selection);
        return slot ? slot->id : "none";
    }

    adtest::ManualAdTime time;
    AdOfferTimingConfig config;
};

TEST_F(OfferTimingTest, DueOnlyOneTickAfterTheTrigger)
{
    Start({MakeSlot("a", Type::REWARDED, {"revive"}, 30.0f)});
    time.Advance(30.0);
    // At exactly 30 s the time till due is 0, and that does not count as due: the trigger has to
    // lie strictly in the past. One more tick tips it over.
    EXPECT_FALSE(config.IsOfferDue("a"));
    EXPECT_EQ(Pick("revive", Selection::FIRST_IN_LIST), "none");
    time.AdvanceTicks(1);
    EXPECT_TRUE(config.IsOfferDue("a"));
    EXPECT_EQ(Pick("revive", Selection::FIRST_IN_LIST), "a");
}

TEST_F(OfferTimingTest, NothingIsDueOrOfferedBeforeTheClockArrives)
{
    config.offerSlots = {MakeSlot("a", Type::REWARDED, {"revive"}, -100.0f)};
    // Applies the slots while the config has no clock. The delay of -100 would make the slot
    // overdue at once, so a false answer here can only come from the absent clock.
    config.OnNewDataApplied();
    EXPECT_FALSE(config.IsOfferDue("a"));
    EXPECT_EQ(Pick("revive", Selection::FIRST_IN_LIST), "none");
    config.ResetOffer("a", Condition::OFFER_SHOW); // harmless
    // Init alone is enough to start slots that were already in place: the trigger lands 100 s
    // before now, so the offer is due without the clock moving.
    config.Init(time);
    EXPECT_TRUE(config.IsOfferDue("a"));
}

struct PushCase {
    const char* name;
    float initial;
    float push;
    // The clock stands still during the test, so this is simply the larger of initial and push.
    double expectedTillDue;
};

class PushBacks : public OfferTimingTest, public ::testing::WithParamInterface<PushCase> {};

// A push-back moves the trigger to the later of its present value and now plus the push. Due in 90
// with a push of 60 stays at 90, while 30 overdue with the same push becomes 60. A negative push
// follows the same rule: -10 is later than -30, so the slot ends up 10 s overdue.
TEST_P(PushBacks, NeverBringASlotForward)
{
    const PushCase& c = GetParam();
    Start({MakeSlot("a", Type::REWARDED, {"revive"}, c.initial, {Record{"", Condition::OFFER_SHOW, c.push}})});
    config.OnOfferShown("a");
    EXPECT_DOUBLE_EQ(TillDue("a"), c.expectedTillDue);
}

const PushCase kPushCases[] = {
    {"DueIn90Push60", 90.0f, 60.0f, 90.0},
    {"Overdue30Push60", -30.0f, 60.0f, 60.0},
    {"DueIn10Push60", 10.0f, 60.0f, 60.0},
    {"NegativePushOnOverdue", -30.0f, -10.0f, -10.0},
};
INSTANTIATE_TEST_SUITE_P(Table, PushBacks, ::testing::ValuesIn(kPushCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfferTimingTest, RecordsApplyByConditionToTheirTargets)
{
    // An empty target means the slot that owns the record, while "inter" names another slot. The
    // target "nobody" matches nothing, so that record is passed over without disturbing the
    // others.
    Start({
        MakeSlot("run", Type::REWARDED, {"postRun"}, 0.0f,
                 {Record{"", Condition::OFFER_SHOW, 300.0f}, Record{"inter", Condition::OFFER_ACCEPT, 120.0f},
                  Record{"nobody", Condition::OFFER_ACCEPT, 999.0f}}),
        MakeSlot("inter", Type::INTERSTITIAL, {"postRun"}, 0.0f),
    });
    // Accepting runs just the OFFER_ACCEPT records: "inter" goes from 0 to 120 while "run" keeps
    // its 0 until the show below.
    config.OnOfferAccepted("run");
    EXPECT_DOUBLE_EQ(TillDue("run"), 0.0) << "OFFER_SHOW records wait for a show";
    EXPECT_DOUBLE_EQ(TillDue("inter"), 120.0);
    config.OnOfferShown("run");
    EXPECT_DOUBLE_EQ(TillDue("run"), 300.0);
    EXPECT_DOUBLE_EQ(TillDue("inter"), 120.0);
    config.OnOfferShown("missing"); // names no slot: nothing changes
    EXPECT_DOUBLE_EQ(TillDue("run"), 300.0);
}

TEST_F(OfferTimingTest, TwoAcknowledgementsEqualOne)
{
    Start({MakeSlot("a", Type::REWARDED, {"revive"}, 0.0f, {Record{"", Condition::OFFER_ACCEPT, 60.0f}})});
    config.OnOfferAccepted("a");
    const auto once = config.GetSlot("a")->nextTrigger;
    // The second call comes at the same clock time, so now plus 60 gives the trigger already
    // stored. Push-backs are measured from now and do not add up to 120.
    config.OnOfferAccepted("a");
    EXPECT_EQ(config.GetSlot("a")->nextTrigger, once);
    time.Advance(5.0);
    // After 5 s the slot has 55 s left; now plus 60 is later than that, so the wait returns to 60.
    config.OnOfferAccepted("a");
    EXPECT_DOUBLE_EQ(TillDue("a"), 60.0) << "a later acknowledgement keeps the later time";
}

struct SelectionCase {
    const char* name;
    std::vector<float> initials; // all "revive" rewarded slots s0, s1, ...
    Selection selection;
    const char* expected;
};

class Selections : public OfferTimingTest, public ::testing::WithParamInterface<SelectionCase> {};

// Negative initial delays make slots overdue from the start, by that many seconds. FIRST_IN_LIST
// stops at the first due slot whatever its lateness, while MOST_OVERDUE compares lateness and lets
// a later slot win only if it is strictly more overdue.
TEST_P(Selections, PickAmongOverdueSlots)
{
    const SelectionCase& c = GetParam();
    std::vector<Slot> slots;
    for (std::size_t i = 0; i < c.initials.size(); ++i)
        slots.push_back(MakeSlot("s" + std::to_string(i), Type::REWARDED, {"revive"}, c.initials[i]));
    Start(slots);
    EXPECT_EQ(Pick("revive", c.selection), c.expected);
}

// In the NoneDue row the second slot has a delay of 0.0, which is still not due because the
// trigger must have passed.
const SelectionCase kSelectionCases[] = {
    {"FirstTakesEarlierEvenWhenLessOverdue", {-10.0f, -50.0f}, Selection::FIRST_IN_LIST, "s0"},
    {"MostOverdueTakesTheLonger", {-10.0f, -50.0f}, Selection::MOST_OVERDUE, "s1"},
    {"MostOverdueTieGoesToTheEarlier", {-20.0f, -20.0f}, Selection::MOST_OVERDUE, "s0"},
    {"FirstSkipsNotYetDue", {10.0f, -5.0f}, Selection::FIRST_IN_LIST, "s1"},
    {"NoneDue", {10.0f, 0.0f}, Selection::MOST_OVERDUE, "none"},
    {"EmptyList", {}, Selection::FIRST_IN_LIST, "none"},
};
INSTANTIATE_TEST_SUITE_P(Table, Selections, ::testing::ValuesIn(kSelectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfferTimingTest, SelectionPassesOverUnreadyDisabledAndUnplacedSlots)
{
    // The four slots ahead of "ok" are all more overdue than it and come earlier in the list, so
    // either ordering would prefer them. Each fails for one reason: not enabled, type refused by
    // the check, no placement, or a different placement.
    Slot disabled = MakeSlot("disabled", Type::REWARDED, {"revive"}, -100.0f);
    disabled.enabled = false;
    Start({disabled, MakeSlot("inter", Type::INTERSTITIAL, {"revive"}, -90.0f),
           MakeSlot("nowhere", Type::REWARDED, {}, -80.0f), MakeSlot("elsewhere", Type::REWARDED, {"prize"}, -70.0f),
           MakeSlot("ok", Type::REWARDED, {"postRun", "revive"}, -1.0f)});
    std::vector<Type> asked;
    // Despite the delegate type's name, returning true lets the type be offered and false rules it
    // out. The recorded calls also pin the order of filtering: enabled state and placement are
    // tested before the check is asked.
    auto onlyRewarded = [&](Type type) {
        asked.push_back(type);
        return type == Type::REWARDED;
    };
    EXPECT_EQ(Pick("revive", Selection::FIRST_IN_LIST, onlyRewarded), "ok");
    EXPECT_EQ(asked, (std::vector<Type>{Type::INTERSTITIAL, Type::REWARDED}))
        << "the check is asked only for enabled slots at the placement";
    // No check is passed here, so the type cannot be what rules the slots out; only the capital
    // letter differs.
    EXPECT_EQ(Pick("Revive", Selection::FIRST_IN_LIST), "none") << "placements match exactly";
    // A disabled slot is hidden from the due and id queries, yet GetSlot still finds it, so
    // finding a slot does not mean it can be offered.
    EXPECT_FALSE(config.IsOfferDue("disabled"));
    EXPECT_FALSE(config.HasOfferId("disabled"));
    EXPECT_TRUE(config.GetSlot("disabled").has_value());
}

TEST_F(OfferTimingTest, DisabledSlotStillTakesAndGivesPushBacks)
{
    // Being disabled keeps a slot from being offered but not from the push-back rules. Showing
    // "disabled" moves itself from 0 to 50 and "other" from 0 to 40; showing "other" then moves
    // "disabled" from 50 to 70.
    Slot disabled = MakeSlot("disabled", Type::REWARDED, {"revive"}, 0.0f,
                             {Record{"", Condition::OFFER_SHOW, 50.0f}, Record{"other", Condition::OFFER_SHOW, 40.0f}});
    disabled.enabled = false;
    Start({disabled, MakeSlot("other", Type::REWARDED, {"revive"}, 0.0f, {Record{"disabled", Condition::OFFER_SHOW, 70.0f}})});
    config.OnOfferShown("disabled");
    EXPECT_DOUBLE_EQ(TillDue("disabled"), 50.0);
    EXPECT_DOUBLE_EQ(TillDue("other"), 40.0);
    config.OnOfferShown("other");
    EXPECT_DOUBLE_EQ(TillDue("disabled"), 70.0);
}

TEST_F(OfferTimingTest, TypesAndIdsCountOnlyEnabledSlots)
{
    Slot banner = MakeSlot("banner", Type::BANNER, {"home"}, 0.0f);
    banner.enabled = false;
    Start({banner, MakeSlot("r", Type::REWARDED, {"revive"}, 0.0f)});
    EXPECT_TRUE(config.HasOffersOfType(Type::REWARDED));
    // The banner slot is in the list but disabled, so its type answers the same as INTERSTITIAL,
    // which has no slot.
    EXPECT_FALSE(config.HasOffersOfType(Type::BANNER));
    EXPECT_FALSE(config.HasOffersOfType(Type::INTERSTITIAL));
    EXPECT_TRUE(config.HasOfferId("r"));
}

TEST_F(OfferTimingTest, RemoteTextReadsInDeclaredOrderAndDefaultsMissingPushBacks)
{
    // Enum values travel as numbers; condition 1 reads back as OFFER_ACCEPT. The second slot
    // leaves out enabled and pushBacks and must come out enabled, with a single show record of 60
    // s on itself.
    const std::string text =
        R"({"offerSlots":[{"enabled":true,"id":"a","adType":1,"placementSlots":["revive"],"initial":5,)"
        R"("pushBacks":[{"target":"b","condition":1,"time":30}],"delayOffered":0,"delayAccepted":0,)"
        R"("linkedOffered":[],"linkedAccepted":[]},{"id":"b","adType":0,"placementSlots":["postRun"]}]})";
    auto read = platform::JsonRecord::Read<AdOfferTimingConfig>(text);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->offerSlots.size(), 2u);
    EXPECT_EQ(read->offerSlots[0].pushBacks, (std::vector<Record>{Record{"b", Condition::OFFER_ACCEPT, 30.0f}}));
    EXPECT_EQ(read->offerSlots[1].pushBacks, (std::vector<Record>{Record{"", Condition::OFFER_SHOW, 60.0f}}));
    EXPECT_TRUE(read->offerSlots[1].enabled);
    // The writer prints whole floats with a decimal part, so the 5 that was read comes back as
    // 5.0. The text stops after the first slot's comma, so only that much of the output is
    // compared; the field order is part of the expectation.
    const std::string firstSlot =
        R"({"offerSlots":[{"enabled":true,"id":"a","adType":1,"placementSlots":["revive"],"initial":5.0,)"
        R"("pushBacks":[{"target":"b","condition":1,"time":30.0}],"delayOffered":0.0,"delayAccepted":0.0,)"
        R"("linkedOffered":[],"linkedAccepted":[]},)";
    EXPECT_EQ(platform::JsonRecord::Write(*read).substr(0, firstSlot.size()), firstSlot);
}

TEST_F(OfferTimingTest, RemoteOverwriteRestartsEverySlot)
{
    LGF::RemoteConfigDebug registry;
    Start({MakeSlot("a", Type::REWARDED, {"revive"}, 10.0f, {Record{"", Condition::OFFER_SHOW, 500.0f}})});
    config.InitRemoteConfig(registry);
    EXPECT_EQ(config.RemoteConfigKey(), "ad_timing_settings");
    config.OnNewDataApplied();
    // Pushes "a" out to 500 s, which leaves 400 s after the advance. The update must drop that
    // remainder and count the new delay of 20 from the current time; "b", new in the list, starts
    // from the same moment.
    config.OnOfferShown("a");
    time.Advance(100.0);
    config.OnUpdated(R"({"offerSlots":[{"id":"a","adType":1,"placementSlots":["revive"],"initial":20},)"
                     R"({"id":"b","adType":0,"placementSlots":["postRun"],"initial":30}]})");
    EXPECT_DOUBLE_EQ(TillDue("a"), 20.0);
    EXPECT_DOUBLE_EQ(TillDue("b"), 30.0);
}

TEST_F(OfferTimingTest, RefusedRemoteTextPutsTheDefaultsBackRestarted)
{
    LGF::RemoteConfigDebug registry;
    Start({MakeSlot("a", Type::REWARDED, {"revive"}, 10.0f)});
    config.InitRemoteConfig(registry);
    time.Advance(100.0);
    // 1e400 is too large for a floating-point field, so the whole text is refused and the slot
    // from Start returns. Its trigger is counted afresh: 10 s from now, where the old one would
    // read -90 after the 100 s advance.
    config.OnUpdated(R"({"offerSlots":[{"id":"a","initial":1e400}]})");
    ASSERT_EQ(config.offerSlots.size(), 1u);
    EXPECT_DOUBLE_EQ(TillDue("a"), 10.0) << "not left overdue since the year 1";
    config.OnUpdated(R"({"offerSlots":"not a list"})");
    EXPECT_DOUBLE_EQ(TillDue("a"), 10.0);
}

TEST_F(OfferTimingTest, OfferHeldAcrossAnOverwriteStaysValid)
{
    Start({MakeSlot("a", Type::REWARDED, {"revive"}, -1.0f)});
    auto held = config.GetNextAdOffer("revive", nullptr, Selection::MOST_OVERDUE);
    ASSERT_TRUE(held.has_value());
    // Forty slots cannot fit in storage made for one, so the list must reallocate. A result that
    // pointed into the old list would dangle here, which is why the held offer has to own its id
    // and placements.
    config.offerSlots.assign(40, MakeSlot("b", Type::INTERSTITIAL, {"postRun"}, 0.0f));
    config.OnNewDataApplied();
    EXPECT_EQ(held->id, "a");
    EXPECT_EQ(held->placementSlots, std::vector<std::string>{"revive"});
    config.OnOfferAccepted(held->id); // names no slot any more: harmless
}

struct ClampCase {
    const char* name;
    float seconds;
    double expected;
};

class Clamps : public OfferTimingTest, public ::testing::WithParamInterface<ClampCase> {};

// The same value serves as initial delay and as push-back, so both paths through the limit are
// covered. With the clock unmoved, now plus the push equals the stored trigger and the show
// changes nothing.
TEST_P(Clamps, ExtremeDelaysStayWithinTenYears)
{
    const ClampCase& c = GetParam();
    Start({MakeSlot("a", Type::REWARDED, {"revive"}, c.seconds, {Record{"", Condition::OFFER_SHOW, c.seconds}})});
    EXPECT_DOUBLE_EQ(TillDue("a"), c.expected);
    config.OnOfferShown("a");
    EXPECT_DOUBLE_EQ(TillDue("a"), c.expected) << "the same push-back moves nothing";
}

// Counts years of 366 days, so the bound is 316,224,000 s. It applies in both directions, and NaN,
// which has no order to clamp by, becomes 0.
constexpr double kTenYears = 10.0 * 366.0 * 24.0 * 3600.0;
const ClampCase kClampCases[] = {
    {"Huge", 1e30f, kTenYears},
    {"HugeNegative", -1e30f, -kTenYears},
    {"Infinity", std::numeric_limits<float>::infinity(), kTenYears},
    {"NaN", std::numeric_limits<float>::quiet_NaN(), 0.0},
};
INSTANTIATE_TEST_SUITE_P(Table, Clamps, ::testing::ValuesIn(kClampCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
