/*
 * Holds the player's totals, bests and counters as plain saved fields. SubmitScore books a run
 * into them, while setters cover values that other code decides, such as the current section.
 * Fields() ties the saved members to their stored names; m_totalScorePrev is not among them, so
 * Init has to run after a load to bring it level with totalScore. Calls to other services go
 * through RunHooks, so a run can be booked without the live game.
 */
#pragma once

#include "core/save/StateSaveBase.h"
#include "platform/time/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>

// What the game remembers of the player's runs, saved under "playerProgress".
class PlayerProgress : public LGF::StateSaveBase {
public:
    // Who hears of a booked run. FromGame reaches the live game; tests record the calls.
    struct RunHooks {
        // SubmitScore calls this and the other hooks without a check, so each must be set; calling
        // an empty std::function throws.
        std::function<platform::DateTime()> trustedNow;
        // Gets the all-time best, not the run's own score, and the current section as the level.
        std::function<void(int best, int level)> submitScoreCombined;
        // Adds to a persistent statistic.
        std::function<void(const std::string& key, float delta)> adjustStat;
        std::function<int()> totalRuns;
        std::function<void(int totalRuns, int score, bool hitCheckpoint)> runComplete;
        std::function<void()> saveGame;

        static RunHooks FromGame();
    };

    // With a best of 50 and a daily best of 30, a score of 40 sets just newBestDaily and 60 sets
    // both.
    struct SubmitResult {
        bool newBest = false;
        bool newBestDaily = false;
    };

    static constexpr const char* LEADERBOARD_BEST = "best_score";
    static constexpr const char* LEADERBOARD_LEVEL = "level";
    static constexpr const char* STAT_TOTAL_RUNS = "totalRuns";
    static constexpr const char* STAT_GAME_TIME_EX_TUT = "gameTimeExTut";

    int totalScore = 0;
    int m_prevScore = 0;
    int highScore = 0;
    // The playerId of the run that set highScore; an equal later score leaves it unchanged.
    std::string highScoreId;
    int prizeTokens = 0;
    // Belongs to the day of lastScoreTime. It is reset when a run is booked on another day, so
    // until then a reader sees the earlier day's value.
    int highScoreDaily = 0;
    // In JavaScript milliseconds, as ToJsMillis gives them.
    std::int64_t lastScoreTime = 0;
    int lastMilestone = 0;
    int numThemeChanges = 0;
    int currentSection = 0;
    int runsSincePrize = 0;
    int numAttemptsAtSection = 0;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("totalScore", &PlayerProgress::totalScore),
                          platform::Field("m_prevScore", &PlayerProgress::m_prevScore),
                          platform::Field("highScore", &PlayerProgress::highScore),
                          platform::Field("highScoreId", &PlayerProgress::highScoreId),
                          platform::Field("prizeTokens", &PlayerProgress::prizeTokens),
                          platform::Field("highScoreDaily", &PlayerProgress::highScoreDaily),
                          platform::Field("lastScoreTime", &PlayerProgress::lastScoreTime),
                          platform::Field("lastMilestone", &PlayerProgress::lastMilestone),
                          platform::Field("numThemeChanges", &PlayerProgress::numThemeChanges),
                          platform::Field("currentSection", &PlayerProgress::currentSection),
                          platform::Field("runsSincePrize", &PlayerProgress::runsSincePrize),
                          platform::Field("numAttemptsAtSection", &PlayerProgress::numAttemptsAtSection));
    }

    // Books one finished run: totals, bests, the daily best, leaderboards, statistics, the
    // analytics report and the game's save, in that order. `playTime` is 0 for a tutorial run.
    SubmitResult SubmitScore(int score, const std::string& playerId, float playTime, bool hitCheckpoint,
                             const RunHooks& hooks = RunHooks::FromGame());

    int TotalScore() const { return totalScore; }
    int TotalScorePrev() const { return m_totalScorePrev; }
    int PrevScore() const { return m_prevScore; }
    int HighScore() const { return highScore; }
    const std::string& HighScoreId() const { return highScoreId; }
    int HighScoreDaily() const { return highScoreDaily; }
    int LastMilestone() const { return lastMilestone; }
    int NumThemeChanges() const { return numThemeChanges; }
    int CurrentSection() const { return currentSection; }
    void SetCurrentSection(int section) { currentSection = section; }
    int RunsSincePrize() const { return runsSincePrize; }
    // SubmitScore adds one for each run; setting the count back is left to the caller.
    void SetRunsSincePrize(int runs) { runsSincePrize = runs; }
    int NumAttemptsAtSection() const { return numAttemptsAtSection; }
    void SetNumAttemptsAtSection(int attempts) { numAttemptsAtSection = attempts; }
    // Overwrites without comparing, so a lower number moves the milestone back.
    void AwardMilestone(int milestonePassed) { lastMilestone = milestonePassed; }
    void Init() { m_totalScorePrev = totalScore; }

    // Whether two readings fall on the same calendar day as their clock shows it.
    static bool SameCalendarDay(const platform::DateTime& a, const platform::DateTime& b);

private:
    static int SaturatingAdd(int a, int b);

    // The total before the latest booked run: after a run of 20 on top of 100 it is 100, while
    // totalScore is 120.
    int m_totalScorePrev = 0;
};
