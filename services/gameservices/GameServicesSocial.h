#pragma once

#include "services/gameservices/GameServices.h"

#include <map>
#include <memory>
#include <string>

namespace platform {
class GameServicePlatform;
}

namespace LGF {

// Game services over the platform's social interface: its local user, score reports and
// screens.
class GameServicesSocial : public GameServices {
public:
    class LeaderboardSocial;

    static constexpr int SCORES_TO_LOAD = 25;

    GameServicesSocial(platform::GameServicePlatform& platform, const ITimeManager& time);
    ~GameServicesSocial() override;

    std::string Username() const override;
    std::string PlayerDisplayName() const override;
    std::string PlayerId() const override;
    void ShowNativeLeaderboardUI() override { ShowNativeLeaderboardUI(std::string()); }
    using GameServices::ShowNativeLeaderboardUI;
    void ShowNativeAchievementUI() override;
    bool IsLoggedIn() const override;
    void ReportAchievement(const std::string& /*achievementId*/) override {}
    bool IsBusy() const override { return m_logginIn; }
    LeaderboardBase* CreateLeaderboard(const LeaderboardRecord& id, platform::LeaderboardUserScope col,
                                       platform::LeaderboardTimeScope timeSpan) override;
    // The name of a player whose profile arrived; empty otherwise.
    std::string CachedUserName(const std::string& playerId) const;

protected:
    bool SubmitScoreInternal(std::int64_t score, const std::string& boardId, std::int64_t playerData) override;
    void PlatformLoadScores(LeaderboardBase& leaderboard) override;

    platform::GameServicePlatform& m_platform;
    bool m_logginIn = false;
    std::map<std::string, platform::GameUser> m_userInfo;
    // The platform's answers may come after this service is gone; they then find this expired.
    std::shared_ptr<GameServicesSocial*> m_alive;
};

} // namespace LGF
