#pragma once

#include "core/host/GameLGF.h"
#include "services/analytics/AnalyticsProviderBase.h"

#include <memory>
#include <optional>
#include <string_view>

namespace LGF {

class AdManager;
class AppRating;
class CloudCommon;
class ConsentManager;
class GameServicesAndroid;
class NotificationManager;
class ICrashReporting;
class RemoteConfigCloud;
class ServiceStandIns;

// The host with the game's services: it builds them at their places in the framework's
// construction, starts them in the framework's order and steps them in its loops. The game's
// root derives from it.
class ServicesHost : public GameLGF {
public:
    ~ServicesHost() override;

protected:
    ServicesHost();

    // Construction of the analytics provider and the crash reporter; the game has its own
    // provider.
    virtual std::unique_ptr<AnalyticsProviderBase> AnalyticsCreateProvider();
    virtual std::unique_ptr<ICrashReporting> CrashReportingCreateProvider();
    // Who the player is, for analytics; the framework knows nobody.
    virtual std::optional<AnalyticsProviderBase::UserData> AnalyticsGetUserData() { return std::nullopt; }

    // What the factories build on.
    CloudCommon& Cloud() const { return *m_cloud; }
    ServiceStandIns& StandIns() const { return *m_standIns; }

    void CreateConsentManager() override;
    void CreateServices() override;
    void InitConsent() override;
    void PreInitAds() override;
    void InitNotifications() override;
    void InitAppRating() override;
    void InitRemoteConfigService() override;
    void InitAnalytics() override;
    void InitAds() override;
    void InitGameServices() override;
    void InitAnalyticsListeners() override;
    void UpdateRemoteConfig() override;
    void UpdateAds() override;
    void LeaveAppAds() override;
    void SetUpLocalNotifications() override;
    void ReportScreenOpened(std::string_view screen) override;

    Sound::AdEvent* SoundAdEvent() override;

    LGF::ConsentManager* OwnedConsentManager() const override { return m_consentMan.get(); }
    LGF::AdManager* OwnedAdManager() const override { return m_adManager.get(); }
    AnalyticsProviderBase* OwnedAnalytics() const override { return m_analytics.get(); }
    ICrashReporting* OwnedCrashReporting() const override { return m_crashReporting.get(); }
    RemoteConfigBase* OwnedRemoteConfig() const override;
    AppRating* OwnedRating() const override;
    NotificationManager* OwnedNotifications() const override;
    LGF::GameServices* OwnedGameServices() const override;

private:
    ServiceStandIns* m_standIns = nullptr;
    // The consent and advert managers go before the providers that listen to them, so they
    // outlive them.
    std::unique_ptr<LGF::ConsentManager> m_consentMan;
    std::unique_ptr<LGF::AdManager> m_adManager;
    // First in, last out: every cloud feature waits on it.
    std::unique_ptr<CloudCommon> m_cloud;
    std::unique_ptr<AppRating> m_appRating;
    std::unique_ptr<AnalyticsProviderBase> m_analytics;
    std::unique_ptr<ICrashReporting> m_crashReporting;
    std::unique_ptr<RemoteConfigCloud> m_remoteConfig;
    std::unique_ptr<NotificationManager> m_notifications;
    std::unique_ptr<GameServicesAndroid> m_gameServices;
};

} // namespace LGF
