#include "../host/ServicesTestWorld.h"

#include "core/time/ITimeManager.h"
#include "platform/log/LogCapture.h"
#include "platform/services/games/GameServicePlatform.h"
#include "services/gameservices/GameServicesDebug.h"
#include "services/gameservices/GameServicesSocial.h"
#include "services/gameservices/LeaderboardBase.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

using LGF::GameServices;
using LoadResult = LGF::LeaderboardLoadResult;
using Row = GameServices::LeaderboardBase::GameServicesLeaderboardRow;
using services_tests::ServicesTestWorld;

namespace {

// Both clocks give the same fixed instant, so whatever asks this object for the time gets the same
// answer on each run.
class FixedTime final : public LGF::ITimeManager {
public:
    platform::DateTime NowAntiTamper() const override { return platform::DateTime(2024, 5, 10, 12, 0); }
    platform::DateTime NowSystem() const override { return platform::DateTime(2024, 5, 10, 12, 0); }
};

// A board with rows given by the test.
class GivenRows final : public GameServices::LeaderboardBase {
public:
    GivenRows(GameServices& parent, std::vector<Row> rows, int playerIndex)
        : LeaderboardBase(parent), m_rows(std::move(rows)), m_playerIndex(playerIndex)
    {
        // Init sits in the body, after both members are set, so an override reached from it would
        // already find its rows.
        Init({"best_score", "play_best", LGF::ComparisonType::GREATER}, UserScope::Global, TimeScope::AllTime);
    }

protected:
    // at() throws on a bad index, so a wrong index passed down by the base fails the test instead
    // of reading past the end.
    Row GetRowInternal(int index) const override { return m_rows.at(static_cast<std::size_t>(index)); }
    int GetNumRowsInternal() const override { return static_cast<int>(m_rows.size()); }
    int GetPlayerIndexInternal() const override { return m_playerIndex; }

private:
    std::vector<Row> m_rows;
    int m_playerIndex;
};

// Goes through the public GetNumRows and GetRow, not the Internal overrides, so a floating row is
// counted and the ranks are those after the merge. A row reads as rank, name and score, for
// example "3 Me 70".
std::vector<std::string> Shown(const GameServices::LeaderboardBase& board)
{
    std::vector<std::string> rows;
    for (int i = 0; i < board.GetNumRows(); ++i) {
        const Row row = board.GetRow(i);
        rows.push_back(fmt::format("{} {} {}", row.m_rank, row.m_playerName, row.m_score));
    }
    return rows;
}

// `score` is the best handed to the board; `rows` and `playerIndex` are what must come out, with
// the index counting from 0.
struct FloatingCase {
    std::string name;
    bool playerHasRow;
    std::int64_t score;
    std::vector<std::string> rows;
    int playerIndex;
};

// gtest prints a failing parameter through this operator, so a report names the case instead of
// dumping its bytes.
std::ostream& operator<<(std::ostream& out, const FloatingCase& row) { return out << row.name; }

class FloatingRow : public testing::TestWithParam<FloatingCase> {};

TEST_P(FloatingRow, ThePlayersBestTakesItsPlace)
{
    const FloatingCase& row = GetParam();
    FixedTime time;
    LGF::GameServicesDebug service(time);
    std::vector<Row> rows = {{1, "Ada", "a", 100}, {2, "Bo", "b", 80}};
    if (row.playerHasRow) rows.push_back({3, "Me", "me", 60});
    // The rank follows from the rows so far: Cy is third when the player has no row, and fourth
    // behind Me otherwise.
    rows.push_back({static_cast<int>(rows.size()) + 1, "Cy", "c", 40});
    // -1 tells the board that none of these rows is the player's; otherwise Me sits at index 2.
    GivenRows board(service, rows, row.playerHasRow ? 2 : -1);
    board.SetFloatingPlayerScore(row.score, "me", "Me");
    EXPECT_EQ(Shown(board), row.rows);
    EXPECT_EQ(board.GetPlayerIndex(), row.playerIndex);
    // The lookup by id must agree with the merged row. In OwnRowNotBeaten both give 60, the better
    // old score, and not the 50 just passed in.
    EXPECT_EQ(board.GetScoreByPlayerId("me"), board.GetRow(row.playerIndex).m_score);
    EXPECT_EQ(board.GetScoreByPlayerId("nobody"), -1);
}

// A player without a row gains one: 70 falls between 80 and 40, takes rank 3 and pushes Cy to 4. A
// player with a row keeps the count at four: 90 lifts Me from index 2 to 1 and Bo drops to rank 3,
// while 50 changes nothing because 60 is already better. The case names become part of the gtest
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, FloatingRow,
    testing::Values(FloatingCase{"NewBetween", false, 70, {"1 Ada 100", "2 Bo 80", "3 Me 70", "4 Cy 40"}, 2},
                    FloatingCase{"NewAtTop", false, 150, {"1 Me 150", "2 Ada 100", "3 Bo 80", "4 Cy 40"}, 0},
                    FloatingCase{"NewAtBottom", false, 10, {"1 Ada 100", "2 Bo 80", "3 Cy 40", "4 Me 10"}, 3},
                    FloatingCase{"OwnRowMovesUp", true, 90, {"1 Ada 100", "2 Me 90", "3 Bo 80", "4 Cy 40"}, 1},
                    FloatingCase{"OwnRowToTop", true, 120, {"1 Me 120", "2 Ada 100", "3 Bo 80", "4 Cy 40"}, 0},
                    FloatingCase{"OwnRowImprovesInPlace", true, 70, {"1 Ada 100", "2 Bo 80", "3 Me 70", "4 Cy 40"}, 2},
                    FloatingCase{"OwnRowNotBeaten", true, 50, {"1 Ada 100", "2 Bo 80", "3 Me 60", "4 Cy 40"}, 2}),
    [](const testing::TestParamInfo<FloatingCase>& info) { return info.param.name; });

