/*
 * Brings the host up in a fixed order, runs its per-frame and once-a-second loops, and saves when
 * focus is lost or the game quits. Awake subscribes to the engine's events, builds the save and
 * the objects that work on it, then starts them and the load routine. The loops begin only when
 * that routine has finished; m_isInited, set just before, is what lets focus changes and quit
 * requests save. An exception in Awake or in the load routine ends in FailStartup, after which
 * quit requests are ignored. The static accessors all go through one shared instance pointer.
 */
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

// The comparison keeps a host that is destroyed late from clearing the pointer of another instance
// that has since taken its place.
GameLGF::~GameLGF()
{
    if (s_instanceLGF == this) s_instanceLGF = nullptr;
}

// Callers must expect null: there is no result before ConstructLGF has made the object, nor once
// OnDestroy has cleared the instance.
GameSave* GameLGF::Save() { return s_instanceLGF ? s_instanceLGF->m_save.get() : nullptr; }

TimeManager* GameLGF::TimeManager() { return s_instanceLGF ? s_instanceLGF->m_timeMan.get() : nullptr; }

Stats* GameLGF::Stats() { return s_instanceLGF ? s_instanceLGF->m_stats.get() : nullptr; }

PlayerOptions* GameLGF::PlayerOptions() { return s_instanceLGF ? s_instanceLGF->m_options.get() : nullptr; }

UserInfo* GameLGF::UserInfo() { return s_instanceLGF ? s_instanceLGF->m_userInfo.get() : nullptr; }

ConsentManager* GameLGF::ConsentManager() { return s_instanceLGF ? s_instanceLGF->OwnedConsentManager() : nullptr; }

AdManager* GameLGF::AdManager() { return s_instanceLGF ? s_instanceLGF->OwnedAdManager() : nullptr; }

AppRating* GameLGF::Rating() { return s_instanceLGF ? s_instanceLGF->OwnedRating() : nullptr; }

AnalyticsProviderBase* GameLGF::AnalyticsLGF() { return s_instanceLGF ? s_instanceLGF->OwnedAnalytics() : nullptr; }

ICrashReporting* GameLGF::CrashReporting() { return s_instanceLGF ? s_instanceLGF->OwnedCrashReporting() : nullptr; }

GameServices* GameLGF::GameServices() { return s_instanceLGF ? s_instanceLGF->OwnedGameServices() : nullptr; }

RemoteConfigBase* GameLGF::RemoteConfig() { return s_instanceLGF ? s_instanceLGF->OwnedRemoteConfig() : nullptr; }

NotificationManager* GameLGF::Notifications() { return s_instanceLGF ? s_instanceLGF->OwnedNotifications() : nullptr; }

// With no instance this is false, although the cached flag itself starts out true.
bool GameLGF::IsOnline() { return s_instanceLGF && s_instanceLGF->m_isOnlineCached; }

