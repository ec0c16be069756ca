/*
 * Serves a leaderboard's rows as the platform delivered them, with the local player's better kept
 * score spliced in at read time, so the raw rows stay untouched. A finished load enters through
 * OnScoresLoaded, which records the player's row, recomputes the splice and then announces the
 * state. SetFloatingPlayerScore works out a start and a stop index, and the public row getters map
 * their indices through them onto the raw rows that subclasses supply.
 */
#include "services/gameservices/LeaderboardBase.h"

#include "core/debug/Logging.h"
#include "core/toolkit/ExtensionsInt.h"

namespace LGF {

const char* GameServices::LeaderboardBase::LoadResultName(LoadResult result)
{
    switch (result) {
    case LoadResult::NONE: return "NONE";
    case LoadResult::LOADING: return "LOADING";
    case LoadResult::LOADED: return "LOADED";
    case LoadResult::LOADED_CACHED: return "LOADED_CACHED";
    case LoadResult::FAILED: return "FAILED";
    case LoadResult::EMPTY: return "EMPTY";
    case LoadResult::OFFLINE: return "OFFLINE";
    case LoadResult::UNAUTHORISED: return "UNAUTHORISED";
    }
    return "UNKNOWN";
}

void GameServices::LeaderboardBase::InitEvents()
{
    // A second Init for another board must not add the callbacks again.
    if (m_eventsReady) return;
    OnRefreshResult.Subscribe([](LoadResult) {});
    OnRefreshRequired.Subscribe([] {});
    m_eventsReady = true;
}

void GameServices::LeaderboardBase::Init(const LeaderboardRecord& id, UserScope col, TimeScope timeSpan)
{
    InitEvents();
    m_loadstate = LoadResult::NONE;
    m_currentId = id;
    m_collectionType = col;
    m_collectionTimeSpan = timeSpan;
}

GameServices::LeaderboardBase::LoadResult GameServices::LeaderboardBase::RefreshScores()
{
    const LoadResult answer = m_parentService.LoadLeaderboard(*this);
    if (answer != LoadResult::NONE) m_loadstate = answer;
    return m_loadstate;
}

int GameServices::LeaderboardBase::GetPlayerIndex() const
{
    return m_floatingPlayerRow ? floatingShiftStart : GetPlayerIndexInternal();
}

void GameServices::LeaderboardBase::ResetFloatingPlayerScore()
{
    m_floatingPlayerRow.reset();
    floatingShiftStart = -1;
    floatingShiftStop = -1;
    m_floatingAdded = false;
}

void GameServices::LeaderboardBase::SetFloatingPlayerScore(std::int64_t score, const std::string& playerId,
                                                          const std::string& playerName)
{
    ResetFloatingPlayerScore();
    const ComparisonType comparison = m_currentId.m_submissionComparison;
    const auto beats = [comparison](std::int64_t a, std::int64_t b) { return ExtensionsInt::Comparison(a, b, comparison); };
    const int rows = GetNumRowsInternal();
    const int own = GetPlayerIndexInternal();
    int above = -1; // the row the floating one goes just after
    int shiftStop = rows;
    // Without a usable own row the score is inserted as an extra one. With scores 90, 70, 50 where
    // higher wins, 80 gives above 0, start 1 and stop 3, and GetNumRows goes from 3 to 4.
    if (own < 0 || own >= rows) {
        for (int i = rows - 1; i >= 0; --i)
            if (beats(GetRowInternal(i).m_score, score)) {
                above = i;
                break;
            }
        m_floatingAdded = true;
    } else {
        // A score that does not beat the player's own row leaves no floating row, as the reset
        // above already cleared it.
        if (!beats(score, GetRowInternal(own).m_score)) return;
        for (int i = own - 1; i >= 0; --i)
            if (beats(GetRowInternal(i).m_score, score)) {
                above = i;
                break;
            }
        // The shift ends at the player's old row, which drops out of view. In 90, 70, 50 with the
        // player at index 2, a score of 80 gives start 1 and stop 2, and the count stays 3.
        shiftStop = own;
    }
    floatingShiftStart = above + 1;
    floatingShiftStop = shiftStop;
    m_floatingPlayerRow = GameServicesLeaderboardRow{floatingShiftStart + 1, playerName, playerId, score};
}

GameServices::LeaderboardBase::GameServicesLeaderboardRow GameServices::LeaderboardBase::GetRow(int index) const
{
    if (!m_floatingPlayerRow || index < floatingShiftStart) return GetRowInternal(index);
    if (index == floatingShiftStart) return *m_floatingPlayerRow;
    // Rows after the start, up to and including the stop, sit one place lower, hence index - 1 and
    // the rank shifted on a copy. Past the stop an index maps to itself again.
    if (index <= floatingShiftStop) {
        GameServicesLeaderboardRow row = GetRowInternal(index - 1);
        row.ShiftRank(1);
        return row;
    }
    return GetRowInternal(index);
}

int GameServices::LeaderboardBase::GetNumRows() const
{
    return GetNumRowsInternal() + (m_floatingPlayerRow && m_floatingAdded ? 1 : 0);
}

GameServices::LeaderboardBase::GameServicesLeaderboardRow GameServices::LeaderboardBase::GetRowByPlayerId(
    const std::string& playerId) const
{
    // Reads through GetRow, so a player with a floating row is found with the better score. An
    // unknown id yields a default row of rank 0.
    for (int i = 0; i < GetNumRows(); ++i) {
        GameServicesLeaderboardRow row = GetRow(i);
        if (row.m_playerId == playerId) return row;
    }
    return {};
}

std::int64_t GameServices::LeaderboardBase::GetScoreByPlayerId(const std::string& playerId) const
{
    for (int i = 0; i < GetNumRows(); ++i) {
        const GameServicesLeaderboardRow row = GetRow(i);
        if (row.m_playerId == playerId) return row.m_score;
    }
    return GameServiceDefines::SCORE_UNSET;
}

void GameServices::LeaderboardInternal::SetLoadstate(LoadResult state, bool silent)
{
    m_loadstate = state;
    Logging::LogAlways(std::string("OnLoadstateChanged ") + LoadResultName(state));
    if (!silent) OnRefreshResult.Raise(state);
}

void GameServices::LeaderboardInternal::OnScoresLoaded(bool succeeded, int playerIndex)
{
    if (!succeeded) {
        Logging::LogError("Error retrieving leaderboardi");
        SetLoadstate(LoadResult::FAILED);
        return;
    }
    // Has to precede SetFloatingPlayerScore, which reads this index back to tell an insertion from
    // a move.
    SetPlayerIndex(playerIndex);
    ResetFloatingPlayerScore();
    if (auto kept = m_parentService.GetRecentScore(LeaderboardId()); kept && kept->IsSet())
        SetFloatingPlayerScore(kept->m_score, m_parentService.PlayerId(), m_parentService.PlayerDisplayName());
    // Set last, so subscribers see the finished rows. The count includes an added floating row, so
    // a board without platform rows is still LOADED when a kept score was placed.
    SetLoadstate(GetNumRows() == 0 ? LoadResult::EMPTY : LoadResult::LOADED);
}

} // namespace LGF
