#pragma once

#include "services/gameservices/GameServices.h"

#include <memory>

namespace platform {
class GameServicePlatform;
}

namespace LGF {

// Game services over the platform's social interface: its local user, score reports and
// screens.
class GameServicesSocial : public GameServices {
public:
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

protected:
    bool SubmitScoreInternal(std::int64_t score, const std::string& boardId, std::int64_t playerData) override;

    platform::GameServicePlatform& m_platform;
    bool m_logginIn = false;
    // The platform's answers may come after this service is gone; they then find this expired.
    std::shared_ptr<GameServicesSocial*> m_alive;
};

} // namespace LGF
