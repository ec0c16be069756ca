/*
 * Follows scores from submission to the overlay drawn over the running game, then closes it with a
 * scripted key press. Scores go in through the game's service, and the overlay is found as an
 * engine system and read row by row. Frames are run between the steps, since the overlay and the
 * scripted keys act as frames pass.
 */
#include "../host/ServicesTestWorld.h"

#include "platform/engine/InputScript.h"
#include "platform/engine/Time.h"
#include "platform/services/games/GameServicePlatform.h"
#include "platform/services/games/ScoresOverlay.h"
#include "platform/video/Renderer.h"
#include "services/gameservices/GameServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

using services_tests::ServicesTestWorld;

namespace {

// Both ids of a board are the same here, so the name shown on the overlay matches the name used to
// submit.
constexpr const char* SETTINGS = R"({"m_leaderboards": [
    {"m_gamecenterId": "best_score", "m_playId": "best_score", "m_submissionComparison": 2},
    {"m_gamecenterId": "level", "m_playId": "level", "m_submissionComparison": 2}]})";

// Where a screenshot is kept for a person to look at: BOPPLE_SCREENSHOT_DIR, else the test's folder.
std::filesystem::path ScreenshotPath(const std::filesystem::path& fallback, const char* name)
{
    // getenv gives null when the variable is unset, and the fallback is used. A variable set to
    // empty text still counts as set and gives a path relative to the working directory.
    const char* folder = std::getenv("BOPPLE_SCREENSHOT_DIR");
    return (folder ? std::filesystem::path(folder) : fallback) / name;
}

TEST(ScoresScreen, TheLeaderboardButtonShowsTheScoresOverTheGameAndEscapeClosesThem)
{
    ServicesTestWorld world(ServicesTestWorld::ADULT_CONSENT, {{"options", R"({"gameServices":1})"}});
    world.WriteSettings("gameServicesSettings", SETTINGS);
    ASSERT_TRUE(world.Boot());
    world.Frames(130);
    LGF::GameServices* services = LGF::GameLGF::GameServices();
    ASSERT_TRUE(services->IsLoggedIn());
    world.Clock().Advance(std::chrono::seconds(10));
    for (auto [score, board] : {std::pair{1234, "best_score"}, {17, "level"}}) ASSERT_TRUE(services->SubmitScore(score, board));
    world.Frames(1);
    // A second score for the same board is kept beside the first, not in its place, which makes
    // three rows with the one for level.
    ASSERT_TRUE(services->SubmitScore(2048, "best_score"));
    world.Frames(1);

    services->ShowNativeLeaderboardUI();
    world.Frames(2);
    auto* overlay = world.Engine().FindSystem<platform::ScoresOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsShowing());
    const auto rows = overlay->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].board, "best_score");
    EXPECT_EQ(rows[0].score, "2048");
    EXPECT_EQ(rows[1].score, "1234");
    EXPECT_EQ(rows[2].board, "level");
    // The time is shown in UTC: the test clock's local time would read 11:00. The ten seconds
    // added above do not reach the next minute.
    EXPECT_EQ(rows[0].when, "2024-05-10 10:00") << "reported on the engine's clock";
    const auto shot = ScreenshotPath(world.DataFolder(), "scores_screen.png");
    EXPECT_TRUE(world.Engine().Renderer().SaveScreenshot(shot.string()));

    // The script takes absolute frame numbers, so it counts from the present one. The press falls
    // on the first of the four frames and the release on the second, which leaves two for the
    // screen to close.
    const auto frame = world.Engine().GetTime().FrameCount();
    world.Engine().SetInputScript(platform::InputScript().KeyPress(frame + 1, platform::Key::Escape).KeyRelease(frame + 2, platform::Key::Escape));
    world.Frames(4);
    // Closing has to reach both sides: the platform forgets the shown screen and the overlay stops
    // showing.
    EXPECT_FALSE(world.StandIns().GameServices().ShownScreen().has_value());
    EXPECT_FALSE(overlay->IsShowing());
}

} // namespace
