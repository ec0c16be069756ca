/*
 * Checks how a player's record books a finished run and how its container stores that record. The
 * PlayerProgress tests pass SubmitScore the hooks of RecordingHooks, which put lines of text in
 * place of the outside effects, so their order can be compared as well as the results. DailyBest
 * varies the time of a second run to find out when the daily best starts again. The container
 * tests use a HostFixture and look at the stored text directly.
 */
#include "../support/StoreHost.h"

#include "core/save/GameSave.h"
#include "core/toolkit/ExtensionsTime.h"
#include "progress/record/PlayerProgress.h"
#include "progress/record/PlayerProgressContainer.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

using platform::DateTime;
using platform::DateTimeKind;

// Hooks that write down each call; the clock reads a local wall-clock time set by the test.
struct RecordingHooks {
    std::vector<std::string> calls;
    DateTime now{2026, 3, 14, 9, 30, 0, 0, DateTimeKind::Local};
    float totalRuns = 0.0f;

    // The lambdas keep a pointer to this object, so it must stay in place and outlive the hooks.
    // Changing now between two submissions is enough to move the clock.
    PlayerProgress::RunHooks Hooks()
    {
        PlayerProgress::RunHooks hooks;
        hooks.trustedNow = [this] { return now; };
        hooks.submitScoreCombined = [this](int best, int level) { calls.push_back(fmt::format("scores {} {}", best, level)); };
        hooks.adjustStat = [this](const std::string& key, float delta) {
            // The sum feeds the totalRuns hook below. A first run is therefore reported as 1 only
            // if the statistic is raised before the count is read.
            if (key == PlayerProgress::STAT_TOTAL_RUNS) totalRuns += delta;
            calls.push_back(fmt::format("stat {} {}", key, delta));
        };
        hooks.totalRuns = [this] { return static_cast<int>(totalRuns); };
        hooks.runComplete = [this](int runs, int score, bool checkpoint) {
            calls.push_back(fmt::format("run {} {} {}", runs, score, checkpoint));
        };
        hooks.saveGame = [this] { calls.push_back("save"); };
        return hooks;
    }
};

TEST(PlayerProgress, AFreshRecordBooksItsFirstRunInOrder)
{
    RecordingHooks recording;
    PlayerProgress record;
    // Comes back as the second number of the "scores 12 3" line.
    record.currentSection = 3;
    const auto result = record.SubmitScore(12, "tovrin", 41.5f, true, recording.Hooks());
    EXPECT_TRUE(result.newBest);
    EXPECT_TRUE(result.newBestDaily);
    EXPECT_EQ(record.TotalScore(), 12);
    EXPECT_EQ(record.TotalScorePrev(), 0);
    EXPECT_EQ(record.PrevScore(), 12);
    EXPECT_EQ(record.HighScore(), 12);
    EXPECT_EQ(record.HighScoreId(), "tovrin");
    EXPECT_EQ(record.HighScoreDaily(), 12);
    EXPECT_EQ(record.RunsSincePrize(), 1);
    EXPECT_EQ(record.lastScoreTime, LGF::ExtensionsTime::ToJsMillis(recording.now));
    // The save has to come last, or the statistics raised by this run would miss it.
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"scores 12 3", "stat totalRuns 1", "stat gameTimeExTut 41.5",
                                                         "run 1 12 true", "save"}));
}

TEST(PlayerProgress, AnEqualScoreIsNoNewBestAndATutorialRunAddsNoPlayTime)
{
    RecordingHooks recording;
    PlayerProgress record;
    record.SubmitScore(20, "tovrin", 10.0f, false, recording.Hooks());
    // Clears only the lines; totalRuns stays at 1, which is why the next run is reported as run 2.
    recording.calls.clear();
    const auto result = record.SubmitScore(20, "odela", 0.0f, false, recording.Hooks());
    EXPECT_FALSE(result.newBest);
    EXPECT_FALSE(result.newBestDaily);
    EXPECT_EQ(record.HighScoreId(), "tovrin");
    EXPECT_EQ(record.TotalScore(), 40);
    // The previous total is the total before the latest run: 20, then 20 + 20 = 40.
    EXPECT_EQ(record.TotalScorePrev(), 20);
    EXPECT_EQ(record.RunsSincePrize(), 2);
    // Stops the test here if lines are missing, since the checks below index into the list.
    ASSERT_EQ(recording.calls.size(), 5u);
    // A play time of zero still makes the call, with a delta of 0, so the number of calls does not
    // depend on the kind of run.
    EXPECT_EQ(recording.calls[2], "stat gameTimeExTut 0");
    EXPECT_EQ(recording.calls[3], "run 2 20 false");
}

// The daily best follows the calendar day of the trusted clock, as the device shows it.
struct DailyCase {
    const char* name;
    DateTime secondRun;
    int dailyAfter;
    bool newBestDaily;
};

class DailyBest : public ::testing::TestWithParam<DailyCase> {};