void GameLGF::Awake()
{
    // An exception must not escape into the template loader, which is in the middle of
    // creating this object; the bootstrap reports it and the application stops.
    try {
        // Subscribing comes first, so a quit request that arrives while the game is still loading
        // already reaches OnQuitRequested.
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
    // The event handlers, both loops and the fixed call all use this object, so each must be cut
    // off before it goes away.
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
    // Emptied tokens make a second call unsubscribe nothing.
    m_focusToken = {};
    m_quitToken = {};
}

void GameLGF::ConstructLGF()
{
    m_isOnlineCached = true;
    // Set before the services are built, so the hooks called below can already use the static
    // accessors, each null until its own object exists.
    s_instanceLGF = this;
    m_environment = GetEngine().FindSystem<HostEnvironment>();
    // The save below needs this system's store. The throw is caught in Awake and becomes a
    // start-up failure.
    if (!m_environment) throw std::runtime_error("the engine has no host environment");

    // Made first because the objects below are handed a reference to it. It is also declared
    // before them, so it is destroyed after them.
    m_save = std::make_unique<GameSave>(m_environment->Store());
    m_userInfo = std::make_unique<LGF::UserInfo>("userInfo", *m_save);
    m_timeMan = std::make_unique<LGF::TimeManager>("timeManager", *m_save, GetEngine().GetClock());
    m_stats = std::make_unique<LGF::Stats>("stats", *m_save);
    CreateConsentManager();
    m_options = PlayerOptionsCreate();
    // The advert manager, app rating, analytics, crash reporter, remote configuration and
    // notifications, in this order.
    CreateServices();
}

void GameLGF::StartUp()
{
    // Goes before both steps below, so the hooks run with a user record that has been given the
    // running version.
    m_userInfo->Init(Version());
    OnGamePreInit();
    Init();
}

// An override must call this version: it alone starts the private load routine, without which
// m_isInited stays false and the loops do not begin.
void GameLGF::Init()
{
    m_timeMan->Init();
    m_options->Init();
    m_stats->Init();
    InitConsent();
    PreInitAds();
    InitNotifications();
    InitAppRating();
    InitRemoteConfigService();
    InitAnalytics();
    InitAds();
    InitGameServices();
    InitAnalyticsListeners();
    Sound::Init(*m_options, SoundAdEvent());
    m_loadRoutine = GetEngine().GetScheduler().Start(CoLoad(), GetSceneObject().Id());
}

// The framework alone starts none of these services: a derived host fills the steps.
void GameLGF::PreInitAds() {}

void GameLGF::InitNotifications() {}

void GameLGF::InitAppRating() {}

void GameLGF::InitAnalytics() {}

void GameLGF::InitAds() {}

void GameLGF::InitGameServices() {}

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
    // Once the routine has been suspended, the scheduler resumes it outside Awake's try block, so
    // it needs a catch of its own.
    try {
        OnGameLoadBegin();
        OnGameLoadUpdate(0.0f);
        co_await CoLoadGame();
        OnGameLoadUpdate(1.0f);
        // Applied before the completion hook, so that hook already works with the fetched values.
        UpdateRemoteConfig();
        // From here on, losing focus saves and a quit request saves before quitting; until now the
        // first did nothing and the second quit at once.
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
        // Time moves first, so the remote configuration, the adverts and the game's own step work
        // with this frame's time.
        m_timeMan->UpdateTime();
        UpdateRemoteConfig();
        UpdateAds();
        OnGameUpdate();
        co_await platform::NextFrame{};
    }
}

platform::Routine GameLGF::CoUpdateOnSecondLoop()
{
    for (;;) {
        // Asked once a second and cached, so IsOnline costs only a read but can lag a change by
        // about a second. The hook below sees the fresh value.
        m_isOnlineCached = m_environment->IsReachable();
        OnGameUpdateOnSecond();
        co_await platform::Seconds{1.0f};
    }
}

void GameLGF::DoGameEventChangeScreen(std::string_view screen) { ReportScreenOpened(screen); }

void GameLGF::SaveGame(bool forceWrite)
{
    // The null checks allow for a call before construction is complete.
    if (m_userInfo) m_userInfo->SaveState();
    if (m_stats) m_stats->SaveState();
    if (m_options) m_options->SaveState();
    // Runs before the forced write, so what the derived host stores here is part of it.
    OnGameSave();
    if (forceWrite && m_save) m_save->ForceWrite();
}

void GameLGF::OnApplicationFocus(bool hasFocus)
{
    // While quitting, Quit has already saved; before loading ends, the records in memory are not
    // ready to be saved.
    if (m_isQuitting || !m_isInited) return;
    if (hasFocus) {
        OnReturningToApp();
        return;
    }
    SaveGame(false);
    LeaveAppAds();
    SetUpLocalNotifications();
    OnLeavingApp();
}

void GameLGF::Quit()
{
    SaveGame(false);
    // During the delay this stops a focus change from saving again and a further quit request from
    // scheduling a second quit.
    m_isQuitting = true;
    // The delayed call captures the engine and not this host, which may be gone by the time it
    // fires.
    platform::Engine& engine = GetEngine();
    // Not owned by the host object, and on unscaled time: nothing may stop the quit.
    engine.Tweens().DelayedCall(nullptr, QUIT_DELAY, [&engine] { engine.Quit(); }).SetIgnoreTimeScale();
}

void GameLGF::OnQuitRequested()
{
    // The failure report has already asked the engine to quit with its exit code, and half-built
    // state must not be saved.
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
    // Set before reporting, so a quit request raised during the report is already ignored.
    m_startupFailed = true;
    Main::ReportStartupFailure(GetEngine(), what);
}

} // namespace LGF
