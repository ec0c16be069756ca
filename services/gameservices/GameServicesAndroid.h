#pragma once

#include "platform/routine/DelayedCallHandle.h"
#include "platform/routine/OwnerId.h"
#include "services/gameservices/GameServicesSocial.h"

#include <functional>

namespace platform {
class Scheduler;
enum class SignInStatus;
}

namespace LGF {

// The Android platform's game service: activates it, signs in when the player's option and
// consent allow, turns the option off after a real sign-in failure, shows the leaderboards.
class GameServicesAndroid final : public GameServicesSocial {
public:
    static constexpr float SIGN_IN_DELAY_SECONDS = 2.0f;
    using ReachabilityCheck = std::function<bool()>;

    // `isReachable` asks the device itself, not a cached flag.
    GameServicesAndroid(platform::GameServicePlatform& platform, const ITimeManager& time, platform::Scheduler& scheduler,
                        platform::OwnerId owner, ReachabilityCheck isReachable);
    ~GameServicesAndroid() override;

    void OnAgeChanged(int age) override;
    void LogIn() override;
    void LogOut() override;
    void ShowNativeLeaderboardUI(const std::string& boardId) override;
    using GameServicesSocial::ShowNativeLeaderboardUI;

protected:
    void InitPlatform() override;

private:
    bool IsSignInAllowedAtStart() const;
    void OnAuthenticateFail(platform::SignInStatus status);

    platform::Scheduler& m_scheduler;
    platform::OwnerId m_owner;
    ReachabilityCheck m_isReachable;
    platform::DelayedCallHandle m_delayedLogIn;
};

} // namespace LGF
