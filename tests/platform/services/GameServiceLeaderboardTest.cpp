/*
 * Checks how kept scores are ranked, limited and filtered by time, when loading fails, and how
 * player profiles are looked up. Requests are answered from Update, so the fixture's helpers each
 * make a request and then pump once. Scores count only after SignIn, and their age comes from the
 * fixture's clock.
 */
#include "platform/services/games/GameServicePlatform.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

constexpr double DAY = 24.0 * 60.0 * 60.0;

class GameServiceLeaderboard : public testing::Test {
protected:
    testing_support::TempDir dir;
    double now = 1'700'000'000.0;
    // Declared after dir and now, since it takes the folder at construction and reads the clock
    // through the fixture.
    GameServicePlatform games{dir.Path(), [this] { return now; }};

    void SignIn()
    {
        games.Activate(false);
        games.Authenticate({});
        games.Update();
    }
    void Report(std::int64_t score, const char* board)
    {
        games.ReportScore(score, board, {});
        games.Update();
    }
    // Runs one load from request to answer and returns the values in board order. The loading flag
    // has to be set until Update delivers, and ok receives the callback's result if the caller
    // asks for it.
    std::vector<std::int64_t> Load(LeaderboardTimeScope scope, std::size_t maxScores, bool* ok = nullptr)
    {
        auto board = games.CreateLeaderboard("best", LeaderboardUserScope::Global, scope);
        bool loaded = false;
        games.LoadScores(board, maxScores, [&](bool result) { loaded = result; });
        EXPECT_TRUE(board->loading);
        games.Update();
        EXPECT_FALSE(board->loading);
        if (ok) *ok = loaded;
        std::vector<std::int64_t> values;
        for (const auto& entry : board->scores) {
            // The size before the push is the entry's index, so ranks must run 1, 2, 3 without
            // gaps.
            EXPECT_EQ(entry.rank, static_cast<int>(values.size()) + 1);
            EXPECT_EQ(entry.userId, "local-player");
            values.push_back(entry.value);
        }
        return values;
    }
};

TEST_F(GameServiceLeaderboard, RanksTheKeptScoresOfItsBoardWithinTheTimeScope)
{
    SignIn();
    Report(10, "best");
    now += 3 * DAY;
    Report(30, "best");
    Report(99, "other");
    now += 2 * 60 * 60;
    Report(20, "best");
    // The scores 10, 30 and 20 are now 74 hours, 2 hours and 0 hours old, and 99 belongs to
    // another board. Today still includes 30 although the clock has crossed midnight UTC since it
    // was reported.
    EXPECT_EQ(Load(LeaderboardTimeScope::AllTime, 25), (std::vector<std::int64_t>{30, 20, 10}));
    EXPECT_EQ(Load(LeaderboardTimeScope::Week, 25), (std::vector<std::int64_t>{30, 20, 10}));
    EXPECT_EQ(Load(LeaderboardTimeScope::Today, 25), (std::vector<std::int64_t>{30, 20}));
    EXPECT_EQ(Load(LeaderboardTimeScope::AllTime, 2), (std::vector<std::int64_t>{30, 20}));
}

TEST_F(GameServiceLeaderboard, LoadsFailSignedOutOrWhenScripted)
{
    // Starts as true so that only a reported failure can turn it false.
    bool ok = true;
    EXPECT_TRUE(Load(LeaderboardTimeScope::AllTime, 25, &ok).empty());
    EXPECT_FALSE(ok);
    SignIn();
    games.SetLoadScoresSucceeds(false);
    Load(LeaderboardTimeScope::AllTime, 25, &ok);
    EXPECT_FALSE(ok);
}

TEST_F(GameServiceLeaderboard, ProfilesOfKnownPlayersArrive)
{
    SignIn();
    std::vector<GameUser> users;
    // An unknown id is left out of the result instead of failing the request.
    games.LoadUsers({"local-player", "stranger"}, [&](std::vector<GameUser> found) { users = std::move(found); });
    EXPECT_TRUE(users.empty());
    games.Update();
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].name, "Player");
}

} // namespace