TEST(FloatingRowReset, ClearingDropsTheFloatingRow)
{
    FixedTime time;
    LGF::GameServicesDebug service(time);
    GivenRows board(service, {{1, "Ada", "a", 100}}, -1);
    board.SetFloatingPlayerScore(200, "me", "Me");
    EXPECT_EQ(board.GetNumRows(), 2);
    // Takes away what SetFloatingPlayerScore added; Ada's row stays, because GivenRows still
    // reports it.
    board.ClearScores();
    EXPECT_EQ(Shown(board), std::vector<std::string>{"1 Ada 100"});
}

// Each board has two different ids. The tests report to the platform under the m_playId one and
// submit through the service under the m_gamecenterId one.
constexpr const char* SETTINGS = R"({"m_leaderboards": [
    {"m_gamecenterId": "best_score", "m_playId": "play_best", "m_submissionComparison": 2},
    {"m_gamecenterId": "level", "m_playId": "play_level", "m_submissionComparison": 2}]})";

// In-game boards over the stand-in platform, signed in, with real time set by the test.
class InGameLeaderboards : public testing::Test {
protected:
    ServicesTestWorld world{ServicesTestWorld::ADULT_CONSENT, {{"options", R"({"gameServices":1})"}}};
    double realtime = 0.0;
    std::vector<std::string> results;

    void SetUp() override
    {
        // Written before Boot, so the file is in place whenever start-up reads it.
        world.WriteSettings("gameServicesSettings", SETTINGS);
        ASSERT_TRUE(world.Boot());
        // 130 frames of a sixtieth of a second are a little over two seconds, enough for the
        // sign-in asserted next.
        world.Frames(130);
        ASSERT_TRUE(Services()->IsLoggedIn());
        // The lambda reads the member at each call, so a test moves this clock by assigning to
        // realtime; running frames leaves it alone.
        Services()->SetRealtimeClock([this] { return realtime; });
    }
    GameServices* Services() { return LGF::GameLGF::GameServices(); }
    // Creates a board and records its load results under its id. The lambda keeps the bare pointer
    // `id`, so pass a literal or text that outlives the board.
    GameServices::LeaderboardBase* Board(const char* id, const char* playId)
    {
        auto* board = Services()->CreateLeaderboard({id, playId, LGF::ComparisonType::GREATER},
                                                    platform::LeaderboardUserScope::Global,
                                                    platform::LeaderboardTimeScope::AllTime);
        board->OnRefreshResult.Subscribe(
            [this, id](LoadResult result) { results.push_back(std::string(id) + " " + GameServices::LeaderboardBase::LoadResultName(result)); });
        return board;
    }
    void Report(std::int64_t score, const char* board)
    {
        world.StandIns().GameServices().ReportScore(score, board, {});
        world.Frames(1);
    }
};

