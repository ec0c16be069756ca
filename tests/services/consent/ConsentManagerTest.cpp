/*
 * Checks the consent rules, the saved record behind them, and the events raised when it changes.
 * The fixture starts a manager over an in-memory save and notes each event together with the text
 * saved at that moment, so one comparison covers values, event order and whether saving came
 * first. A rule table stores a record before the start and reads the decisions; the other tests
 * call setters and compare the notes. Setup calls raise events too, so tests that need a settled
 * player clear the notes before the step under test.
 */
#include "services/consent/ConsentManager.h"

#include "core/save/GameSave.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LGF::ConsentManager;
using Answer = LGF::ConsentStateType;
using Region = LGF::SpecialRegions;
using Limit = LGF::AdLimitingFlags;
using Options = LGF::ConsentOptions;

class ConsentTest : public ::testing::Test {
protected:
    // Subscribes after Init, so the notes hold what later setters raise and nothing from the start
    // itself. A record that the manager should find has to be in the save before this call.
    ConsentManager& Start(Options options = Options::NONE)
    {
        consent = std::make_unique<ConsentManager>("consent", save);
        consent->Init(options);
        Record();
        return *consent;
    }

    // Every event as "name(value)", in raise order, with the saved text at that moment.
    void Record()
    {
        consent->OnTrackingConsentChanged.Subscribe([this](bool v) { Note("tracking", v); });
        consent->OnTargettedAdsConsentChanged.Subscribe([this](bool v) { Note("targetted", v); });
        consent->OnTrackingAllowedChanged.Subscribe([this](bool v) { Note("allowed", v); });
        consent->OnAgeChanged.Subscribe([this](int age) { Note("age", age); });
        consent->OnSpecialRegionChanged.Subscribe([this](Region r) { Note("region", static_cast<int>(r)); });
    }
    void Note(const std::string& name, int value)
    {
        // Flags arrive as 1 or 0. Reading the save here, and not after the setter returns, is what
        // shows whether the event came before or after the write.
        events.push_back(name + "(" + std::to_string(value) + ") saved " + Saved());
    }
    std::string Saved() const { return save.GetStringValue("consent"); }

    platform::MemorySettingsStore store;
    // Holds on to the store above and is used by the manager below, so the order of these members
    // matters.
    LGF::GameSave save{store};
    std::unique_ptr<ConsentManager> consent;
    std::vector<std::string> events;
};

// One stored record with its options, followed by the decisions expected from it.
struct RuleCase {
    const char* name;
    Options options;
    Region region;
    int age;
    Answer tracking;
    Answer targetted;
    // Expected:
    bool child;
    bool promptAge;
    bool promptTracking;
    bool promptTargetted;
    bool trackingAllowed;
    bool targettedAllowed;
    // Follows the targeted ads decision and the child decision, not the tracking one: tracking NO
    // with ads YES expects no limit, while the reverse expects DO_NOT_TRACK.
    Limit limiting;
    // Expected to need a known age that is not a child's, unless consent is disabled altogether.
    bool autoSignIn;
};

constexpr Limit DNT = Limit::DO_NOT_TRACK;
constexpr Limit CHILD = Limit::CHILD_DIRECTED;
constexpr Limit BOTH = Limit::DO_NOT_TRACK | Limit::CHILD_DIRECTED;
constexpr Limit NONE = Limit::NONE;
constexpr Answer U = Answer::UNKNOWN;
constexpr Answer Y = Answer::YES;
constexpr Answer N = Answer::NO;
constexpr Options GDPR_ONLY = Options::AGE_GATE_ONLY_REQUIRED_IN_GDPR;
constexpr Options OFF = Options::DISABLE_ALL_CONSENT;

