/*
 * Declares the leaderboard whose raw rows come from a platform board, leaving the floating row and
 * load states to its base classes.
 */
#pragma once

#include "services/gameservices/GameServicesSocial.h"
#include "services/gameservices/LeaderboardBase.h"

#include <memory>

namespace LGF {

// An in-game leaderboard over the platform's leaderboard object.
class GameServicesSocial::LeaderboardSocial final : public GameServices::LeaderboardInternal {
public:
    static constexpr const char* STRING_ERROR = "Error";
    static constexpr const char* STRING_LOADING = "";

    LeaderboardSocial(GameServicesSocial& parent, platform::GameServicePlatform& platform);

    void Init(const LeaderboardRecord& id, UserScope col, TimeScope timeSpan) override;
    const std::shared_ptr<platform::PlatformLeaderboard>& PlatformBoard() const { return m_lb; }

protected:
    GameServicesLeaderboardRow GetRowInternal(int index) const override;
    int GetNumRowsInternal() const override;
    int GetPlayerIndexInternal() const override { return m_playerIndex; }
    void SetPlayerIndex(int playerIndex) override { m_playerIndex = playerIndex; }

private:
    // The same object the base keeps as m_parentService, held under its derived type because the
    // row lookup needs CachedUserName.
    GameServicesSocial& m_social;
    platform::GameServicePlatform& m_platform;
    std::shared_ptr<platform::PlatformLeaderboard> m_lb;
    // Counts raw platform rows, without the floating one; -1 means the player has no row.
    int m_playerIndex = -1;
};

} // namespace LGF