TEST_F(InGameLeaderboards, BoardsLoadOneAtATimeInTheOrderAsked)
{
    Report(300, "play_best");
    Report(12, "play_level");
    auto* best = Board("best_score", "play_best");
    auto* level = Board("level", "play_level");
    EXPECT_EQ(best->RefreshScores(), LoadResult::LOADING);
    EXPECT_EQ(level->RefreshScores(), LoadResult::LOADING);
    // LOADING covers waiting as well: both boards count as queued although only the first load has
    // started.
    EXPECT_EQ(Services()->QueuedLeaderboards(), 2u);
    EXPECT_TRUE(best->IsWaitingForScores());
    // The frame that ends the first load also starts the second, which then needs a frame of its
    // own.
    world.Frames(1);
    EXPECT_EQ(results, std::vector<std::string>{"best_score LOADED"});
    EXPECT_EQ(level->Loadstate(), LoadResult::LOADING) << "its load started only now";
    world.Frames(1);
    EXPECT_EQ(results, (std::vector<std::string>{"best_score LOADED", "level LOADED"}));
    EXPECT_EQ(Services()->QueuedLeaderboards(), 0u);
    world.Frames(1);
    EXPECT_EQ(Shown(*best), std::vector<std::string>{"1 Player 300"}) << "the profile arrived after the scores";
    EXPECT_EQ(best->GetPlayerIndex(), 0);
    // Index 5 is past the single row, and GetRow answers with a row named Error instead of
    // throwing.
    EXPECT_EQ(best->GetRow(5).m_playerName, "Error");
}

TEST_F(InGameLeaderboards, EachScopeOfABoardIsAskedAtMostOnceInFiveMinutes)
{
    auto* best = Board("best_score", "play_best");
    EXPECT_EQ(best->RefreshScores(), LoadResult::LOADING);
    world.Frames(1);
    EXPECT_EQ(best->Loadstate(), LoadResult::EMPTY);
    // The limit is strict: the first request went out at 0, exactly 300 seconds later is refused
    // without queueing anything, and 300.5 passes.
    realtime = 300.0;
    EXPECT_EQ(best->RefreshScores(), LoadResult::EMPTY) << "asked too soon: the state stays";
    EXPECT_EQ(Services()->QueuedLeaderboards(), 0u);
    realtime = 300.5;
    EXPECT_EQ(best->RefreshScores(), LoadResult::LOADING);
    world.Frames(1);
}

TEST_F(InGameLeaderboards, SignedOutOfflineAndFailedLoads)
{
    auto* best = Board("best_score", "play_best");
    platform::LogCapture log;
    world.StandIns().GameServices().SetLoadScoresSucceeds(false);
    EXPECT_EQ(best->RefreshScores(), LoadResult::LOADING);
    world.Frames(1);
    EXPECT_EQ(best->Loadstate(), LoadResult::FAILED);
    EXPECT_TRUE(log.Contains("Error retrieving leaderboardi"));
    EXPECT_TRUE(log.Contains("OnLoadstateChanged FAILED"));

    Services()->LogOut();
    // Far beyond the five-minute limit, so the refusal comes from being signed out and not from
    // asking too soon.
    realtime = 1000.0;
    EXPECT_EQ(best->RefreshScores(), LoadResult::UNAUTHORISED);
    world.reachable = false;
    world.Frames(70); // the host's once-a-second pass notices
    // The player is still signed out here, so OFFLINE shows that the connection is judged before
    // the sign-in.
    EXPECT_EQ(best->RefreshScores(), LoadResult::OFFLINE);
}

TEST_F(InGameLeaderboards, AKeptBestAboveThePlatformsRowFloatsIntoPlace)
{
    // 300 reaches the platform twice, once directly and once through the service, which gives the
    // player two rows there.
    Report(300, "play_best");
    world.Clock().Advance(std::chrono::seconds(10));
    ASSERT_TRUE(Services()->SubmitScore(300, "best_score"));
    world.Frames(1);
    // Kept, but not yet on the platform.
    Services()->LogOut();
    // False means the score did not go out, yet the service remembers it: the 900 expected in the
    // first row has no other source.
    EXPECT_FALSE(Services()->SubmitScore(900, "best_score"));
    Services()->LogIn();
    world.Frames(2);
    auto* best = Board("best_score", "play_best");
    best->RefreshScores();
    world.Frames(2);
    const auto rows = Shown(*best);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "1 Player 900");
    EXPECT_EQ(best->GetNumRows(), 2) << "both platform rows are the player's: the last one moved up";
}

TEST(LoadScoresComplete, WithNothingQueuedIsAnError)
{
    FixedTime time;
    // A service with empty platform hooks. The using-declarations take over the base constructors
    // and let the test call LoadScoresComplete directly, with no load before it.
    class Probe final : public LGF::GameServicesSocial {
    public:
        using GameServicesSocial::GameServicesSocial;
        using GameServices::LoadScoresComplete;
        void LogIn() override {}
        void LogOut() override {}

    protected:
        void InitPlatform() override {}
    };
    testing_support::TempDir folder;
    platform::GameServicePlatform platform(folder.Path(), [] { return 0.0; });
    Probe probe(platform, time);
    platform::LogCapture log;
    probe.LoadScoresComplete();
    EXPECT_TRUE(log.Contains("LoadScoresComplete No Leaderboards in request list???" "!"));
}

} // namespace