// The rows put the child limit at 13, or 16 inside the GDPR, so age 15 is a child there, and a
// missing age of -1 falls below both. Unanswered questions count as allowed for an adult outside
// the GDPR and as refused inside it, where the prompts are due. A stored YES holds even for a
// child. GDPR_ONLY drops the age gate outside the region, and OFF allows everything whatever was
// answered.
const RuleCase kRuleCases[] = {
    // name                         options        region          age  trk tgt  child  pAge   pTrk   pTgt   trkOk  tgtOk  limit  auto
    {"FreshRecord",                 Options::NONE, Region::UNKNOWN, -1, U, U,    true,  true,  false, false, false, false, BOTH,  false},
    {"Age12Global",                 Options::NONE, Region::GLOBAL,  12, U, U,    true,  false, false, false, false, false, BOTH,  false},
    {"Age13GlobalUnanswered",       Options::NONE, Region::GLOBAL,  13, U, U,    false, false, false, false, true,  true,  NONE,  true},
    {"Age13UnknownRegion",          Options::NONE, Region::UNKNOWN, 13, U, U,    false, false, false, false, true,  true,  NONE,  true},
    {"Age15Gdpr",                   Options::NONE, Region::GDPR,    15, U, U,    true,  false, false, false, false, false, BOTH,  false},
    {"Age16GdprUnanswered",         Options::NONE, Region::GDPR,    16, U, U,    false, false, true,  true,  false, false, DNT,   true},
    {"Age16GdprAnsweredYesNo",      Options::NONE, Region::GDPR,    16, Y, N,    false, false, false, false, true,  false, DNT,   true},
    {"Age16GdprAnsweredNoYes",      Options::NONE, Region::GDPR,    16, N, Y,    false, false, false, false, false, true,  NONE,  true},
    {"ChildAnsweredYes",            Options::NONE, Region::GDPR,    12, Y, Y,    true,  false, false, false, true,  true,  CHILD, false},
    {"AdultGlobalAnsweredNo",       Options::NONE, Region::GLOBAL,  30, N, N,    false, false, false, false, false, false, DNT,   true},
    {"GdprOnlyOutsideNoAge",        GDPR_ONLY,     Region::GLOBAL,  -1, U, U,    false, false, false, false, true,  true,  NONE,  false},
    {"GdprOnlyInsideNoAge",         GDPR_ONLY,     Region::GDPR,    -1, U, U,    true,  true,  false, false, false, false, BOTH,  false},
    {"GdprOnlyInsideAge16",         GDPR_ONLY,     Region::GDPR,    16, U, U,    false, false, true,  true,  false, false, DNT,   true},
    {"DisabledFresh",               OFF,           Region::UNKNOWN, -1, U, U,    false, false, false, false, true,  true,  NONE,  true},
    {"DisabledGdprChildAnsweredNo", OFF,           Region::GDPR,    12, N, N,    false, false, false, false, true,  true,  NONE,  true},
};

// ConsentTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ConsentRules : public ConsentTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ConsentRules, DecisionsFollowTheStoredRecordAndOptions)
{
    const RuleCase& c = GetParam();
    LGF::ConsentState stored;
    stored.age = c.age;
    stored.tracking = c.tracking;
    stored.targettedAds = c.targetted;
    stored.specialRegions = c.region;
    // Written before the manager exists, as if left by an earlier session.
    save.SetJsonStringValue("consent", stored);

    ConsentManager& m = Start(c.options);
    EXPECT_EQ(m.IsChildTreated(), c.child);
    EXPECT_EQ(m.IsPromptRequiredAgeGate(), c.promptAge);
    EXPECT_EQ(m.IsPromptRequiredTracking(), c.promptTracking);
    EXPECT_EQ(m.IsPromptRequiredTargettedAds(), c.promptTargetted);
    EXPECT_EQ(m.IsTrackingAllowed(), c.trackingAllowed);
    EXPECT_EQ(m.IsTargetedAdsAllowed(), c.targettedAllowed);
    EXPECT_EQ(m.GetAdLimiting(), c.limiting);
    EXPECT_EQ(m.IsAutomaticGameServicesLoginAllowed(), c.autoSignIn);
    // Depends on the region alone, so the disabled GDPR row still expects true.
    EXPECT_EQ(m.IsUserInGDPR(), c.region == Region::GDPR);
}

