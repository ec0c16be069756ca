/*
 * Checks sign-in, score keeping and the shown screens of the game service. Calls made in one frame
 * are answered at the next Update, in call order, so the tests collect answers in a vector and
 * compare the whole sequence. Activate has to come before Authenticate, and a sign-in has to
 * complete before scores are accepted or a screen is shown. Scores go to a file in the given
 * folder, which a second instance reads back.
 */
#include "platform/services/games/GameServicePlatform.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform;
using testing_support::TempDir;

namespace {

// These cases ask nothing of the time.
double NoTime() { return 0.0; }

TEST(GameServicePlatform, SignInCompletesNextFrameWithTheScriptedStatus)
{
    for (auto status : {SignInStatus::Success, SignInStatus::SignInRequired, SignInStatus::NetworkError,
                        SignInStatus::Canceled, SignInStatus::Failed, SignInStatus::InternalError}) {
        TempDir dir;
        GameServicePlatform games(dir.Path(), NoTime);
        games.Activate(true);
        games.SetSignInResult(status);
        std::vector<SignInStatus> answers;
        games.Authenticate([&](SignInStatus s) { answers.push_back(s); });
        // Made while the first request is still waiting. It does not join that request: it gets
        // its own AlreadyInProgress, after the first answer.
        games.Authenticate([&](SignInStatus s) { answers.push_back(s); });
        EXPECT_TRUE(answers.empty()) << "nothing before the next frame";
        games.Update();
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[0], status) << SignInStatusName(status);
        EXPECT_EQ(answers[1], SignInStatus::AlreadyInProgress);
        EXPECT_EQ(games.IsAuthenticated(), status == SignInStatus::Success);
        // Both sides are booleans: the user id has to be empty exactly when the sign-in did not
        // succeed.
        EXPECT_EQ(games.UserId().empty(), status != SignInStatus::Success);
    }
}

TEST(GameServicePlatform, SignInWithoutActivationOrLocalUserFails)
{
    TempDir dir;
    GameServicePlatform games(dir.Path(), NoTime);
    std::vector<SignInStatus> answers;
    // Asked before Activate, this gets DeveloperError. The second request is made after activation
    // but with no local user, and gets NotAuthenticated.
    games.Authenticate([&](SignInStatus s) { answers.push_back(s); });
    games.Activate(false);
    games.SetLocalUser(std::nullopt);
    games.Authenticate([&](SignInStatus s) { answers.push_back(s); });
    games.Update();
    EXPECT_EQ(answers, (std::vector<SignInStatus>{SignInStatus::DeveloperError, SignInStatus::NotAuthenticated}));
    EXPECT_FALSE(games.IsAuthenticated());
}

TEST(GameServicePlatform, ScoresAreKeptInTheFileOnlyWhileSignedIn)
{
    TempDir dir;
    {
        GameServicePlatform games(dir.Path(), [] { return 10.0; });
        games.Activate(false);
        std::vector<bool> reports;
        auto record = [&](bool ok) { reports.push_back(ok); };
        games.ReportScore(5, "best_score", record); // signed out: refused
        games.Authenticate({});
        games.Update();
        games.ReportScore(40, "best_score", record);
        games.ReportScore(90, "best_score", record);
        games.ReportScore(3, "level", record);
        // The three reports before this line are still waiting for Update yet are answered true,
        // so the outcome is fixed when a report is made, not when it is answered.
        games.SetReportSucceeds(false);
        games.ReportScore(1000, "best_score", record);
        games.Update();
        EXPECT_EQ(reports, (std::vector<bool>{false, true, true, true, false}));

        games.ShowLeaderboardUI();
        ASSERT_TRUE(games.ShownScreen().has_value());
        EXPECT_EQ(games.ShownScreen()->screen, GameServiceScreen::Leaderboards);
        // An empty id means that the screen was opened without choosing a board.
        EXPECT_EQ(games.ShownScreen()->leaderboardId, "");
        games.SignOut();
        EXPECT_FALSE(games.ShownScreen().has_value());
        games.ShowAchievementsUI();
        EXPECT_FALSE(games.ShownScreen().has_value()) << "no screen while signed out";
    }
    // The first instance is gone by now, so these scores come from the file. Of six reports, 40,
    // 90 and the level score 3 remain; the signed-out 5 and the failed 1000 were not kept.
    GameServicePlatform reopened(dir.Path(), NoTime);
    auto best = reopened.KeptScores("best_score");
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(best[0].score, 90);
    EXPECT_EQ(best[1].score, 40);
    EXPECT_EQ(reopened.KeptScores().size(), 3u);
}

TEST(GameServicePlatform, CorruptScoreFileStartsEmpty)
{
    TempDir dir;
    // Entries are judged one by one. Text in place of a score drops the first entry, while text in
    // place of a time does not cost the second one its score of 4.
    std::ofstream(dir.Path() / GameServicePlatform::kFileName) << R"({"scores": [{"leaderboard": "level", "score": "x"}, {"leaderboard": "level", "score": 4, "time": "late"}]})";
    GameServicePlatform games(dir.Path(), NoTime);
    auto kept = games.KeptScores();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].score, 4);
    // Content that is not JSON at all leaves an empty list, and construction still succeeds.
    std::ofstream(dir.Path() / GameServicePlatform::kFileName) << "not json";
    GameServicePlatform broken(dir.Path(), NoTime);
    EXPECT_TRUE(broken.KeptScores().empty());
}

} // namespace
