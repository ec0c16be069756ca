/*
 * Drives the overlay that lists a player's kept scores, in a headless engine run frame by frame.
 * The fixture reports three scores to the game service before a test body starts.
 * ShowLeaderboardUI on that service then asks for the screen, and by the end of the next frame the
 * overlay has its rows and input is blocked. An InputProbe on a scene object plays the part of the
 * game and records the input that gets through. The tests therefore run a frame between a change
 * on the service and a check on the overlay.
 */
#include "platform/services/games/ScoresOverlay.h"

#include "OverlayTestGame.h"
#include "platform/services/games/GameServicePlatform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace overlay_test;
using testing_support::TempDir;

constexpr float FRAME = 1.0f / 60.0f;
constexpr double REPORT_TIME = 1700000000.0; // 2023-11-14 22:13:20 UTC

class ScoresOverlayTest : public ::testing::Test {
protected:
    ScoresOverlayTest()
    {
        games.Activate(false);
        games.Authenticate({});
        games.Update();
        // The first element spells out std::pair, which fixes the type of the others. The lower
        // best_score is reported first, so the expected 90 before 40 cannot be mere report order.
        for (auto [score, board] : {std::pair{40, "best_score"}, {3, "level"}, {90, "best_score"}})
            games.ReportScore(score, board, {});
        games.Update();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.RunFrame(FRAME);
    }
    std::int64_t Frame() { return engine.GetTime().FrameCount(); }

    TempDir dir;
    // The overlay is handed this service, so it is declared before the engine and destroyed after
    // it. The fixed clock makes the dates in the rows predictable.
    GameServicePlatform games{dir.Path(), [] { return REPORT_TIME; }};
    Engine engine{HeadlessOptions()};
    ScoresOverlay& overlay = engine.AddSystem<ScoresOverlay>(engine, games);
    InputProbe& game = engine.GetScene().CreateObject("game").AddComponent<InputProbe>();
};

TEST_F(ScoresOverlayTest, ListsTheKeptScoresOfTheShownBoard)
{
    Frames(1);
    EXPECT_FALSE(overlay.IsShowing());
    EXPECT_TRUE(overlay.Rows().empty());

    games.ShowLeaderboardUI();
    Frames(1);
    EXPECT_TRUE(overlay.IsShowing());
    const std::string when = "2023-11-14 22:13";
    EXPECT_EQ(overlay.Rows(), (std::vector<ScoreRow>{{"best_score", "90", when}, {"best_score", "40", when},
                                                     {"level", "3", when}}));

    games.CloseScreen();
    games.SetDefaultLeaderboard("level");
    games.ShowLeaderboardUI();
    Frames(1);
    EXPECT_EQ(overlay.Rows(), (std::vector<ScoreRow>{{"level", "3", when}}));
}

TEST_F(ScoresOverlayTest, EscapeClosesTheScreenAndTheGameSeesNothingMeanwhile)
{
    games.ShowLeaderboardUI();
    Frames(1);
    EXPECT_TRUE(engine.GetInput().IsBlocked());
    const auto f = Frame();
    // f is the frame just run, so the next one is f + 1. The second Escape comes two frames after
    // the release, when the screen is gone.
    engine.SetInputScript(InputScript()
                              .Tap(f + 1, {100, 100})
                              .KeyPress(f + 2, Key::Escape)
                              .KeyRelease(f + 3, Key::Escape)
                              .KeyPress(f + 5, Key::Escape));
    Frames(1);
    EXPECT_TRUE(games.ShownScreen().has_value()) << "a tap does not close it";
    Frames(3);
    EXPECT_FALSE(games.ShownScreen().has_value());
    EXPECT_FALSE(overlay.IsShowing());
    EXPECT_FALSE(engine.GetInput().IsBlocked());
    EXPECT_EQ(game.seen, std::vector<std::string>{}) << "neither the tap nor Escape reached the game";

    Frames(1);
    EXPECT_EQ(game.seen, (std::vector<std::string>{fmt::format("{} update Escape down", f + 5),
                                                   fmt::format("{} update Escape held", f + 5),
                                                   fmt::format("{} late Escape down", f + 5),
                                                   fmt::format("{} late Escape held", f + 5)}))
        << "with the screen closed, Escape is the game's again";
}

TEST_F(ScoresOverlayTest, DrawsTheListOverTheWholeWindow)
{
    engine.Renderer().SetScreenSize(540, 960); // the game's window
    engine.SetClearColor(1.0f, 0.0f, 0.0f);
    Frames(1);
    // Shows that this pixel is red without the overlay; otherwise the low red value checked below
    // would prove nothing.
    EXPECT_TRUE(Near(engine.Renderer().ReadPixels().At(2, 200), Color(1, 0, 0)));

    games.ShowLeaderboardUI();
    Frames(1);
    const PixelImage frame = engine.Renderer().ReadPixels();
    ASSERT_FALSE(frame.Empty());
    SaveShot(engine.Renderer(), "scores_overlay.png");
    EXPECT_TRUE(Near(frame.At(2, 2), Color(0.16f, 0.3f, 0.22f))) << "the title band";
    const Color backdrop = frame.At(2, 200);
    EXPECT_LT(backdrop.r, 0.15f) << "the game is covered";
    // The bands counted below are fixed pixel rows that fit a height of 960.
    ASSERT_EQ(frame.height, 960);
    EXPECT_GT(BrightPixels(frame, 0, 0, frame.width, 80), 300) << "the title";
    EXPECT_GT(BrightPixels(frame, 0, 120, frame.width, 360), 600) << "the rows";
    EXPECT_LT(BrightPixels(frame, 0, 400, frame.width, 800), 10) << "nothing below the last row";
    EXPECT_GT(BrightPixels(frame, 0, frame.height - 80, frame.width, frame.height), 150) << "the Escape hint";
}

} // namespace
