#pragma once

#include "core/host/Defines.h"
#include "core/host/LarkBuildGame.h"
#include "core/options/PlayerOptions.h"
#include "core/save/GameSave.h"
#include "core/sound/Sound.h"
#include "core/stats/Stats.h"
#include "core/time/TimeManager.h"
#include "core/user/UserInfo.h"
#include "platform/events/Event.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/routine/DelayedCallHandle.h"

#include <memory>
#include <string_view>

namespace LGF {

class HostEnvironment;
// The services the game's own services host builds; the framework only hands them out.
class ConsentManager;
class AdManager;
class AppRating;
class AnalyticsProviderBase;
class ICrashReporting;
class GameServices;
class RemoteConfigBase;
class NotificationManager;

// The one host of the game: it lives for the whole process, owns every framework service and
// hands them out through its static properties. The game derives from it and fills its hooks.
//
// The host is built from its template: the derived type's own constructor runs first (its
// member initialisers), then, once the template's fields are applied, the framework's
// construction, the derived host's OnGameConstructed and the start-up, so every virtual hook
// called on the way reaches the derived host.
class GameLGF : public LarkBuildGame {
public:
    static constexpr std::string_view Sku = Defines::SKUDefines::ANDROID_GOOGLE;
    // Between Quit and the application quitting, so the last save settles.
    static constexpr float QUIT_DELAY = 0.1f;

    ~GameLGF() override;

    static GameLGF* InstanceLGF() { return s_instanceLGF; }
    static GameSave* Save();
    static LGF::TimeManager* TimeManager();
    static LGF::Stats* Stats();
    static LGF::PlayerOptions* PlayerOptions();
    static LGF::UserInfo* UserInfo();
    static LGF::ConsentManager* ConsentManager();
    static LGF::AdManager* AdManager();
    static AppRating* Rating();
    static AnalyticsProviderBase* AnalyticsLGF();
    static ICrashReporting* CrashReporting();
    static LGF::GameServices* GameServices();
    static RemoteConfigBase* RemoteConfig();
    static NotificationManager* Notifications();
    // The reachability cached by the once-a-second pass; true until that pass first runs.
    static bool IsOnline();

    bool IsInited() const { return m_isInited; }
    // The version changed since the previous start (also true on the first two starts).
    bool VersionJustUpdated() const { return m_userInfo && m_userInfo->IsVersionJustUpdated(); }
    bool IsQuitting() const { return m_isQuitting; }
    void InitSingleton() { s_instanceLGF = this; }

    // A screen was opened: analytics and the crash log hear of it.
    void DoGameEventChangeScreen(std::string_view screen);
    void SaveGame(bool forceWrite);
    // Saves, then quits the application QUIT_DELAY seconds later.
    void Quit();
    void ReturningToApp() { OnReturningToApp(); }

    // Engine callbacks.
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool /*paused*/) {}
    void Awake() override;
    void OnDestroy() override;

protected:
    GameLGF() = default;

    // The derived host's own construction, after the framework's services exist.
    virtual void OnGameConstructed() {}

    virtual void OnGameLoadBegin();
    virtual void OnGamePreInit() {}
    virtual void OnGameLoadUpdate(float prog);
    virtual void OnGameLoadComplete();
    virtual void OnGameUpdate() {}
    virtual void OnGameUpdateFixed() {}
    virtual void OnGameUpdateOnSecond() {}
    virtual void OnLeavingApp() {}
    virtual void OnReturningToApp() {}
    // Starts the services, then the load routine.
    virtual void Init();
    virtual void InitAppRating();
    virtual void InitNotifications();
    virtual void PreInitAds();
    virtual void InitAds();
    virtual void InitGameServices();
    virtual void InitAnalytics();
    // The game's load steps; the host waits for the routine to end.
    virtual platform::Routine CoLoadGame();
    virtual void OnGameSave() {}
    // Makes the options object during construction.
    virtual std::unique_ptr<LGF::PlayerOptions> PlayerOptionsCreate();
    // The notification step of leaving the app: schedules the registered local notifications.
    virtual void SetUpLocalNotifications() {}

    // The services beyond the framework's own are built, started and stepped by a derived host
    // through these hooks, each called at its place in construction, start-up and the loops.
    // Construction: the consent manager comes before the options object, the rest after it.
    virtual void CreateConsentManager() {}
    virtual void CreateServices() {}
    // Start-up steps without a hook of their own above.
    virtual void InitConsent() {}
    virtual void InitRemoteConfigService() {}
    virtual void InitAnalyticsListeners() {}
    // The advert event the sound facade mutes around; none until there is an advert manager.
    virtual Sound::AdEvent* SoundAdEvent() { return nullptr; }
    // Applies fetched remote configuration: at the end of loading and in every frame.
    virtual void UpdateRemoteConfig() {}
    virtual void UpdateAds() {}
    // The advert step of leaving the app.
    virtual void LeaveAppAds() {}
    // Analytics and the crash log hear of a screen change.
    virtual void ReportScreenOpened(std::string_view /*screen*/) {}

    // What the static properties hand out; none until a derived host owns the service.
    virtual LGF::ConsentManager* OwnedConsentManager() const { return nullptr; }
    virtual LGF::AdManager* OwnedAdManager() const { return nullptr; }
    virtual AppRating* OwnedRating() const { return nullptr; }
    virtual AnalyticsProviderBase* OwnedAnalytics() const { return nullptr; }
    virtual ICrashReporting* OwnedCrashReporting() const { return nullptr; }
    virtual LGF::GameServices* OwnedGameServices() const { return nullptr; }
    virtual RemoteConfigBase* OwnedRemoteConfig() const { return nullptr; }
    virtual NotificationManager* OwnedNotifications() const { return nullptr; }

private:
    void ConnectEngine();
    void DisconnectEngine();
    void ConstructLGF();
    void StartUp();
    platform::Routine CoLoad();
    void StartLoops();
    platform::Routine CoUpdateLoop();
    platform::Routine CoUpdateOnSecondLoop();
    void OnQuitRequested();
    void FailStartup(std::string_view what);

    static GameLGF* s_instanceLGF;

    HostEnvironment* m_environment = nullptr;
    std::unique_ptr<GameSave> m_save;
    std::unique_ptr<LGF::TimeManager> m_timeMan;
    std::unique_ptr<LGF::Stats> m_stats;
    std::unique_ptr<LGF::PlayerOptions> m_options;
    std::unique_ptr<LGF::UserInfo> m_userInfo;
    bool m_isOnlineCached = true;
    bool m_isQuitting = false;
    bool m_isInited = false;
    bool m_startupFailed = false;

    platform::RoutineHandle m_loadRoutine;
    platform::RoutineHandle m_updateLoop;
    platform::RoutineHandle m_onSecondLoop;
    platform::DelayedCallHandle m_fixedCall;
    platform::EventToken m_focusToken;
    platform::EventToken m_quitToken;
};

} // namespace LGF
