/*
 * Decides when the player is signed in on Android and what a failed attempt does to the player's
 * option. InitPlatform activates the platform and may schedule LogIn, which an age change or the
 * option can also trigger. The answer to Authenticate either stamps the login time, which starts
 * the base class's wait before scores are sent, or goes to OnAuthenticateFail.
 */
#include "services/gameservices/GameServicesAndroid.h"

#include "core/debug/Logging.h"
#include "core/options/PlayerOptions.h"
#include "platform/routine/Scheduler.h"
#include "platform/services/games/GameServicePlatform.h"
#include "services/consent/ConsentManager.h"

#include <string>

namespace LGF {

GameServicesAndroid::GameServicesAndroid(platform::GameServicePlatform& platform, const ITimeManager& time,
                                         platform::Scheduler& scheduler, platform::OwnerId owner,
                                         ReachabilityCheck isReachable)
    : GameServicesSocial(platform, time), m_scheduler(scheduler), m_owner(owner), m_isReachable(std::move(isReachable))
{
    m_provider = Provider::GOOGLE_PLAY;
}

// The delayed call captures this without an expiry check, so it has to be cancelled before the
// object goes.
GameServicesAndroid::~GameServicesAndroid() { m_delayedLogIn.Cancel(); }

// ON always allows it, OFF never does, and UNSET leaves it to consent.
bool GameServicesAndroid::IsSignInAllowedAtStart() const
{
    const SimpleOptionState option = m_options->GameServices();
    return option == SimpleOptionState::ON ||
           (option == SimpleOptionState::UNSET && m_consent->IsAutomaticGameServicesLoginAllowed());
}

void GameServicesAndroid::InitPlatform()
{
    m_platform.Activate(true);
    if (!IsSignInAllowedAtStart()) return;
    // Asked again when the call fires: a player who turned the option off meanwhile stays out.
    m_delayedLogIn = m_scheduler.Delay(SIGN_IN_DELAY_SECONDS, [this] {
        if (IsSignInAllowedAtStart()) LogIn();
    }, m_owner);
}

void GameServicesAndroid::OnAgeChanged(int /*age*/)
{
    // Only an undecided player is signed in here; an explicit ON or OFF is left alone.
    if (m_options->GameServices() == SimpleOptionState::UNSET && !m_consent->IsChildTreated()) LogIn();
}

void GameServicesAndroid::LogIn()
{
    Logging::LogAlways("GameServicesAndroid: LogIn");
    if (IsLoggedIn() || m_logginIn) return;
    Logging::LogAlways("GameServicesAndroid: Calling Authenticate");
    // Set before Authenticate so that a second LogIn during the attempt returns early; each way
    // out of the attempt must clear it, or sign-in stays blocked and IsBusy stays true.
    m_logginIn = true;
    if (!m_platform.HasLocalUser()) {
        m_logginIn = false;
        Logging::LogError("GameServicesAndroid: Sign in failed, there is no local user");
        OnLoginError.Raise("failed");
        return;
    }
    std::weak_ptr<GameServicesSocial*> alive = m_alive;
    m_platform.Authenticate([this, alive](platform::SignInStatus status) {
        // Must come before any member is touched, since this may already be destroyed.
        if (alive.expired()) return;
        m_logginIn = false;
        if (status == platform::SignInStatus::Success) SetLastSuccessfulLogInTime(LocalNow());
        else OnAuthenticateFail(status);
    });
}

void GameServicesAndroid::OnAuthenticateFail(platform::SignInStatus status)
{
    const std::string name(platform::SignInStatusName(status));
    Logging::WarnIfDebug("GameServicesAndroid: Authenticate failed: " + name);
    const bool benign = status == platform::SignInStatus::Success || status == platform::SignInStatus::SignInRequired ||
                        status == platform::SignInStatus::AlreadyInProgress;
    // An unreachable network says nothing about the account, so the option survives and a later
    // start can try again.
    if (benign || !m_isReachable()) return;
    OnLoginError.Raise(name);
    Logging::LogAlways("GameServicesAndroid: Disabling the game services preference");
    m_options->SetGameServices(SimpleOptionState::OFF);
}

void GameServicesAndroid::LogOut() { m_platform.SignOut(); }

void GameServicesAndroid::ShowNativeLeaderboardUI(const std::string& boardId)
{
    if (!IsLoggedIn()) return;
    // An empty id, which the overload without arguments passes, leaves the default board
    // unchanged.
    if (!boardId.empty()) m_platform.SetDefaultLeaderboard(boardId);
    m_platform.ShowLeaderboardUI();
}

} // namespace LGF
