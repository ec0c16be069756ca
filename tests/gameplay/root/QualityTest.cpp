/*
 * Checks how the game adapts its quality setting to the measured frame rate. The arithmetic is
 * tested alone through a table, then the timed window is run in a loaded game by switching between
 * two empty states. The stored QUALITY value shows when a window has been evaluated.
 */
#include "GameWorld.h"

#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace {

struct QualityCase {
    int quality;
    int countedFrames;
    int expected;
};

class NextQuality : public testing::TestWithParam<QualityCase> {};

// For quality 50 and 294 frames the rate is 58.8, just under 59: 40 + 9 * (58.8 - 29.5) / 29.5 is
// about 48.9, truncated to 48. With 0 frames the mapping stops at its lower end, 40.
TEST_P(NextQuality, FollowsTheMeasuredRateOfAWindow)
{
    EXPECT_EQ(Game::NextQuality(GetParam().quality, GetParam().countedFrames), GetParam().expected);
}

// Worked by hand: rate = frames / 5; at 59 or more one step up, else mapped between q-10 at
// 29.5 and q-1 at 59, truncated, then clamped to 0..100.
INSTANTIATE_TEST_SUITE_P(Windows, NextQuality,
                         testing::Values(QualityCase{50, 299, 51}, QualityCase{50, 295, 51}, QualityCase{50, 294, 48},
                                         QualityCase{50, 221, 44}, QualityCase{5, 100, 0}, QualityCase{100, 300, 100},
                                         QualityCase{0, 300, 1}, QualityCase{50, 0, 40}),
                         [](const auto& info) {
                             return "q" + std::to_string(info.param.quality) + "_frames" +
                                    std::to_string(info.param.countedFrames);
                         });

// A state with nothing in it but its id.
class BareState final : public GameStateMachine::GameStateBase {
public:
    explicit BareState(std::string id) : m_id(std::move(id)) {}
    std::string GetId() const override { return m_id; }

private:
    std::string m_id;
};

// Frames a full-rate window counts: the timer starts at 5 and loses one frame time each.
int FramesInAWindow()
{
    // The countdown is repeated in float rather than taken as 5 * 60, because rounding in the
    // repeated subtraction can shift the frame on which the timer reaches zero.
    int frames = 0;
    for (float timer = Game::FRAME_RATE_CHECK_SECONDS; timer > 0.0f; timer -= 1.0f / 60.0f) ++frames;
    return frames;
}

class QualityWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Boot());
        ASSERT_TRUE(world.RunUntilLoaded());
        // The window runs under the id "playing"; the second state gives the tests somewhere else
        // to be.
        Game::StateMachine()->AddState(std::make_unique<BareState>("playing"));
        Game::StateMachine()->AddState(std::make_unique<BareState>("elsewhere"));
    }
    // Asking for the key tells a value not yet written apart from a stored 0.
    bool QualityStored() { return world.Store().HasKey("QUALITY"); }

    game_tests::GameWorld world;
};

TEST_F(QualityWindow, AFullRateWindowOfPlayRaisesTheQualityFromZeroOnTheFrameAfterIt)
{
    EXPECT_EQ(Game::Quality(), 0);
    Game::StateMachine()->SwitchState("playing");
    world.Frames(FramesInAWindow());
    EXPECT_FALSE(QualityStored());
    // The window's frames use up the timer, and the evaluation comes one frame later. That frame
    // adds nothing to the next window, which again needs the full number plus one.
    world.Frames(1);
    ASSERT_TRUE(QualityStored());
    EXPECT_EQ(world.Store().GetInt("QUALITY", -1), 1);
    EXPECT_EQ(Game::Quality(), 1);
    // The next window starts afresh.
    world.Frames(FramesInAWindow());
    EXPECT_EQ(Game::Quality(), 1);
    world.Frames(1);
    EXPECT_EQ(world.Store().GetInt("QUALITY", -1), 2);
}

TEST_F(QualityWindow, OutsidePlayTheWindowHoldsItsTimeAndCount)
{
    const int half = FramesInAWindow() / 2;
    Game::StateMachine()->SwitchState("playing");
    world.Frames(half);
    Game::StateMachine()->SwitchState("elsewhere");
    // A thousand frames would fill several windows if time ran on here.
    world.Frames(1000);
    EXPECT_FALSE(QualityStored());
    Game::StateMachine()->SwitchState("playing");
    // Subtracting the half, rather than running it twice, keeps the total exact when the window
    // has an odd number of frames.
    world.Frames(FramesInAWindow() - half);
    EXPECT_FALSE(QualityStored());
    world.Frames(1);
    EXPECT_EQ(world.Store().GetInt("QUALITY", -1), 1);
}

TEST(QualityAtLoad, AStoredQualityIsReadAtTheFirstStep)
{
    game_tests::GameWorld world([](platform::SettingsStore& store) { store.SetInt("QUALITY", 37); });
    ASSERT_TRUE(world.Boot());
    // No frame has been stepped yet, so the value was read inside the boot.
    EXPECT_EQ(Game::Quality(), 37);
}

} // namespace
