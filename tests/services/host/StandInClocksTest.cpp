#include "ServicesTestWorld.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;
using services_tests::ServicesTestWorld;

namespace {

// The stand-ins of the phone's services installed as the app installs them, on an engine whose
// clock the test moves: their times follow that clock, never the machine's.
class StandInClocks : public testing::Test {
protected:
    double ClockSeconds() { return std::chrono::duration<double>(world.Clock().UtcNow().time_since_epoch()).count(); }
    void MoveClock(std::chrono::milliseconds by) { world.Clock().Advance(by); }

    ServicesTestWorld world;
};

TEST_F(StandInClocks, EventsCrashLinesAndKeptScoresAreStampedWithTheEnginesTime)
{
    MoveClock(90s);
    const double at = ClockSeconds();
    world.StandIns().Analytics().LogEvent("probe");
    world.StandIns().CrashLog().Log("probe");
    platform::GameServicePlatform& games = world.StandIns().GameServices();
    games.Activate(false);
    games.Authenticate({});
    // The sign-in is answered in a frame, and it has to be complete before the score is reported.
    world.Frames(1);
    ASSERT_TRUE(games.IsAuthenticated());
    games.ReportScore(12, "best_score", {});

    ASSERT_EQ(world.StandIns().Analytics().Events().size(), 1u);
    EXPECT_DOUBLE_EQ(world.StandIns().Analytics().Events()[0].time, at);
    ASSERT_FALSE(world.StandIns().CrashLog().Records().empty());
    EXPECT_DOUBLE_EQ(world.StandIns().CrashLog().Records().back().time, at);
    ASSERT_EQ(games.KeptScores().size(), 1u);
    // A frame has run since `at` was taken, and the stamp still matches, as only MoveClock changes
    // the time.
    EXPECT_DOUBLE_EQ(games.KeptScores()[0].time, at);
}

TEST_F(StandInClocks, TodaysLeaderboardDropsAScoreOnceTheClockIsADayOn)
{
    platform::GameServicePlatform& games = world.StandIns().GameServices();
    games.Activate(false);
    games.Authenticate({});
    world.Frames(1);
    games.ReportScore(40, "best_score", {});
    // Makes a new board for each question, so the count comes from a fresh load and not from an
    // earlier answer. The frame has to run before the scores are read.
    auto ranked = [&](platform::LeaderboardTimeScope scope) {
        auto board = games.CreateLeaderboard("best_score", platform::LeaderboardUserScope::Global, scope);
        games.LoadScores(board, 10, {});
        world.Frames(1);
        return board->scores.size();
    };
    EXPECT_EQ(ranked(platform::LeaderboardTimeScope::Today), 1u);
    // 25 hours lead from 10:00 to 11:00 the next day, past both midnight and a full 24 hours, yet
    // well within a week.
    MoveClock(25h);
    EXPECT_EQ(ranked(platform::LeaderboardTimeScope::Today), 0u);
    EXPECT_EQ(ranked(platform::LeaderboardTimeScope::Week), 1u);
}

TEST_F(StandInClocks, ANotificationFiresWhenTheEnginesClockReachesItsTime)
{
    platform::LocalNotificationCenter& center = world.StandIns().Notifications();
    // The channel comes first, since the notification names it by its id, "prizes".
    ASSERT_TRUE(center.RegisterChannel({"prizes", "Prizes", "Prize machine news", 4}));
    ASSERT_TRUE(center.Send({1, "prizes", "New heads!", "Come and see", "icon_small", ClockSeconds() + 2 * 3600}));
    world.Frames(2);
    EXPECT_TRUE(center.Delivered().empty()) << "two hours early";
    // This brings the clock exactly to the due time, so a notification fires on reaching it and
    // not only after passing it.
    MoveClock(2h);
    world.Frames(1);
    ASSERT_EQ(center.Delivered().size(), 1u);
    EXPECT_TRUE(center.Pending().empty());
}

TEST_F(StandInClocks, RemoteValuesAreReadAgainOnceTheCacheIsOlderThanItsExpiryByTheEnginesClock)
{
    platform::CloudRemoteConfig& remote = world.StandIns().RemoteConfig();
    // Asks with an expiry of 3600 seconds and waits for the end, so the returned number of file
    // reads already includes this fetch.
    auto fetch = [&] {
        remote.FetchAsync(3600.0, {});
        remote.WaitForFetches();
        return remote.FileReads();
    };
    const double firstFetchAt = ClockSeconds();
    EXPECT_EQ(fetch(), 1u);
    EXPECT_DOUBLE_EQ(remote.Info().fetchTime, firstFetchAt);
    MoveClock(59min);
    EXPECT_EQ(fetch(), 1u) << "served from the cache";
    // 59 and 2 minutes make 61, or 3660 seconds since the first read, which is over the 3600
    // allowed. The fetch answered from the cache did not restart that count, or the age would be
    // just two minutes.
    MoveClock(2min);
    EXPECT_EQ(fetch(), 2u) << "the cache is an hour old";
    EXPECT_DOUBLE_EQ(remote.Info().fetchTime, firstFetchAt + 61 * 60);
}

} // namespace
