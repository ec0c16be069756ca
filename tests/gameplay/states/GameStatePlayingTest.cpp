/*
 * Checks the rules of a run, first as tables and then in a live game. The tables feed plain values
 * to static functions of GameStatePlaying and so need no world: whether a revive is allowed,
 * whether a rotation is near its target, and how a head's record and the milestones move. The
 * second half boots a world with the consent questions answered, waits until home is ready and
 * starts its runs from there, to follow section attempts, tutorial steps and clocks.
 */
#include "gameplay/states/GameStatePlaying.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Facts = Game::GameStatePlaying::ReviveFacts;

struct ReviveCase {
    // Becomes the suffix of the test's name, so GoogleTest needs it to be unique in its suite and
    // made of letters, digits or underscores.
    const char* name;
    // The cases fill this by position, so swapping two fields of like type in ReviveFacts would
    // quietly change what they test.
    Facts facts;
    bool allowed;
};

class ReviveOffer : public testing::TestWithParam<ReviveCase> {};

TEST_P(ReviveOffer, FollowsTheScoreTheBestTheAttemptsAndThePreviousRun)
{
    // A score of 5 against a best of 8 is allowed with no attempts at all. Against a best of 10 it
    // takes 5 attempts and a score above the previous run's: 5 over 4 passes, 5 over 5 does not. A
    // run already revived, or a head not owned, is refused even at a score of 50.
    EXPECT_EQ(Game::GameStatePlaying::AllowAdToRevive(GetParam().facts), GetParam().allowed);
}

