#pragma once

#include "platform/events/Event.h"
#include "platform/services/games/GameServicePlatform.h"
#include "services/gameservices/GameServices.h"

#include <cstdint>
#include <optional>
#include <string>

namespace LGF {

// An in-game leaderboard: the platform's rows of one board and scope, with the local player's
// kept best shown in place (the floating row) when it beats what the platform has.
class GameServices::LeaderboardBase {
public:
    using LoadResult = LeaderboardLoadResult;
    using UserScope = platform::LeaderboardUserScope;
    using TimeScope = platform::LeaderboardTimeScope;

    struct GameServicesLeaderboardRow {
        std::int32_t m_rank = 0;
        std::string m_playerName;
        std::string m_playerId;
        std::int64_t m_score = 0;
        // Avatars are not loaded on this platform: rows carry none.

        void ShiftRank(std::int32_t shift) { m_rank += shift; }
    };

    static const char* LoadResultName(LoadResult result);

    explicit LeaderboardBase(GameServices& parentService) : m_parentService(parentService) {}
    virtual ~LeaderboardBase() = default;
    LeaderboardBase(const LeaderboardBase&) = delete;
    LeaderboardBase& operator=(const LeaderboardBase&) = delete;

    virtual void Init(const LeaderboardRecord& id, UserScope col, TimeScope timeSpan);
    virtual void ClearScores() { ResetFloatingPlayerScore(); }

    LoadResult Loadstate() const { return m_loadstate; }
    bool IsWaitingForScores() const { return m_loadstate == LoadResult::LOADING; }
    void DoRefresh() { OnRefreshRequired.Raise(); }
    // Asks the service to load this board; the answer, unless NONE, becomes the state.
    LoadResult RefreshScores();
    int GetPlayerIndex() const;
    void ResetFloatingPlayerScore();
    // Places the player's score among the rows when it beats the player's own row (or the
    // player has none).
    void SetFloatingPlayerScore(std::int64_t score, const std::string& playerId, const std::string& playerName);

    GameServicesLeaderboardRow GetRow(int index) const;
    int GetNumRows() const;
    GameServicesLeaderboardRow GetRowByPlayerId(const std::string& playerId) const;
    std::int64_t GetScoreByPlayerId(const std::string& playerId) const;

    const LeaderboardRecord& Record() const { return m_currentId; }
    const std::string& LeaderboardId() const { return m_currentId.Id(); }
    const std::string& PlatformLeaderboardId() const { return m_currentId.GetPlatformId(m_parentService.GetProvider()); }
    UserScope CollectionType() const { return m_collectionType; }
    TimeScope TimeSpan() const { return m_collectionTimeSpan; }
    int FloatingShiftStart() const { return floatingShiftStart; }
    int FloatingShiftStop() const { return floatingShiftStop; }

    // Both start with a callback that does nothing.
    platform::Event<LoadResult> OnRefreshResult;
    platform::Event<> OnRefreshRequired;

protected:
    virtual GameServicesLeaderboardRow GetRowInternal(int index) const = 0;
    virtual int GetNumRowsInternal() const = 0;
    virtual int GetPlayerIndexInternal() const = 0;

    LoadResult m_loadstate = LoadResult::NONE;
    GameServices& m_parentService;
    LeaderboardRecord m_currentId;
    UserScope m_collectionType = UserScope::Global;
    TimeScope m_collectionTimeSpan = TimeScope::AllTime;
    std::optional<GameServicesLeaderboardRow> m_floatingPlayerRow;
    std::int32_t floatingShiftStart = -1;
    std::int32_t floatingShiftStop = -1;
    bool m_floatingAdded = false; // added as a new row, rather than moved up from the player's own

private:
    void InitEvents();
    bool m_eventsReady = false;
};

// The loading side of an in-game leaderboard: its state changes and what a finished load does.
class GameServices::LeaderboardInternal : public GameServices::LeaderboardBase {
public:
    using LeaderboardBase::LeaderboardBase;

    void SetLoadstate(LoadResult state, bool silent = false);
    // The platform's load ended; `playerIndex` is the local player's last row, -1 for none.
    void OnScoresLoaded(bool succeeded, int playerIndex);

protected:
    virtual void SetPlayerIndex(int playerIndex) = 0;
};

} // namespace LGF
