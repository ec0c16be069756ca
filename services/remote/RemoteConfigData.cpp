/*
 * Lets a tuning record written in code be overwritten by remote text and fall back to its code
 * values. InitRemoteConfig stores the defaults as JSON and registers OnUpdated, which parks
 * arriving text in m_freshData until ApplyNewData reads and validates it. The two hashes tell
 * whether the record still stands on its defaults.
 */
#include "services/remote/RemoteConfigData.h"

#include "core/debug/Logging.h"
#include "core/host/GameLGF.h"

#include <stdexcept>

namespace LGF {

std::int32_t RemoteConfigData::HashText(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

void RemoteConfigData::InitRemoteConfig()
{
    RemoteConfigBase* registry = GameLGF::RemoteConfig();
    if (!registry) throw std::logic_error("Remote Config: no registry for " + RemoteConfigKey());
    InitRemoteConfig(*registry);
}

void RemoteConfigData::InitRemoteConfig(RemoteConfigBase& registry)
{
    // The defaults must be captured before registering, since RestoreDefaults has only this text
    // to go back to.
    m_defaultData = WriteFieldsJson();
    m_defaultHash = HashText(m_defaultData);
    m_currentHash = m_defaultHash;
    m_registration = registry.RegisterConfigConsumer(
        RemoteConfigKey(), [this](const std::string& updateData) { OnUpdated(updateData); }, m_defaultData);
}

void RemoteConfigData::OnUpdated(const std::string& updateData)
{
    m_freshData = updateData;
    if (AutoApply()) ApplyNewData();
}

bool RemoteConfigData::ApplyNewData()
{
    if (!m_freshData || m_freshData->empty()) {
        m_freshData.reset();
        return false;
    }
    const std::string fresh = std::move(*m_freshData);
    // Moving the string out leaves the optional engaged, so it is cleared by hand; a text that
    // fails is then not tried again.
    m_freshData.reset();
    try {
        if (!OverwriteFieldsJson(fresh)) {
            RestoreDefaults();
            return false;
        }
        if (!Validate()) {
            RestoreDefaults();
            Logging::LogError("RemoteConfig data " + RemoteConfigKey() + " failed Validate");
            return false;
        }
    } catch (...) {
        RestoreDefaults();
        return false;
    }
    // The hash covers the text as received, so the same values with other spacing count as
    // different from the default.
    m_currentHash = HashText(fresh);
    OnNewDataApplied();
    return true;
}

void RemoteConfigData::RestoreDefaults()
{
    // The default text holds every field, so this brings back each code default.
    if (!m_defaultData.empty()) OverwriteFieldsJson(m_defaultData);
    m_currentHash = m_defaultHash;
}

} // namespace LGF
