/*
 * Forwards events and player properties to the cloud analytics service behind one gate,
 * CanSendEvents, which needs both consent and a finished cloud start. Init joins the start shared
 * through CloudCommon and describes the player once that succeeds. InitListenersCustom, run later,
 * keeps the service's collection switch in step with the consent manager.
 */
#include "services/analytics/AnalyticsProviderCloud.h"

#include "core/host/GameLGF.h"
#include "platform/services/cloud/CloudAnalytics.h"
#include "services/consent/ConsentManager.h"
#include "services/analytics/CloudCommon.h"

namespace LGF {

AnalyticsProviderCloud::AnalyticsProviderCloud(CloudCommon& cloud, platform::CloudAnalytics& service)
    : m_cloud(cloud), m_service(service)
{
}

void AnalyticsProviderCloud::Init(CanTrackDelegate canTrackDelegate, std::optional<UserData> userData)
{
    // The delegate must be stored first: InitCommon answers at once when the start is already
    // over, and PlatformInit then asks IsTrackingAllowed. The user data is copied here because the
    // lambda below still needs it.
    AnalyticsProviderBase::Init(std::move(canTrackDelegate), userData);
    // The callback keeps `this`, so the provider has to live until the start has answered.
    m_cloud.InitCommon([this, userData = std::move(userData)](bool ready) {
        if (ready) PlatformInit(userData);
    });
}

void AnalyticsProviderCloud::PlatformInit(const std::optional<UserData>& userData)
{
    // Done before the early return, so the switch matches consent even without user data.
    m_service.SetCollectionEnabled(IsTrackingAllowed());
    // Without user data there is nothing to describe the player with.
    if (!userData) return;
    // CloudCommon is READY before it calls back, so only refused consent can hold these properties
    // back.
    SetUserProperty(CUSTOM_KEY_LARK_VERSION, std::to_string(userData->currentGameVersion));
    SetUserProperty(CUSTOM_KEY_LARK_VERSION_FIRST, std::to_string(userData->firstGameVersion));
    SetUserProperty(CUSTOM_KEY_IS_TESTER, "0");
}

bool AnalyticsProviderCloud::CanSendEvents() const { return IsTrackingAllowed() && m_cloud.IsReadyToGo(); }

void AnalyticsProviderCloud::LogEvent(const std::string& name)
{
    if (CanSendEvents()) m_service.LogEvent(name);
}

void AnalyticsProviderCloud::LogEvent(const std::string& name, std::vector<platform::AnalyticsParameter> parameters)
{
    if (CanSendEvents()) m_service.LogEvent(name, std::move(parameters));
}

void AnalyticsProviderCloud::SetUserProperty(const std::string& name, const std::string& value)
{
    if (CanSendEvents()) m_service.SetUserProperty(name, value);
}

namespace {

std::string PrecisionName(std::int32_t precision)
{
    // There is no default label, so an unlisted number leaves the switch and reaches the return
    // below it.
    switch (static_cast<AdManager::AdValuePrecisionType>(precision)) {
    case AdManager::AdValuePrecisionType::Unknown: return "Unknown";
    case AdManager::AdValuePrecisionType::Estimated: return "Estimated";
    case AdManager::AdValuePrecisionType::PublisherProvided: return "PublisherProvided";
    case AdManager::AdValuePrecisionType::Precise: return "Precise";
    }
    // Not one of the four: still said, as its number.
    return std::to_string(precision);
}

} // namespace

void AnalyticsProviderCloud::HandleAdEarningsEvent(const AdManager::IAdValueArgs& args, const std::string& network)
{
    // Tested here because the service is called directly below, not through the gated LogEvent.
    if (!CanSendEvents()) return;
    m_service.LogEvent("paid_ad_impression", {{"valuemicros", args.Value()},
                                              {"currency", args.Currency()},
                                              {"precision", PrecisionName(args.Precision())},
                                              {"network", network}});
}

void AnalyticsProviderCloud::ReportModifyCurrency(const std::string& code, std::int64_t delta)
{
    if (delta == 0) return;
    // The code becomes the parameter's name and the change keeps its sign: "gems" with -50 sends
    // spend_virtual_currency with gems = -50.
    LogEvent(delta > 0 ? StandardEvents::EARN_VIRTUAL_CURRENCY : StandardEvents::SPEND_VIRTUAL_CURRENCY,
             {{code, delta}});
}

// Goes round CanSendEvents on purpose: once consent is withdrawn, that gate would refuse the very
// call that turns collection off.
void AnalyticsProviderCloud::OnTrackingAllowedChanged(bool allowed) { m_service.SetCollectionEnabled(allowed); }

void AnalyticsProviderCloud::InitListenersCustom()
{
    // The consent manager is made before this provider and outlives it, and raises nothing
    // once the host is going away, so the subscription is never ended.
    if (LGF::ConsentManager* consent = GameLGF::ConsentManager())
        consent->OnTrackingAllowedChanged.Subscribe([this](bool allowed) { OnTrackingAllowedChanged(allowed); });
}

} // namespace LGF
