/*
 * Drives the two prize machines inside a running game, one for heads and one for coins. SetState
 * is the centre of it: giving one machine a state other than HIDING sends the other into hiding,
 * so they do not compete for the screen. The remaining tests step the game frame by frame and look
 * at position, wings, spinner and prize balls once movements have had time to settle. Frame counts
 * are written as multiples of 60, one second of game time each.
 */
#include "../support/GameRun.h"

#include "gameplay/camera/GameCamera.h"
#include "gameplay/root/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/video/Renderer.h"
#include "progress/prizes/PrizeMachine.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using Bird = PrizeManager::PrizeBirdType;
using State = PrizeMachine::State;

class PrizeMachineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ASSERT_TRUE(run.Start());
        head = Game::GetPrizeMachine(Bird::HEAD);
        coins = Game::GetPrizeMachine(Bird::COIN);
        ASSERT_NE(head, nullptr);
        ASSERT_NE(coins, nullptr);
    }

    platform::Vector3 CameraAt() const { return Game::Camera()->GetTransform().Position(); }

    // The directory must be declared before the run, which is built from its path. It is also
    // removed last, after the game has stopped using it.
    testing_support::TempDir data;
    progress_tests::GameRun run{data.Path()};
    // Both machines belong to the game and are only borrowed here.
    PrizeMachine* head = nullptr;
    PrizeMachine* coins = nullptr;
};

TEST_F(PrizeMachineTest, BothMachinesAreMadeHiddenWithTheirPrizeTypes)
{
    EXPECT_EQ(head->PrizeType(), Bird::HEAD);
    EXPECT_EQ(coins->PrizeType(), Bird::COIN);
    EXPECT_FALSE(head->IsActive());
    EXPECT_FALSE(coins->IsActive());
    EXPECT_EQ(Game::PrizeMachineCoins(), coins);
}

// Hiding has to be the exception. If it also pushed the other machine away, putting one machine to
// rest would take the active one off the screen.
TEST_F(PrizeMachineTest, TakingAStateSendsTheOtherMachineToHideButHidingLeavesItAlone)
{
    coins->SetState(State::WANDERING);
    head->SetState(State::PREPARE_FOR_SPIN);
    EXPECT_EQ(coins->GetState(), State::HIDING);
    EXPECT_EQ(head->GetState(), State::PREPARE_FOR_SPIN);

    // The same rule is tried in the other direction, so neither machine is favoured.
    coins->SetState(State::WANDERING);
    EXPECT_EQ(head->GetState(), State::HIDING);
    head->SetState(State::PREPARE_FOR_SPIN);
    coins->SetState(State::HIDING);
    EXPECT_EQ(head->GetState(), State::PREPARE_FOR_SPIN);
}

TEST_F(PrizeMachineTest, AFarHiddenMachineSetToFollowAppearsBesideTheCameraBehindTheCharacter)
{
    const platform::Vector3 camera = CameraAt();
    head->SetState(State::FOLLOWING_PLAYER);
    EXPECT_TRUE(head->IsActive());
    const platform::Vector3 at = head->GetTransform().Position();
    // The machine may appear on either side, so only the distance of 50 is compared, not its sign.
    EXPECT_NEAR(std::abs(at.x - camera.x), 50.0f, 1e-3f);
    EXPECT_GE(at.y - camera.y, 13.0f);
    EXPECT_LE(at.y - camera.y, 23.0f);
    // The depth is set on the holder, not on the machine's own transform, which is why it is read
    // from there.
    EXPECT_NEAR(head->Holder()->GetTransform().LocalPosition().z, 15.0f, 1e-4f);
}

TEST_F(PrizeMachineTest, BeingInPositionNeedsTheDepthToo)
{
    head->SetState(State::PREPARE_FOR_SPIN);
    // Put it on its target on screen while its depth tween has barely begun.
    const platform::Vector3 target = head->TargetPos();
    // Horizontally and vertically this is the target exactly, so only the depth of 15 can make the
    // answer false. At 0.5 the depth is close enough, and no exact match is asked for.
    head->MoveToPosition({target.x, target.y, 15.0f});
    EXPECT_FALSE(head->IsInPosition());
    head->MoveToPosition({target.x, target.y, 0.5f});
    EXPECT_TRUE(head->IsInPosition());
}

