#pragma once

#include "services/gameservices/GameServices.h"

namespace LGF {

// Game services that are always signed in and send nowhere.
class GameServicesDebug final : public GameServices {
public:
    using GameServices::GameServices;

    std::string Username() const override { return {}; }
    std::string PlayerDisplayName() const override { return {}; }
    std::string PlayerId() const override { return {}; }
    void LogIn() override {}
    void LogOut() override {}
    bool IsLoggedIn() const override { return true; }
    LeaderboardBase* CreateLeaderboard(const LeaderboardRecord& /*id*/, platform::LeaderboardUserScope /*col*/,
                                       platform::LeaderboardTimeScope /*timeSpan*/) override
    {
        return nullptr;
    }

protected:
    void InitPlatform() override {}
    bool SubmitScoreInternal(std::int64_t /*score*/, const std::string& /*boardId*/, std::int64_t /*playerData*/) override
    {
        return true;
    }
    void PlatformLoadScores(LeaderboardBase& /*leaderboard*/) override {}
};

} // namespace LGF