// Facts: revived, head owned, score, head best, attempts at the section, previous score.
INSTANTIATE_TEST_SUITE_P(
    Runs, ReviveOffer,
    testing::Values(ReviveCase{"score4FewAttempts", Facts{false, true, 4, 1, 4, 0}, false},
                    ReviveCase{"score4ManyAttemptsBetterThanBefore", Facts{false, true, 4, 1, 5, 3}, true},
                    ReviveCase{"closeToTheBest", Facts{false, true, 5, 8, 0, 0}, true},
                    ReviveCase{"farFromTheBestFewAttempts", Facts{false, true, 5, 10, 4, 0}, false},
                    ReviveCase{"farFromTheBestBetterThanBefore", Facts{false, true, 5, 10, 5, 4}, true},
                    ReviveCase{"farFromTheBestNoBetterThanBefore", Facts{false, true, 5, 10, 5, 5}, false},
                    ReviveCase{"noBestYet", Facts{false, true, 5, 0, 0, 0}, true},
                    ReviveCase{"alreadyRevived", Facts{true, true, 50, 0, 9, 0}, false},
                    ReviveCase{"headNotOwned", Facts{false, false, 50, 0, 9, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct AngleCase {
    const char* name;
    float rotation;
    bool near;
};

class NearTargetAngle : public testing::TestWithParam<AngleCase> {};

TEST_P(NearTargetAngle, WrapsAroundTheTargetAndStaysStrictlyInside)
{
    // The edges 120 and 220 are out while 121 and 219 are in, so the window reaches 50 degrees to
    // each side of 170 without including its ends. Both -190 and 530 are one full turn away from
    // 170 and count as on target.
    EXPECT_EQ(Game::GameStatePlaying::IsNearTargetAngle(GetParam().rotation, 170.0f), GetParam().near);
}

INSTANTIATE_TEST_SUITE_P(Rotations, NearTargetAngle,
                         testing::Values(AngleCase{"onTarget", 170.0f, true}, AngleCase{"justInsideBelow", 121.0f, true},
                                         AngleCase{"edgeBelow", 120.0f, false}, AngleCase{"justInsideAbove", 219.0f, true},
                                         AngleCase{"edgeAbove", 220.0f, false}, AngleCase{"wrappedNegative", -190.0f, true},
                                         AngleCase{"wrappedTurnAndAHalf", 530.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HeadRecordCase {
    const char* name;
    // Written in the cases as best, total and last milestone, in that order.
    InventoryOwnedCustomData::Head before;
    int score;
    InventoryOwnedCustomData::Head after;
};

class HeadRecordAfterRun : public testing::TestWithParam<HeadRecordCase> {};

TEST_P(HeadRecordAfterRun, AddsTheScoreKeepsTheBestAndMovesTheMilestoneOnlyWhenReached)
{
    // A copy, because the parameter is const and UpdateHeadRecord changes the record in place.
    InventoryOwnedCustomData::Head head = GetParam().before;
    // In worseRunKeepsTheBest the total goes from 15 to 21 and so reaches the milestone at 20,
    // while the best stays 15. In passingTwoStepsOnlyOne the total goes from 10 to 45, past both
    // 20 and 40, yet the milestone moves one step, to 20.
    Game::GameStatePlaying::UpdateHeadRecord(head, GetParam().score);
    EXPECT_EQ(head.best, GetParam().after.best);
    EXPECT_EQ(head.total, GetParam().after.total);
    EXPECT_EQ(head.lastMilestone, GetParam().after.lastMilestone);
}

// Milestones come every 20 points of a total.
INSTANTIATE_TEST_SUITE_P(
    Runs, HeadRecordAfterRun,
    testing::Values(HeadRecordCase{"firstRunShort", {0, 0, 0}, 7, {7, 7, 0}},
                    HeadRecordCase{"firstRunReachesTheFirst", {0, 0, 0}, 20, {20, 20, 20}},
                    HeadRecordCase{"worseRunKeepsTheBest", {15, 15, 0}, 6, {15, 21, 20}},
                    HeadRecordCase{"noPointsMoveNothing", {25, 40, 20}, 0, {25, 40, 20}},
                    HeadRecordCase{"passingTwoStepsOnlyOne", {10, 10, 0}, 35, {35, 45, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MilestoneCase {
    const char* name;
    int last;
    int total;
    int totalBefore;
    int expected;
};

class MilestoneAfterRun : public testing::TestWithParam<MilestoneCase> {};

TEST_P(MilestoneAfterRun, MovesOnlyWhenReachedWithPointsAdded)
{
    // A total of 20 reaches the first milestone when it was 5 before, but not when it was 20
    // before, since no points were added. With the last milestone at 20 the next is 40, so a total
    // of 41 gives 40 and not 41.
    EXPECT_EQ(Game::GameStatePlaying::MilestoneAfterRun(GetParam().last, GetParam().total, GetParam().totalBefore,
                                                        PrizeManager::MileStoneType::GLOBAL),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Totals, MilestoneAfterRun,
                         testing::Values(MilestoneCase{"notReached", 0, 19, 5, 0}, MilestoneCase{"reachedExactly", 0, 20, 5, 20},
                                         MilestoneCase{"reachedWithoutPoints", 0, 20, 20, 0},
                                         MilestoneCase{"nextStep", 20, 41, 30, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "../root/GameWorld.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/states/GameStateHome.h"
#include "progress/prizes/PrizeManager.h"
#include "progress/record/PlayerProgress.h"

namespace {

class PlayingState : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Boot());
        ASSERT_TRUE(world.RunUntilLoaded());
        // Home takes some frames to become ready; the cap keeps a stuck home from hanging the
        // test, and the check after the loop reports it.
        for (int i = 0; i < 300 && !Game::StateHome().ReadyToStart(); ++i) world.Frames(1);
        ASSERT_TRUE(Game::StateHome().ReadyToStart());
    }

    // No consent question waits at home.
    game_tests::GameWorld world{game_tests::SeedAnsweredConsent};
};

TEST_F(PlayingState, ARunCountsAnAttemptAtTheSectionAndACheckpointClearsThem)
{
    // Read first so that the rise is checked as a difference, whatever count the game starts with.
    const int attempts = Game::PlayerProgress()->NumAttemptsAtSection();
    Game::StateHome().StartGame();
    ASSERT_EQ(Game::StateCurrentId(), "playing");
    EXPECT_EQ(Game::PlayerProgress()->NumAttemptsAtSection(), attempts + 1);
    EXPECT_TRUE(Game::StatePlaying().IsTutorialSession());
    EXPECT_EQ(Game::StatePlaying().TutorialStep(), 0);
    EXPECT_FALSE(Game::StatePlaying().HitNewCheckpoint());
    // Called directly, so the test needs no jumps to reach a checkpoint.
    Game::StatePlaying().OnHitCheckpoint();
    EXPECT_TRUE(Game::StatePlaying().HitNewCheckpoint());
    EXPECT_EQ(Game::PlayerProgress()->NumAttemptsAtSection(), 0);
}

// The run starts with its character, the camera on it; the first tutorial step comes after a
// second and waits for its jumps.
TEST_F(PlayingState, TheFirstRunHasItsCharacterAndItsFirstTutorialStepAfterASecond)
{
    Game::StateHome().StartGame();
    ASSERT_EQ(Game::StateCurrentId(), "playing");
    ASSERT_NE(Game::Player(), nullptr);
    EXPECT_EQ(Game::Camera()->Mode(), GameCamera::CameraMode::PLAYING);
    // At 60 frames a second, 55 frames stay just short of the second and the 10 after them go past
    // it, which leaves five frames of slack on each side.
    world.Frames(55);
    EXPECT_EQ(Game::StatePlaying().TutorialStep(), 0);
    world.Frames(10);
    EXPECT_EQ(Game::StatePlaying().TutorialStep(), 1);
    EXPECT_FALSE(Game::StatePlaying().ReadyForNextTutorialStep());
}

// A run's seconds and the prize timer are counted by the device's clock, which in a headless
// game moves with the frames: ten seconds of frames are ten seconds of the run however long the
// machine took to play them, so a script plays out the same in a slow build and a fast one.
TEST_F(PlayingState, TenSecondsOfFramesAreTenSecondsOfTheRunAndOfThePrizeTimer)
{
    Game::StateHome().StartGame();
    ASSERT_EQ(Game::StateCurrentId(), "playing");
    const int prizeSeconds = Game::Prizes()->SecondsUntilNextPrize();
    const int runSeconds = Game::StatePlaying().SessionSeconds();
    world.Frames(600);
    // Checked again because a run that had ended on the way would make the seconds below
    // meaningless.
    ASSERT_EQ(Game::StateCurrentId(), "playing");
    EXPECT_NEAR(Game::StatePlaying().SessionSeconds() - runSeconds, 10, 1);
    // The run may show 9 to 11 whole seconds, but the prize timer must have fallen by exactly the
    // same number, as both follow one clock.
    EXPECT_EQ(prizeSeconds - Game::Prizes()->SecondsUntilNextPrize(), Game::StatePlaying().SessionSeconds() - runSeconds);
}

} // namespace
