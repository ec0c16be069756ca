#include "core/host/GameLGF.h"

#include "core/debug/Logging.h"
#include "core/host/HostEnvironment.h"
#include "core/host/Main.h"
#include "core/sound/Sound.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

namespace LGF {

GameLGF* GameLGF::s_instanceLGF = nullptr;

GameLGF::~GameLGF()
{
    if (s_instanceLGF == this) s_instanceLGF = nullptr;
}

GameSave* GameLGF::Save() { return s_instanceLGF ? s_instanceLGF->m_save.get() : nullptr; }

TimeManager* GameLGF::TimeManager() { return s_instanceLGF ? s_instanceLGF->m_timeMan.get() : nullptr; }

Stats* GameLGF::Stats() { return s_instanceLGF ? s_instanceLGF->m_stats.get() : nullptr; }

PlayerOptions* GameLGF::PlayerOptions() { return s_instanceLGF ? s_instanceLGF->m_options.get() : nullptr; }

UserInfo* GameLGF::UserInfo() { return s_instanceLGF ? s_instanceLGF->m_userInfo.get() : nullptr; }

bool GameLGF::IsOnline() { return s_instanceLGF && s_instanceLGF->m_isOnlineCached; }

void GameLGF::Awake()
{
    // An exception must not escape into the template loader, which is in the middle of
    // creating this object; the bootstrap reports it and the application stops.
    try {
        ConnectEngine();
        ConstructLGF();
        OnGameConstructed();
        StartUp();
    } catch (const std::exception& error) {
        FailStartup(error.what());
    }
}

void GameLGF::OnDestroy()
{
    DisconnectEngine();
    m_loadRoutine.Stop();
    m_updateLoop.Stop();
    m_onSecondLoop.Stop();
    m_fixedCall.Cancel();
    if (s_instanceLGF == this) s_instanceLGF = nullptr;
}

void GameLGF::ConnectEngine()
{
    platform::Engine& engine = GetEngine();
    m_focusToken = engine.FocusChanged.Subscribe([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
    m_quitToken = engine.QuitRequested.Subscribe([this] { OnQuitRequested(); });
}

void GameLGF::DisconnectEngine()
{
    platform::Engine& engine = GetEngine();
    if (m_focusToken) engine.FocusChanged.Unsubscribe(m_focusToken);
    if (m_quitToken) engine.QuitRequested.Unsubscribe(m_quitToken);
    m_focusToken = {};
    m_quitToken = {};
}

void GameLGF::ConstructLGF()
{
    m_isOnlineCached = true;
    s_instanceLGF = this;
    m_environment = GetEngine().FindSystem<HostEnvironment>();
    if (!m_environment) throw std::runtime_error("the engine has no host environment");

    m_save = std::make_unique<GameSave>(m_environment->Store());
    m_userInfo = std::make_unique<LGF::UserInfo>("userInfo", *m_save);
    m_timeMan = std::make_unique<LGF::TimeManager>("timeManager", *m_save, GetEngine().GetClock());
    m_stats = std::make_unique<LGF::Stats>("stats", *m_save);
    // Slot: ConsentManager under "consent".
    m_options = PlayerOptionsCreate();
    // Slot: AdManager.
    // Slot: AppRating under "appRating".
    // Slot: the analytics provider from AnalyticsCreateProvider.
    // Slot: the crash reporter from CrashReportingCreateProvider.
    // Slot: the remote-configuration backend.
    // Slot: NotificationManager.
}

void GameLGF::StartUp()
{
    m_userInfo->Init(Version());
    OnGamePreInit();
    Init();
}

void GameLGF::Init()
{
    m_timeMan->Init();
    m_options->Init();
    m_stats->Init();
    // Slot: ConsentManager.Init with no consent options.
    PreInitAds();
    InitNotifications();
    InitAppRating();
    // Slot: Init of the remote-configuration backend.
    InitAnalytics();
    InitAds();
    InitGameServices();
    // Slot: the analytics provider's InitLgfListeners.
    // Slot: the advert manager's advert event, once it exists, goes to Sound.Init.
    Sound::Init(*m_options, nullptr);
    m_loadRoutine = GetEngine().GetScheduler().Start(CoLoad(), GetSceneObject().Id());
}

void GameLGF::PreInitAds()
{
    // Slot: load "adSettings" (defaults after an error line when missing), then AdManager.PreInit.
}

void GameLGF::InitNotifications()
{
    // Slot: NotificationManager.Init with "notificationSettings", present or not.
}

void GameLGF::InitAppRating()
{
    // Slot: load "appRatingSettings" (defaults after an error line when missing), then AppRating.Init.
}

void GameLGF::InitAnalytics()
{
    // Slot: the analytics provider's Init with consent's tracking answer and AnalyticsGetUserData.
}

void GameLGF::InitAds()
{
    // Slot: AdManager.Init with the advertising provider and consent's ad limiting.
}

void GameLGF::InitGameServices()
{
    // Slot: the game-services provider and its Init.
}

void GameLGF::SetUpLocalNotifications()
{
    // Slot: NotificationManager.SetUpLocalNotifications.
}

std::unique_ptr<PlayerOptions> GameLGF::PlayerOptionsCreate()
{
    return std::make_unique<LGF::PlayerOptions>("options", *m_save);
}

void GameLGF::OnGameLoadBegin() { Logging::LogAlways("LGF OnLoadBegin"); }

void GameLGF::OnGameLoadUpdate(float prog) { Logging::LogAlways(fmt::format("LGF OnLoadUpdate {}", prog)); }

void GameLGF::OnGameLoadComplete() { Logging::LogAlways("LGF OnLoadComplete"); }

platform::Routine GameLGF::CoLoadGame() { co_await platform::NextFrame{}; }

platform::Routine GameLGF::CoLoad()
{
    try {
        OnGameLoadBegin();
        OnGameLoadUpdate(0.0f);
        co_await CoLoadGame();
        OnGameLoadUpdate(1.0f);
        // Slot: apply any fetched remote configuration.
        m_isInited = true;
        OnGameLoadComplete();
        StartLoops();
    } catch (const std::exception& error) {
        FailStartup(error.what());
    }
}

void GameLGF::StartLoops()
{
    platform::Scheduler& scheduler = GetEngine().GetScheduler();
    const platform::OwnerId owner = GetSceneObject().Id();
    m_updateLoop = scheduler.Start(CoUpdateLoop(), owner);
    m_onSecondLoop = scheduler.Start(CoUpdateOnSecondLoop(), owner);
    m_fixedCall = scheduler.Periodic(0.0f, [this] { OnGameUpdateFixed(); }, owner, true);
}

platform::Routine GameLGF::CoUpdateLoop()
{
    for (;;) {
        m_timeMan->UpdateTime();
        // Slot: UpdateRemoteConfig of the remote-configuration backend.
        // Slot: AdManager.UpdateAds.
        OnGameUpdate();
        co_await platform::NextFrame{};
    }
}

platform::Routine GameLGF::CoUpdateOnSecondLoop()
{
    for (;;) {
        m_isOnlineCached = m_environment->IsReachable();
        OnGameUpdateOnSecond();
        co_await platform::Seconds{1.0f};
    }
}

void GameLGF::DoGameEventChangeScreen(std::string_view /*screen*/)
{
    // Slot: the analytics provider's LogScreenOpened(screen).
    // Slot: the crash reporter's ReportLog(screen).
}

void GameLGF::SaveGame(bool forceWrite)
{
    if (m_userInfo) m_userInfo->SaveState();
    if (m_stats) m_stats->SaveState();
    if (m_options) m_options->SaveState();
    OnGameSave();
    if (forceWrite && m_save) m_save->ForceWrite();
}

void GameLGF::OnApplicationFocus(bool hasFocus)
{
    if (m_isQuitting || !m_isInited) return;
    if (hasFocus) {
        OnReturningToApp();
        return;
    }
    SaveGame(false);
    // Slot: AdManager.LeaveApp, once the advert manager has finished its Init.
    SetUpLocalNotifications();
    OnLeavingApp();
}

void GameLGF::Quit()
{
    SaveGame(false);
    m_isQuitting = true;
    platform::Engine& engine = GetEngine();
    // Not owned by the host object, and on unscaled time: nothing may stop the quit.
    engine.Tweens().DelayedCall(nullptr, QUIT_DELAY, [&engine] { engine.Quit(); }).SetIgnoreTimeScale();
}

void GameLGF::OnQuitRequested()
{
    if (m_startupFailed) return;
    // Before the game has loaded its records there is nothing of the player's to save, and a
    // save now would write records that were never read over the stored ones.
    if (!m_isInited) {
        GetEngine().Quit();
        return;
    }
    if (!m_isQuitting) Quit();
}

void GameLGF::FailStartup(std::string_view what)
{
    m_startupFailed = true;
    Main::ReportStartupFailure(GetEngine(), what);
}

} // namespace LGF
