/*
 * Checks when the player is reminded to rate the app, how the answer is stored, and how a yes
 * starts the platform's review flow. A reminder is due only while the state is REMIND_ME and the
 * given count is strictly above a threshold. The threshold starts from the settings or their
 * defaults, and choosing later moves it one interval past the current count. State and threshold
 * are saved together in one JSON record, which start-up reads back.
 */
#include "../host/ServicesTestWorld.h"

#include "platform/log/LogCapture.h"
#include "services/rating/AppRating.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using LGF::AppRating;
using LGF::AppRatingState;
using services_tests::ServicesTestWorld;

namespace {

// Boots the world and returns its rating service. It uses EXPECT because ASSERT returns without a
// value, which a function returning a reference cannot do.
AppRating& Booted(ServicesTestWorld& world)
{
    EXPECT_TRUE(world.Boot());
    AppRating* rating = LGF::GameLGF::Rating();
    EXPECT_NE(rating, nullptr);
    return *rating;
}

// The capture must exist before Boot to see the line. The first threshold and the interval both
// default to 20, so 20 is not yet due and 21 is.
TEST(AppRating, AMissingSettingsAssetGivesTheDefaultsAfterItsLine)
{
    platform::LogCapture log;
    ServicesTestWorld world;
    AppRating& rating = Booted(world);
    EXPECT_TRUE(log.Contains("AppRating: Settings not found at appRatingSettings using default values"));
    EXPECT_EQ(rating.PromptInterval(), 20);
    EXPECT_FALSE(rating.IsTimeForRatingReminder(20.0f)) << "strictly above the threshold";
    EXPECT_TRUE(rating.IsTimeForRatingReminder(21.0f));
    EXPECT_EQ(rating.State(), AppRatingState::REMIND_ME);
}

// The first prompt is due above 5, so 6 passes. Choosing later at 6 sets the threshold to 6 + 7 =
// 13, which 13 itself does not exceed.
TEST(AppRating, TheSettingsAssetSetsThresholdAndInterval)
{
    ServicesTestWorld world;
    world.WriteSettings("appRatingSettings", R"({"numToInitialPrompt": 5, "numToPromptInterval": 7})");
    AppRating& rating = Booted(world);
    EXPECT_TRUE(rating.IsTimeForRatingReminder(6.0f));
    rating.SetRateUsReminder(6.0f);
    EXPECT_FALSE(rating.IsTimeForRatingReminder(13.0f));
    EXPECT_TRUE(rating.IsTimeForRatingReminder(13.5f));
}

TEST(AppRating, LaterWaitsOneIntervalAndTheAnswerIsSaved)
{
    ServicesTestWorld world;
    AppRating& rating = Booted(world);
    // The interval counts from the value passed here, not from the old threshold: 35 + 20 = 55.
    rating.SetRateUsReminder(35.0f);
    EXPECT_FALSE(rating.IsTimeForRatingReminder(55.0f));
    EXPECT_TRUE(rating.IsTimeForRatingReminder(55.5f));
    // The text is compared exactly, so key order and the written form of the number belong to the
    // saved format.
    EXPECT_EQ(world.Store().GetString("appRating", ""), R"({"state":2,"nextRatingPrompt":55.0})");
    // Declining changes the state but keeps the threshold at 55. The state alone then blocks the
    // reminder, even at 1000.
    rating.DeclineRating();
    EXPECT_FALSE(rating.IsTimeForRatingReminder(1000.0f));
    EXPECT_EQ(world.Store().GetString("appRating", ""), R"({"state":1,"nextRatingPrompt":55.0})");
}

struct StoredCase {
    std::string name;
    std::string record;
    AppRatingState state;
    float threshold;
};

std::ostream& operator<<(std::ostream& out, const StoredCase& row) { return out << row.name; }

class AppRatingStored : public testing::TestWithParam<StoredCase> {};

TEST_P(AppRatingStored, KeepsItsAnswerThroughInit)
{
    const StoredCase& row = GetParam();
    // The record is put in the store before the boot, as if an earlier run had saved it.
    ServicesTestWorld world(ServicesTestWorld::ADULT_CONSENT, {{"appRating", row.record}});
    AppRating& rating = Booted(world);
    EXPECT_EQ(rating.State(), row.state);
    EXPECT_FLOAT_EQ(rating.NextRatingPrompt(), row.threshold);
}

// A record that cannot be read falls back to both defaults. An unknown state number falls back to
// REMIND_ME alone, and the threshold of 30 stored beside it is kept.
INSTANTIATE_TEST_SUITE_P(Rows, AppRatingStored,
                         testing::Values(StoredCase{"Rated", R"({"state":0,"nextRatingPrompt":20})", AppRatingState::RATED, 20},
                                         StoredCase{"DontRate", R"({"state":1,"nextRatingPrompt":41})",
                                                    AppRatingState::DONT_RATE, 41},
                                         StoredCase{"Later", R"({"state":2,"nextRatingPrompt":75})", AppRatingState::REMIND_ME, 75},
                                         StoredCase{"Unreadable", R"({"state":"rated"})", AppRatingState::REMIND_ME, 20},
                                         StoredCase{"UnknownState", R"({"state":9,"nextRatingPrompt":30})",
                                                    AppRatingState::REMIND_ME, 30}),
                         [](const testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

struct ReviewCase {
    std::string name;
    platform::ReviewError requestResult;
    int flowsShown;
};

class AppRatingReview : public testing::TestWithParam<ReviewCase> {};

// The answer counts as given even when the request fails: the state becomes RATED and no reminder
// follows. Only showing the flow depends on the request's result.
TEST_P(AppRatingReview, AYesRequestsTheFlowAndLaunchesItOnlyWhenGiven)
{
    const ReviewCase& row = GetParam();
    ServicesTestWorld world;
    AppRating& rating = Booted(world);
    world.StandIns().Review().SetRequestResult(row.requestResult);
    rating.AcceptAppRating();
    // The request's answer arrives over later frames, so the flow count is read after a few have
    // run.
    world.Frames(5);
    EXPECT_EQ(world.StandIns().Review().FlowsShown(), row.flowsShown);
    EXPECT_EQ(rating.State(), AppRatingState::RATED);
    EXPECT_FALSE(rating.IsTimeForRatingReminder(1000.0f));
}

INSTANTIATE_TEST_SUITE_P(Rows, AppRatingReview,
                         testing::Values(ReviewCase{"RequestSucceeds", platform::ReviewError::None, 1},
                                         ReviewCase{"RequestFails", platform::ReviewError::NetworkError, 0}),
                         [](const testing::TestParamInfo<ReviewCase>& info) { return info.param.name; });

} // namespace
