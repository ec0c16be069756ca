/*
 * Books a finished run into the saved record and reports it through RunHooks. Every field the run
 * changes, lastScoreTime included, is set before saveGame is called, so the save holds the whole
 * run. FromGame builds the live hooks, which look their services up at the time of the call:
 * without a time manager the plain clock is used, and without statistics the run count is 0.
 */
#include "progress/record/PlayerProgress.h"

#include "core/host/GameLGF.h"
#include "core/toolkit/ExtensionsTime.h"
#include "gameplay/root/Game.h"
#include "services/analytics/AnalyticsProviderCustom.h"
#include "services/gameservices/GameServices.h"

#include <algorithm>
#include <limits>

PlayerProgress::SubmitResult PlayerProgress::SubmitScore(int score, const std::string& playerId, float playTime,
                                                         bool hitCheckpoint, const RunHooks& hooks)
{
    const int previousTotal = totalScore;
    totalScore = SaturatingAdd(totalScore, score);
    m_totalScorePrev = previousTotal;
    m_prevScore = score;

    SubmitResult result;
    runsSincePrize = SaturatingAdd(runsSincePrize, 1);

    // A tie keeps the old best and its holder.
    if (score > highScore) {
        highScore = score;
        highScoreId = playerId;
        result.newBest = true;
    }

    const platform::DateTime now = hooks.trustedNow();
    // Compares with the day of the previous run, so this must come before lastScoreTime is
    // replaced below: a daily best from 23:59 is dropped by a run at 00:01.
    if (!SameCalendarDay(LGF::ExtensionsTime::JsMillisecondsToDateTime(lastScoreTime), now)) highScoreDaily = 0;

    if (score > highScoreDaily) {
        highScoreDaily = score;
        result.newBestDaily = true;
    }

    hooks.submitScoreCombined(highScore, currentSection);
    hooks.adjustStat(STAT_TOTAL_RUNS, 1.0f);
    hooks.adjustStat(STAT_GAME_TIME_EX_TUT, playTime);
    // The run count is read after the increment above, so the report can include this run.
    hooks.runComplete(hooks.totalRuns(), score, hitCheckpoint);
    lastScoreTime = LGF::ExtensionsTime::ToJsMillis(now);
    hooks.saveGame();
    return result;
}

bool PlayerProgress::SameCalendarDay(const platform::DateTime& a, const platform::DateTime& b)
{
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

int PlayerProgress::SaturatingAdd(int a, int b)
{
    // 64 bits hold the sum of two ints: 2147483600 + 100 gives 2147483700, which is cut to
    // 2147483647 instead of overflowing.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

PlayerProgress::RunHooks PlayerProgress::RunHooks::FromGame()
{
    RunHooks hooks;
    hooks.trustedNow = [] {
        const LGF::TimeManager* time = LGF::GameLGF::TimeManager();
        return time ? time->NowAntiTamper() : platform::DateTime::Now();
    };
    hooks.submitScoreCombined = [](int best, int level) {
        LGF::GameServices::SubmitScoreCombined(best, LEADERBOARD_BEST);
        LGF::GameServices::SubmitScoreCombined(level, LEADERBOARD_LEVEL);
    };
    hooks.adjustStat = [](const std::string& key, float delta) {
        if (LGF::Stats* stats = LGF::GameLGF::Stats()) stats->AdjustStat(key, delta, true);
    };
    hooks.totalRuns = [] {
        const LGF::Stats* stats = LGF::GameLGF::Stats();
        if (!stats) return 0;
        const float runs = stats->GetStatPersistent(STAT_TOTAL_RUNS);
        // 2147483520 is the largest float below 2^31; casting a larger one to int would be
        // undefined.
        return static_cast<int>(std::clamp(runs, 0.0f, 2147483520.0f));
    };
    hooks.runComplete = [](int totalRuns, int score, bool hitCheckpoint) {
        if (AnalyticsProviderCustom* analytics = Game::Analytics()) analytics->RunComplete(totalRuns, score, hitCheckpoint);
    };
    hooks.saveGame = [] {
        if (LGF::GameLGF* game = LGF::GameLGF::InstanceLGF()) game->SaveGame(false);
    };
    return hooks;
}
