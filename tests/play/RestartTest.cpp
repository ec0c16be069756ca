#include "AppFolder.h"
#include "PlayDriver.h"

#include "support/ConsentSeed.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

namespace {

// Bounds for a loaded machine and the sanitizer build; every wait ends at its condition.
constexpr std::chrono::seconds PLAY_BOUND{300};

std::string ScriptPath(const std::string& name)
{
    return testing_support::TestSourcePath("play/scripts/" + name).string();
}

// A player with a run behind them whose head machine has just been filled and is eight minutes
// of play from its next visit (the longest wait it sets), so no machine visit stands between
// the title and the scripts' taps in the runs a test plays.
void SeedOlderPlayer(play::AppFolder& folder)
{
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    nlohmann::json prizes;
    prizes["secondsUntilNextPrize"] = 480;
    prizes["lastNewPrizesTime"] = now.count();
    prizes["currentPrizes"] = nlohmann::json::array();
    for (const char* item : {"odela", "revive", "marisol", "highJump", "wenna", "bigger"})
        prizes["currentPrizes"].push_back({{"prize", {{"itemId", item}, {"amount", 3}}}, {"state", 1}});
    folder.Seed([&prizes](platform::SettingsStore& store) {
        testing_support::SeedAnsweredConsent(store);
        play::SeedFinishedRuns(store, 1);
        store.SetString("Prizes", prizes.dump());
    });
}

bool ExitedWith(const std::optional<int>& status, int code)
{
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

// Plays to the last frame the arguments give; whether the app closed by itself with 0.
bool PlayToTheEnd(const play::AppFolder& folder, const std::vector<std::string>& args, std::string* output)
{
    auto app = folder.Start(args);
    const std::optional<int> status = app->WaitForExit(PLAY_BOUND);
    if (output) *output = app->Output();
    return ExitedWith(status, 0);
}

// The run of later_run.txt on a quarter-size screen, where a frame draws in half the time, with a
// tap every 40 frames from when the results may first take one: one of them goes home.
std::string QuickRunScript()
{
    std::string text;
    auto tap = [&text](int press, int release) {
        text += std::to_string(press) + " press 135 240\n" + std::to_string(release) + " release 135 240\n";
    };
    tap(240, 242);
    tap(300, 312);
    tap(380, 392);
    tap(460, 520);
    for (int frame = 640; frame <= 1400; frame += 40) tap(frame, frame + 2);
    return text;
}

// The quick run's script written into the folder's work space, and the app started on it.
std::unique_ptr<testing_support::ChildProcess> StartQuickRun(const play::AppFolder& folder)
{
    const auto script = folder.WriteScript("quick_run.txt", QuickRunScript());
    return folder.Start({"--frames", "100000", "--size", "270x480", "--input-script", script.string()});
}

// SIGTERM, as the window's close or a shutting-down desktop sends it; whether the game saved
// and quit by itself with 0.
bool CloseWithSigterm(testing_support::ChildProcess& app)
{
    app.Signal(SIGTERM);
    const std::optional<int> status = app.WaitForExit(PLAY_BOUND);
    return ExitedWith(status, 0) && app.Output().find("did not quit after a close request") == std::string::npos;
}

// What a player keeps from one start to the next. The progress of the run under way is not
// among it: a run closed before it ends is not booked.
void ExpectKept(const play::StoredPlayer& before, const play::StoredPlayer& after)
{
    EXPECT_TRUE(after.readable) << "the store was set aside as damaged";
    EXPECT_TRUE(after.unparsable.empty()) << "unreadable record " << after.unparsable.front();
    EXPECT_EQ(after.totalRuns, before.totalRuns);
    EXPECT_EQ(after.best, before.best);
    EXPECT_EQ(after.totalScore, before.totalScore);
    EXPECT_EQ(after.heads, before.heads);
    EXPECT_GE(after.coins, before.coins);
    EXPECT_EQ(after.voices, before.voices);
    EXPECT_EQ(after.crowd, before.crowd);
    EXPECT_EQ(after.soundEffects, before.soundEffects);
    EXPECT_EQ(after.records.at("consent"), before.records.at("consent"));
}

// A player who has changed an option and finished a run closes the app (SIGTERM, as the window's
// close or a shutting-down desktop does) in the middle of the next run. The app saves and quits
// by itself, and the next start on the same folder finds everything the player had.
TEST(Restart, ClosedMidRunTheNextStartHasEverythingThePlayerHad)
{
    play::AppFolder folder;
    SeedOlderPlayer(folder);
    std::string output;
    ASSERT_TRUE(PlayToTheEnd(folder, {"--frames", "480", "--input-script", ScriptPath("options.txt")}, &output))
        << output;
    // A run played to its results and home again, where the player closes the app.
    const int titles = folder.AnalyticsCount("screen_opened_title");
    auto app = StartQuickRun(folder);
    ASSERT_TRUE(folder.WaitForEvent(*app, "screen_opened_title", titles + 2, PLAY_BOUND)) << app->Output();
    ASSERT_TRUE(CloseWithSigterm(*app)) << app->Output();
    const play::StoredPlayer before = folder.ReadPlayer();
    ASSERT_EQ(before.totalRuns, 2.0f) << "the seeded run and the one played";
    ASSERT_FALSE(before.voices) << "the options script turned the voices off";
    ASSERT_FALSE(before.heads.empty());

    // The same again, closed somewhere in the run: from its start to half a second into its hops.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const int runs = folder.AnalyticsCount("screen_opened_game");
    app = StartQuickRun(folder);
    ASSERT_TRUE(folder.WaitForEvent(*app, "screen_opened_game", runs + 1, PLAY_BOUND)) << app->Output();
    app->ReadFor(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 500)(random)));
    ASSERT_EQ(folder.AnalyticsCount("result"), 1) << "the run was still under way";
    EXPECT_TRUE(CloseWithSigterm(*app)) << app->Output();
    ExpectKept(before, folder.ReadPlayer());