TEST_P(DailyBest, FollowsTheCalendarDay)
{
    RecordingHooks recording;
    recording.now = DateTime(2026, 3, 14, 23, 50, 0, 0, DateTimeKind::Local);
    PlayerProgress record;
    // The first run sets the daily best to 50. The second scores only 30, so the daily best can
    // drop to 30 only when the day is taken as a new one, while the overall best stays at 50.
    record.SubmitScore(50, "tovrin", 1.0f, false, recording.Hooks());
    recording.now = GetParam().secondRun;
    const auto result = record.SubmitScore(30, "tovrin", 1.0f, false, recording.Hooks());
    EXPECT_EQ(record.HighScoreDaily(), GetParam().dailyAfter);
    EXPECT_EQ(result.newBestDaily, GetParam().newBestDaily);
    EXPECT_EQ(record.HighScore(), 50);
}

// Nine minutes later on the same date keeps 50, yet eleven minutes later, past midnight, gives 30.
// A clock moved back also counts as another day, so the test is for a different date, not a later
// one. The last row shows that the year is compared too.
INSTANTIATE_TEST_SUITE_P(
    PlayerProgress, DailyBest,
    ::testing::Values(DailyCase{"SameDay", DateTime(2026, 3, 14, 23, 59, 0, 0, DateTimeKind::Local), 50, false},
                      DailyCase{"NextDayJustAfterMidnight", DateTime(2026, 3, 15, 0, 1, 0, 0, DateTimeKind::Local), 30, true},
                      DailyCase{"ClockMovedBackADay", DateTime(2026, 3, 13, 12, 0, 0, 0, DateTimeKind::Local), 30, true},
                      DailyCase{"SameDateAYearLater", DateTime(2027, 3, 14, 23, 50, 0, 0, DateTimeKind::Local), 30, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerProgress, ALastRunIn1970StartsTheDailyBestAgain)
{
    RecordingHooks recording;
    PlayerProgress record;
    record.highScoreDaily = 99;
    // Zero milliseconds is the start of 1970, a valid time on another day than the recorder's
    // clock, so the stored 99 gives way to a score of 5.
    record.lastScoreTime = 0;
    record.SubmitScore(5, "tovrin", 1.0f, false, recording.Hooks());
    EXPECT_EQ(record.HighScoreDaily(), 5);
}

TEST(PlayerProgress, TotalsStopAtTheLimit)
{
    RecordingHooks recording;
    PlayerProgress record;
    // Only 47 below the largest 32-bit int. Adding 100 would overflow, so the total has to stop at
    // 2147483647 and not wrap to a negative number.
    record.totalScore = 2147483600;
    record.SubmitScore(100, "tovrin", 1.0f, false, recording.Hooks());
    EXPECT_EQ(record.TotalScore(), 2147483647);
}

TEST(PlayerProgressContainer, WritesItsKeysInOrderAndReadsThemBack)
{
    progress_tests::HostFixture host;
    PlayerProgressContainer container("playerProgress", host.Save());
    container.LoadState();
    PlayerProgress& record = container.GetState();
    record.totalScore = 120;
    record.m_prevScore = 7;
    record.highScore = 60;
    record.highScoreId = "odela";
    record.highScoreDaily = 33;
    // Milliseconds since 1970, far beyond 32 bits, so the round trip also shows that the value is
    // not cut short.
    record.lastScoreTime = 1773480600000;
    record.lastMilestone = 100;
    record.currentSection = 4;
    record.runsSincePrize = 2;
    record.numAttemptsAtSection = 5;
    container.SaveState();
    // The whole text is compared, so a renamed or reordered key fails here. The two fields the
    // test leaves alone, prizeTokens and numThemeChanges, are still written, as 0.
    const char* golden = R"({"totalScore":120,"m_prevScore":7,"highScore":60,"highScoreId":"odela","prizeTokens":0,)"
                         R"("highScoreDaily":33,"lastScoreTime":1773480600000,"lastMilestone":100,"numThemeChanges":0,)"
                         R"("currentSection":4,"runsSincePrize":2,"numAttemptsAtSection":5})";
    EXPECT_EQ(host.Store().GetString("playerProgress", ""), golden);

    PlayerProgressContainer again("playerProgress", host.Save());
    again.LoadState();
    EXPECT_EQ(again.GetState().HighScoreId(), "odela");
    EXPECT_EQ(again.GetState().lastScoreTime, 1773480600000);
    EXPECT_EQ(again.GetState().NumAttemptsAtSection(), 5);
    // The previous total has no key in the text above, so after a load it starts from 0.
    EXPECT_EQ(again.GetState().TotalScorePrev(), 0);
}

TEST(PlayerProgressContainer, AnUnreadableTextGivesAFreshRecord)
{
    progress_tests::HostFixture host;
    // This is well-formed JSON with a string where a number belongs. Loading must fall back to an
    // empty record and not fail or keep half of the data.
    host.Store().SetString("playerProgress", "{\"totalScore\": \"many\"}");
    PlayerProgressContainer container("playerProgress", host.Save());
    container.LoadState();
    EXPECT_EQ(container.GetState().TotalScore(), 0);
    EXPECT_EQ(container.GetState().HighScoreId(), "");
}

} // namespace