INSTANTIATE_TEST_SUITE_P(Table, ConsentRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentTest, FreshRecordIsWrittenInDeclaredOrder)
{
    ConsentManager& m = Start();
    EXPECT_EQ(m.GetAge(), -1);
    EXPECT_FALSE(m.HasValidAge());
    // Starting does not write the record. Setting the region to the value it already has forces a
    // save without changing a field, so the text shows the defaults.
    m.SetUserSpecialRegion(Region::UNKNOWN);
    EXPECT_EQ(Saved(), R"({"age":-1,"tracking":0,"targettedAds":0,"specialRegions":0})");
}

TEST_F(ConsentTest, ValuesOutsideTheirEnumsReadAsUnknown)
{
    // The age of 20 survives, so an enum number out of range resets that field and does not
    // discard the record.
    save.SetStringValue("consent", R"({"age":20,"tracking":7,"targettedAds":-3,"specialRegions":9})");
    ConsentManager& m = Start();
    EXPECT_EQ(m.GetAge(), 20);
    EXPECT_EQ(m.GetTrackingAnswer(), Answer::UNKNOWN);
    EXPECT_EQ(m.GetTargettedAdsAnswer(), Answer::UNKNOWN);
    EXPECT_EQ(m.GetSpecialRegion(), Region::UNKNOWN);
}

TEST_F(ConsentTest, SetterBeforeInitKeepsTheStoredRecord)
{
    save.SetStringValue("consent", R"({"age":20,"tracking":1,"targettedAds":2,"specialRegions":2})");
    // Built by hand because Start would call Init. The setter has to load the stored record first;
    // otherwise saving the new age would overwrite the answers and the region with defaults.
    ConsentManager early("consent", save);
    early.SetAge(21);
    EXPECT_EQ(Saved(), R"({"age":21,"tracking":1,"targettedAds":2,"specialRegions":2})");
}

struct CurrencyCase {
    const char* name;
    const char* code;
    Region region;
    // Whether the code is expected to set a region, and so to save and raise the event.
    bool raised;
};

class CurrencyCodes : public ConsentTest, public ::testing::WithParamInterface<CurrencyCase> {};

TEST_P(CurrencyCodes, SetTheRegionAndSaveBeforeTheEvent)
{
    const CurrencyCase& c = GetParam();
    ConsentManager& m = Start();
    m.SetCurrencyCode(c.code);
    EXPECT_EQ(m.GetSpecialRegion(), c.region);
    if (c.raised) {
        // The region is stored as its number, so a GDPR code expects region(2) with specialRegions
        // 2 already in the saved text. Comparing the whole list also rules out a second event.
        const std::string text = R"({"age":-1,"tracking":0,"targettedAds":0,"specialRegions":)"
                                 + std::to_string(static_cast<int>(c.region)) + "}";
        EXPECT_EQ(events, std::vector<std::string>{"region(" + std::to_string(static_cast<int>(c.region)) + ") saved " + text});
    } else {
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(Saved(), "");
    }
}

// Case does not matter, and the withdrawn Romanian code still counts as GDPR. The Norwegian and
// Swiss currencies map to GLOBAL. An empty code changes nothing: no region, no save and no event.
const CurrencyCase kCurrencyCases[] = {
    {"LowerCaseEuro", "eur", Region::GDPR, true},
    {"RomaniaCurrent", "RON", Region::GDPR, true},
    {"RomaniaWithdrawn", "ROL", Region::GDPR, true},
    {"Norway", "NOK", Region::GLOBAL, true},
    {"Switzerland", "CHF", Region::GLOBAL, true},
    {"UnitedStates", "USD", Region::GLOBAL, true},
    {"Empty", "", Region::UNKNOWN, false},
};