    // The next start comes home as this player and keeps what it read.
    const int homes = folder.AnalyticsCount("screen_opened_title");
    ASSERT_TRUE(PlayToTheEnd(folder, {"--frames", "300", "--size", "270x480"}, &output)) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
    EXPECT_GT(folder.AnalyticsCount("screen_opened_title"), homes) << "home again";
    EXPECT_EQ(folder.AnalyticsCount("onb_step_0"), 0) << "no tutorial for a player with runs behind them";
    ExpectKept(before, folder.ReadPlayer());
}

// Records only ever move on: a later reading has at most one more run than the one before, and
// loses nothing a run had already booked.
void ExpectNoOlderThan(const play::StoredPlayer& before, const play::StoredPlayer& after)
{
    EXPECT_TRUE(after.readable) << "the store was set aside as damaged";
    EXPECT_TRUE(after.unparsable.empty()) << "unreadable record " << after.unparsable.front();
    EXPECT_GE(after.totalRuns, before.totalRuns) << "an older statistics record";
    EXPECT_LE(after.totalRuns, before.totalRuns + 1.0f);
    EXPECT_GE(after.totalScore, before.totalScore) << "an older player record";
    EXPECT_GE(after.best, before.best);
    EXPECT_GE(after.coins, before.coins) << "an older coin balance";
    EXPECT_TRUE(std::includes(after.heads.begin(), after.heads.end(), before.heads.begin(), before.heads.end()))
        << "a head was lost";
    EXPECT_EQ(after.voices, before.voices);
    for (const auto& [key, text] : before.records) EXPECT_TRUE(after.records.count(key)) << "record " << key << " gone";
}

// The app killed outright (SIGKILL: no chance to save) while it books a run: the analytics
// report of the run is written just before the save, so a kill soon after it lands in or around
// the save. Every other round is killed only once the game is home again, when the save is
// surely done. No reading is ever older than the one before, and a normal start afterwards reads
// the file as it stands.
TEST(Restart, KilledWhileSavingLosesAtMostTheRunBeingBooked)
{
    constexpr int ROUNDS = 4;
    play::AppFolder folder;
    SeedOlderPlayer(folder);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicros(0, 30000);

    const play::StoredPlayer first = folder.ReadPlayer();
    play::StoredPlayer last = first;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int results = folder.AnalyticsCount("result");
        const int titles = folder.AnalyticsCount("screen_opened_title");
        auto app = StartQuickRun(folder);
        ASSERT_TRUE(app->Started());
        ASSERT_TRUE(folder.WaitForEvent(*app, "result", results + 1, PLAY_BOUND)) << app->Output();
        const bool afterTheSave = round % 2 == 1;
        if (afterTheSave) {
            ASSERT_TRUE(folder.WaitForEvent(*app, "screen_opened_title", titles + 2, PLAY_BOUND));
        } else {
            app->ReadFor(std::chrono::microseconds(killAfterMicros(random)));
        }
        const int status = app->KillAndReap();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the app ended on its own\n" << app->Output();

        const play::StoredPlayer now = folder.ReadPlayer();
        ExpectNoOlderThan(last, now);
        if (afterTheSave) {
            EXPECT_EQ(now.totalRuns, last.totalRuns + 1.0f) << "home again: the run was booked";
        }
        last = now;
    }
    EXPECT_GE(last.totalRuns, first.totalRuns + ROUNDS / 2);

    std::string output;
    ASSERT_TRUE(PlayToTheEnd(folder, {"--frames", "300", "--size", "270x480"}, &output)) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
    EXPECT_TRUE(folder.FilesWith(".unreadable").empty());
    const play::StoredPlayer reread = folder.ReadPlayer();
    ExpectNoOlderThan(last, reread);
    EXPECT_EQ(reread.totalRuns, last.totalRuns) << "the start read the statistics it found";
    EXPECT_EQ(reread.totalScore, last.totalScore);
}

} // namespace