TEST_F(PrizeMachineTest, AStaleHideDoesNothingOnceTheMachineHasMovedOn)
{
    head->SetState(State::PREPARE_FOR_SPIN);
    head->SetState(State::HIDING);
    // The first hide is still waiting when the machine moves on. By the check below, 60 + 360 =
    // 420 frames have passed since it was scheduled, more than the 370 in which the second hide
    // takes effect. Still being active therefore means the old one was ignored.
    run.Frames(60);
    head->SetState(State::PREPARE_FOR_SPIN);
    run.Frames(6 * 60);
    EXPECT_TRUE(head->IsActive()) << "the hide scheduled by the earlier HIDING acted";

    head->SetState(State::HIDING);
    run.Frames(6 * 60 + 10);
    EXPECT_FALSE(head->IsActive());
}

TEST_F(PrizeMachineTest, StoppedWingsSettleAtTheFlapSize)
{
    head->SetState(State::PREPARE_FOR_SPIN);
    head->SetFlapSpeed(PrizeMachine::FlapSpeed::STOPPED);
    run.Frames(120);
    // The flap size is in radians and the wing angles are in degrees. The wings mirror each other,
    // hence the opposite signs.
    const float size = head->m_flapSize * 180.0f / 3.14159265f;
    EXPECT_NEAR(head->WingAngle(0), size, 0.05f);
    EXPECT_NEAR(head->WingAngle(1), -size, 0.05f);
}

TEST_F(PrizeMachineTest, TheSpinnerKeepsItsSpeedWhenTheLeanCrossesZero)
{
    head->SetState(State::PREPARE_FOR_SPIN);
    // Lets the machine arrive before the spin starts; the further 60 frames bring the spinner up
    // to full speed, which is asserted before anything is measured.
    run.Frames(200);
    head->StartSpin();
    run.Frames(60);
    ASSERT_NEAR(head->SpinnerVelocity(), PrizeMachine::SPIN_SPEED, 1e-3f);
    float last = head->Spinner()->Rotation();
    for (int i = 0; i < 120; ++i) {
        run.Frames(1);
        const float now = head->Spinner()->Rotation();
        // Brings the difference into the range from -180 to 180, so passing 360 does not look like
        // a jump. From 358 to 2 the difference is -356; adding 540 gives 184, and taking off 180
        // leaves a step of 4.
        float step = std::fmod(now - last + 540.0f, 360.0f) - 180.0f;
        // A frame of 250 degrees per second, give or take the lean's own change.
        EXPECT_LT(std::abs(step), 30.0f) << "frame " << i;
        last = now;
    }
}

TEST_F(PrizeMachineTest, EachMachineFliesInAndSpins)
{
    for (PrizeMachine* machine : {head, coins}) {
        machine->SetState(State::PREPARE_FOR_SPIN);
        // Waits at most 600 frames and stops as soon as the machine is there, so a machine that
        // fails to arrive ends in a failed check and not in an endless loop.
        for (int frame = 0; frame < 10 * 60 && !machine->IsInPosition(); ++frame) run.Frames(1);
        EXPECT_TRUE(machine->IsInPosition()) << static_cast<int>(machine->PrizeType()) << " at " << (machine->GetTransform().Position() - machine->TargetPos()).Magnitude();
        // The list can be null, in which case the machine spins without added balls.
        if (const PrizeManager::PrizeList* list = Game::Prizes()->GetCurrentPrizes(machine->PrizeType()))
            for (const PrizeHandle& record : *list) machine->AddPrizeObject(record, true);
        run.Frames(60);
        machine->StartSpin();
        run.Frames(60);
        const auto path = std::filesystem::path(BOPPLE_TEST_TOOLS_DIR) /
                          (machine == head ? "prize_machine_head.png" : "prize_machine_coins.png");
        EXPECT_TRUE(run.Engine().Renderer().SaveScreenshot(path.string()));
        machine->StopSpin(true, 2.0f);
    }
}

} // namespace

namespace {

TEST_F(PrizeMachineTest, ShownBallsAreMadeForTheShownRecordsOfItsList)
{
    const PrizeManager::PrizeList* list = Game::Prizes()->GetCurrentPrizes(Bird::HEAD);
    ASSERT_NE(list, nullptr);
    int shown = 0;
    // Counts with the rule the machine is expected to follow: null records and those not in the
    // NORMAL state get no ball.
    for (const PrizeHandle& record : *list)
        if (record && record->state == PrizeRecord::State::NORMAL) ++shown;
    EXPECT_EQ(static_cast<int>(head->PrizeObjectCount()), shown);
    ASSERT_FALSE(list->empty());
    platform::LogCapture log;
    // The first record may already have a ball. Adding it again still makes another one, so the
    // machine does not filter duplicates.
    EXPECT_TRUE(head->AddPrizeObject(list->front(), true));
    EXPECT_EQ(static_cast<int>(head->PrizeObjectCount()), shown + 1);
    EXPECT_FALSE(log.Contains("makes no prize ball"));
}

} // namespace