INSTANTIATE_TEST_SUITE_P(Table, CurrencyCodes, ::testing::ValuesIn(kCurrencyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The region setter does not compare with the old value, unlike the tracking answer, so listeners
// have to cope with repeats.
TEST_F(ConsentTest, SameRegionAgainStillSavesAndRaises)
{
    ConsentManager& m = Start();
    m.SetUserSpecialRegion(Region::GLOBAL);
    m.SetUserSpecialRegion(Region::GLOBAL);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ConsentTest, TrackingAnswerRaisesOnlyWhenChanged)
{
    ConsentManager& m = Start();
    m.SetAge(20);
    m.SetUserSpecialRegion(Region::GDPR);
    events.clear();

    // Inside the GDPR an unanswered adult is not tracked, so YES changes both the answer and the
    // decision. The save comes first, then the tracking event, then the allowed event.
    m.SetConsentServerConnect(Answer::YES);
    const std::string yes = R"({"age":20,"tracking":1,"targettedAds":0,"specialRegions":2})";
    EXPECT_EQ(events, (std::vector<std::string>{"tracking(1) saved " + yes, "allowed(1) saved " + yes}));

    events.clear();
    // Blanks the stored text while the manager keeps its own copy, so finding the record again
    // afterwards proves that the repeated answer was written.
    save.SetStringValue("consent", "");
    m.SetConsentServerConnect(Answer::YES);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Saved(), yes) << "an unchanged answer is still saved";

    m.SetConsentServerConnect(Answer::NO);
    const std::string no = R"({"age":20,"tracking":2,"targettedAds":0,"specialRegions":2})";
    EXPECT_EQ(events, (std::vector<std::string>{"tracking(0) saved " + no, "allowed(0) saved " + no}));
}

TEST_F(ConsentTest, TargettedAnswerAlwaysRaisesTheAllowedValue)
{
    ConsentManager& m = Start();
    m.SetAge(20);
    m.SetUserSpecialRegion(Region::GDPR);
    events.clear();
    // Three calls give three events, the repeated NO included, and each one comes after its save.
    // No allowed event appears, since that one concerns tracking.
    m.SetConsentTargettedAds(Answer::NO);
    m.SetConsentTargettedAds(Answer::NO);
    m.SetConsentTargettedAds(Answer::YES);
    const std::string no = R"({"age":20,"tracking":0,"targettedAds":2,"specialRegions":2})";
    const std::string yes = R"({"age":20,"tracking":0,"targettedAds":1,"specialRegions":2})";
    EXPECT_EQ(events, (std::vector<std::string>{"targetted(0) saved " + no, "targetted(0) saved " + no,
                                                "targetted(1) saved " + yes}));
}

TEST_F(ConsentTest, AgeRaisesBeforeSavingAndAllowedOnlyOnAFlip)
{
    ConsentManager& m = Start();
    m.SetUserSpecialRegion(Region::GLOBAL);
    events.clear();

    m.SetAge(14); // child to adult outside the GDPR: tracking becomes allowed
    // The age event still sees the old record with -1, and the allowed event sees the new one. A
    // listener that reads the save during the age event therefore gets the previous age.
    const std::string before = R"({"age":-1,"tracking":0,"targettedAds":0,"specialRegions":1})";
    const std::string after = R"({"age":14,"tracking":0,"targettedAds":0,"specialRegions":1})";
    EXPECT_EQ(events, (std::vector<std::string>{"age(14) saved " + before, "allowed(1) saved " + after}));

    events.clear();
    m.SetAge(30); // still allowed: no flip
    const std::string thirty = R"({"age":30,"tracking":0,"targettedAds":0,"specialRegions":1})";
    // The saved text at the event still holds 14; the 30 is there once the setter has returned.
    EXPECT_EQ(events, (std::vector<std::string>{"age(30) saved " + after}));
    EXPECT_EQ(Saved(), thirty);
}

TEST_F(ConsentTest, AnswersSurviveARestart)
{
    ConsentManager& m = Start();
    m.SetAge(17);
    m.SetCurrencyCode("GBP");
    m.SetConsentServerConnect(Answer::YES);
    m.SetConsentTargettedAds(Answer::NO);

    // A second manager on the same save takes the place of a restart. Age 17 with GBP is an adult
    // inside the GDPR, where an unanswered question would be refused, so tracking is allowed here
    // only if the YES was loaded.
    ConsentManager again("consent", save);
    again.Init(Options::NONE);
    EXPECT_EQ(again.GetAge(), 17);
    EXPECT_TRUE(again.IsUserInGDPR());
    EXPECT_TRUE(again.IsTrackingAllowed());
    EXPECT_FALSE(again.IsTargetedAdsAllowed());
}

} // namespace
