/*
 * Builds the game's services, wires them to each other and forwards the framework's start-up and
 * update calls to them. CreateServices must run before the Init methods, since these use the
 * objects it makes without checking them; the consent manager is made separately and has to exist
 * before adverts and game services start. Settings are loaded from the engine's assets as each
 * service starts. The services share the engine, the save and the cloud object, and they query
 * consent or connectivity through callbacks, so answers are current at each call.
 */
#include "services/host/ServicesHost.h"

#include "core/debug/Logging.h"
#include "core/host/AdSdkStandIn.h"
#include "core/host/HostEnvironment.h"
#include "core/host/ServiceStandIns.h"
#include "platform/data/AssetPaths.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/services/device/DeviceBridge.h"
#include "services/ads/AdConfigMobileSdk.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdProviderMobileSdk.h"
#include "services/analytics/AnalyticsProviderCloud.h"
#include "services/analytics/CloudCommon.h"
#include "services/analytics/CrashReportingCloud.h"
#include "services/consent/ConsentManager.h"
#include "services/gameservices/GameServicesAndroid.h"
#include "services/notifications/NotificationManager.h"
#include "services/rating/AppRating.h"
#include "services/remote/RemoteConfigCloud.h"

#include <stdexcept>
#include <string>

namespace LGF {

// Defined here rather than in the header because the unique_ptr members need their complete types,
// which the header only forward-declares.
ServicesHost::ServicesHost() = default;

ServicesHost::~ServicesHost()
{
    // A destructor's body runs before its members are destroyed, so the event's address is still
    // valid here. The manager is null if CreateServices never got as far as making it.
    if (m_adManager) Sound::ForgetAdEvent(&m_adManager->OnAdEvent);
}

void ServicesHost::CreateConsentManager() { m_consentMan = std::make_unique<LGF::ConsentManager>("consent", *Save()); }

void ServicesHost::CreateServices()
{
    // Looked up first, since the constructions below, and the two factory methods, dereference it.
    m_standIns = GetEngine().FindSystem<ServiceStandIns>();
    if (!m_standIns) throw std::runtime_error("the engine has no service stand-ins");
    // Has to exist before the analytics, crash reporting and remote config objects, which are
    // built with a reference to it.
    m_cloud = std::make_unique<CloudCommon>(m_standIns->DependencyCheck());
    m_adManager = std::make_unique<LGF::AdManager>();
    m_appRating = std::make_unique<AppRating>("appRating", *Save(), m_standIns->Review(), GetEngine().GetScheduler(),
                                              GetSceneObject().Id());
    m_analytics = AnalyticsCreateProvider();
    m_crashReporting = CrashReportingCreateProvider();
    m_remoteConfig = std::make_unique<RemoteConfigCloud>(*m_cloud, m_standIns->RemoteConfig());
    m_notifications = std::make_unique<NotificationManager>(m_standIns->Notifications(), *PlayerOptions(), *TimeManager(),
                                                            GetEngine().GetClock());
}

std::unique_ptr<AnalyticsProviderBase> ServicesHost::AnalyticsCreateProvider()
{
    return std::make_unique<AnalyticsProviderCloud>(*m_cloud, m_standIns->Analytics());
}

std::unique_ptr<ICrashReporting> ServicesHost::CrashReportingCreateProvider()
{
    return std::make_unique<CrashReportingCloud>(*m_cloud, m_standIns->CrashLog());
}

// The conversion to the base pointer needs the full RemoteConfigCloud type, so this cannot be
// inline in the header; the same goes for OwnedGameServices.
RemoteConfigBase* ServicesHost::OwnedRemoteConfig() const { return m_remoteConfig.get(); }

AppRating* ServicesHost::OwnedRating() const { return m_appRating.get(); }

NotificationManager* ServicesHost::OwnedNotifications() const { return m_notifications.get(); }

GameServices* ServicesHost::OwnedGameServices() const { return m_gameServices.get(); }

void ServicesHost::InitConsent()
{
    m_consentMan->Init(LGF::ConsentOptions::NONE);
    // The device's money decides the region; without a locale that names one it stays unknown.
    if (auto code = platform::DeviceBridge().MonetaryCurrencyCode()) m_consentMan->SetCurrencyCode(*code);
}

void ServicesHost::PreInitAds()
{
    auto loaded = GetEngine().Assets().LoadSettings<AdConfigMobileSdk>(AdConfigMobileSdk::RESOURCE_PATH);
    if (!loaded) Logging::LogError("Adverts: Settings not found at adSettings using default values");
    // Missing settings are not fatal: a default-constructed config takes their place, and the
    // manager receives ownership either way.
    auto settings = loaded ? std::make_unique<AdConfigMobileSdk>(std::move(*loaded)) : std::make_unique<AdConfigMobileSdk>();
    m_adManager->PreInit(std::move(settings), *TimeManager());
}

// Points into the advert manager, so it can be called only after CreateServices and the result is
// good only while the manager lives.
Sound::AdEvent* ServicesHost::SoundAdEvent() { return &m_adManager->OnAdEvent; }

void ServicesHost::InitNotifications()
{
    // The optional is passed on as loaded; NotificationManager::Init itself logs missing settings
    // and throws on an incomplete channel.
    m_notifications->Init(GetEngine().Assets().LoadSettings<NotificationSettings>(NotificationSettings::RESOURCE_PATH));
}

void ServicesHost::InitAppRating()
{
    auto settings = GetEngine().Assets().LoadSettings<AppRatingSettings>(AppRatingSettings::RESOURCE_PATH);
    if (!settings) {
        Logging::LogError("AppRating: Settings not found at appRatingSettings using default values");
        settings = AppRatingSettings{};
    }
    m_appRating->Init(*settings);
}

void ServicesHost::InitRemoteConfigService() { m_remoteConfig->Init(); }

void ServicesHost::InitAnalytics()
{
    // Consent's answer at each call; a host without a consent manager tracks, as the
    // provider does before its Init.
    auto canTrack = [] {
        const LGF::ConsentManager* consent = GameLGF::ConsentManager();
        return !consent || consent->IsTrackingAllowed();
    };
    m_analytics->Init(canTrack, AnalyticsGetUserData());
}

void ServicesHost::InitAds()
{
    platform::Engine& engine = GetEngine();
    auto* standIn = engine.FindSystem<AdSdkStandIn>();
    if (!standIn) throw std::runtime_error("the engine has no advertising SDK");
    const platform::OwnerId owner = GetSceneObject().Id();
    // The scheduler is fetched at each call, and the delayed call is tied to this host's scene
    // object through its id.
    auto delayedCall = [&engine, owner](float seconds, std::function<void()> call) {
        engine.GetScheduler().Delay(seconds, std::move(call), owner);
    };
    auto windowWidth = [&engine] { return engine.ScreenWidth(); };
    auto provider = std::make_unique<AdProviderMobileSdk>(standIn->Sdk(), delayedCall, windowWidth);
    // The callbacks below capture this raw pointer. It stays valid for the advert manager's whole
    // life because m_consentMan is declared earlier and so destroyed later.
    LGF::ConsentManager* consent = m_consentMan.get();
    m_adManager->SetTargettedAdsPromptCheck([consent] { return consent->IsPromptRequiredTargettedAds(); });
    m_adManager->Init(std::move(provider), [consent] { return consent->GetAdLimiting(); });
    consent->OnTargettedAdsConsentChanged.Subscribe(
        [ads = m_adManager.get()](bool consentGiven) { ads->SetConsentTargettedAds(consentGiven); });
}

void ServicesHost::InitGameServices()
{
    HostEnvironment* environment = GetEngine().FindSystem<HostEnvironment>();
    // Made here and not in CreateServices, so OwnedGameServices returns null until this runs. A
    // missing HostEnvironment is read as unreachable.
    m_gameServices = std::make_unique<GameServicesAndroid>(
        m_standIns->GameServices(), *TimeManager(), GetEngine().GetScheduler(), GetSceneObject().Id(),
        [environment] { return environment && environment->IsReachable(); });
    platform::Engine& engine = GetEngine();
    m_gameServices->SetRealtimeClock([&engine] { return engine.GetTime().UnscaledSinceStart(); });
    const auto settings = GetEngine().Assets().LoadSettings<GameServicesSettings>(GameServicesSettings::RESOURCE_PATH);
    // Absent settings go in as null. Otherwise the pointer refers to a local and is good only
    // until this method returns.
    m_gameServices->Init([] { return GameLGF::IsOnline(); }, settings ? &*settings : nullptr, *PlayerOptions(),
                         *m_consentMan);
}

void ServicesHost::InitAnalyticsListeners() { m_analytics->InitLgfListeners(); }

void ServicesHost::UpdateRemoteConfig() { m_remoteConfig->UpdateRemoteConfig(); }

void ServicesHost::UpdateAds() { m_adManager->UpdateAds(GetEngine().GetTime().DeltaTime()); }

void ServicesHost::LeaveAppAds()
{
    // The app can be left before InitAds has run, and then there is nothing to tell the manager.
    if (m_adManager->IsInit()) m_adManager->LeaveApp();
}

void ServicesHost::SetUpLocalNotifications() { m_notifications->SetUpLocalNotifications(); }

void ServicesHost::ReportScreenOpened(std::string_view screen)
{
    m_analytics->LogScreenOpened(screen);
    // The crash reporter gets the same screen name, copied into a string of its own because the
    // view does not own its text.
    m_crashReporting->ReportLog(std::string(screen));
}

} // namespace LGF
