/*
 * Starts the app as a process of its own, on a folder made for the test, and judges it from
 * outside. A test may first seed the folder's settings, then starts the app with its command line
 * and waits for it to exit. Only after that does it look at the exit status, the output, the
 * pictures, the analytics and the stored player. Seeding has to come before the start, and reading
 * after the exit.
 */
#include "AppFolder.h"
#include "PlayDriver.h"

#include "support/ConsentSeed.h"
#include "support/PngFile.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Generous for a loaded machine and the sanitizer build: 1,500 frames take some 15 s optimised.
constexpr std::chrono::seconds PLAY_BOUND{500};

// A file that cannot be opened gives an empty string, just as an empty one does, so the caller's
// one check catches both.
std::string ScriptText(const std::string& name)
{
    std::ifstream file(testing_support::TestSourcePath("play/scripts/" + name));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// One of the scripts in tests/play/scripts as a newcomer plays it: the player it needs, how
// many frames, and what it must have left behind.
struct ScriptCase {
    // Becomes part of the test's name and of the screenshot's file name, so it must be unique
    // among the cases and hold only letters, digits or underscores.
    const char* name;
    const char* file;
    int frames;
    // True seeds answered consent and one finished run before the start; false leaves the folder
    // unseeded, as for a newcomer.
    bool laterPlayer;
    std::vector<const char*> screens;
    // Called last, with the player read back after the app has exited.
    std::function<void(const play::StoredPlayer&)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the script's file name for a case,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const ScriptCase& script, std::ostream* out) { *out << script.file; }

// The cases are registered as Cases/Scripts, so the plain tests further down can use the suite
// name Scripts without mixing two fixture classes in one suite.
class Scripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Scripts, PlayThroughTheAppAndLeaveTheirMark)
{
    const ScriptCase& script = GetParam();
    ASSERT_FALSE(ScriptText(script.file).empty()) << "tests/play/scripts/" << script.file;
    play::AppFolder folder;
    if (script.laterPlayer)
        folder.Seed([](platform::SettingsStore& store) {
            testing_support::SeedAnsweredConsent(store);
            play::SeedFinishedRuns(store, 1);
        });
    const auto screenshot = std::filesystem::path(BOPPLE_TEST_TOOLS_DIR) / (std::string("script_") + script.name + ".png");
    // A picture from an earlier run would otherwise pass the checks below even if the app wrote
    // none.
    std::filesystem::remove(screenshot);
    auto app = folder.Start({"--frames", std::to_string(script.frames), "--input-script",
                             testing_support::TestSourcePath(std::string("play/scripts/") + script.file).string(),
                             "--screenshot", screenshot.string()});
    ASSERT_TRUE(app->Started());
    // Empty when the app has not exited within the bound, which is told apart from a bad exit
    // status.
    const std::optional<int> status = app->WaitForExit(PLAY_BOUND);
    ASSERT_TRUE(status) << "still playing after " << PLAY_BOUND.count() << " s";
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first; a process
    // ended by a signal fails here.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status << "\n" << app->Output();
    // An app can log an error and still exit with 0, so the output is searched as well.
    EXPECT_EQ(app->Output().find("[error]"), std::string::npos) << app->Output();

    const platform::PixelImage shot = testing_support::LoadPng(screenshot);
    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 960);
    // Strictly more than 50: a picture of one flat colour counts 1 and fails.
    EXPECT_GT(testing_support::SampledColourCount(shot), 50) << "a drawn scene, not a blank frame";
    for (const char* screen : script.screens) EXPECT_TRUE(folder.AnalyticsHas(screen)) << screen;
    script.check(folder.ReadPlayer());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Scripts,
    ::testing::Values(
        ScriptCase{"FirstStart", "first_start.txt", 900, false,
                   {"screen_opened_title", "screen_opened_game", "onb_step_0"},
                   [](const play::StoredPlayer& player) {
                       // A record without an age reads as 0 and fails the comparison; a player
                       // without a consent record makes at() throw, which also fails the test.
                       EXPECT_EQ(nlohmann::json::parse(player.records.at("consent")).value("age", 0), 22)
                           << "the slider was dragged to 22";
                       EXPECT_EQ(player.totalRuns, 0.0f) << "the tutorial run is still going";
                   }},
        ScriptCase{"LaterRun", "later_run.txt", 1500, true, {"screen_opened_game"},
                   [](const play::StoredPlayer& player) {
                       // One run comes from the seeding and one from the script: 1 + 1 = 2.
                       EXPECT_EQ(player.totalRuns, 2.0f) << "the run fell in and was booked";
                   }},
        ScriptCase{"Options", "options.txt", 480, true, {"screen_opened_options"},
                   [](const play::StoredPlayer& player) {
                       EXPECT_FALSE(player.voices) << "the tick of Voices was tapped";
                       // The neighbouring setting must be untouched, which shows that the tap
                       // changed only the one it was aimed at.
                       EXPECT_TRUE(player.crowd);
                   }}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

// A malformed command line is refused before anything starts, as every option is.
TEST(Scripts, TheAppRefusesABadFrameStrip)
{
    play::AppFolder folder;
    // The folder argument is a proper one, so the frame count of 0 is what gets the line refused.
    auto app = folder.Start({"--screenshot-every", "0", (folder.Data() / "strip").string()});
    const std::optional<int> status = app->WaitForExit(PLAY_BOUND);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << "status " << *status;
    EXPECT_NE(app->Output().find("--screenshot-every needs a frame count and a folder"), std::string::npos);
    // The refusal must come before the app creates the folder.
    EXPECT_FALSE(std::filesystem::exists(folder.Data() / "strip"));
}

// A run looked at as a strip: a numbered frame every K frames, the last one the same picture as
// the closing screenshot.
TEST(Scripts, AFrameStripShowsTheRunFrameByFrame)
{
    play::AppFolder folder;
    folder.Seed([](platform::SettingsStore& store) {
        testing_support::SeedAnsweredConsent(store);
        play::SeedFinishedRuns(store, 1);
    });
    const auto strip = std::filesystem::path(BOPPLE_TEST_TOOLS_DIR) / "script_strip";
    // The folder's listing is compared name by name, so frames from an earlier run would break it.
    std::filesystem::remove_all(strip);
    const auto last = strip / "last.png";
    // 600 frames at one picture every 120 give five numbered files. The closing screenshot goes
    // into the same folder and makes the sixth name.
    auto app = folder.Start({"--frames", "600", "--input-script",
                             testing_support::TestSourcePath("play/scripts/later_run.txt").string(), "--screenshot",
                             last.string(), "--screenshot-every", "120", strip.string()});
    const std::optional<int> status = app->WaitForExit(PLAY_BOUND);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << app->Output();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(strip)) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order. The zero-padded numbers make the alphabetical order
    // the frame order, with last.png after them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frame_000120.png", "frame_000240.png", "frame_000360.png",
                                               "frame_000480.png", "frame_000600.png", "last.png"}));
    const platform::PixelImage home = testing_support::LoadPng(strip / "frame_000120.png");
    const platform::PixelImage playing = testing_support::LoadPng(strip / "frame_000360.png");
    // Compares the decoded pixels, not the bytes of the two files.
    EXPECT_EQ(testing_support::LoadPng(strip / "frame_000600.png").rgba, testing_support::LoadPng(last).rgba)
        << "the strip's last frame is the frame the app closed on";
    EXPECT_NE(home.rgba, playing.rgba) << "the frames follow the run";
}

} // namespace
