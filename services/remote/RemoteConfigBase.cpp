/*
 * Keeps the list of consumers and hands remote texts to them. A registration holds only a weak
 * pointer to the list and an id; ending it blanks the record, and a later registration made
 * outside a walk removes the blanks. A fetch raises a shared flag, the per-frame step sees it and
 * calls the backend, and the backend walks the consumers through UpdateConsumers. The list, its
 * ids and the walk counter have no lock, so they belong to one thread.
 */
#include "services/remote/RemoteConfigBase.h"

#include "core/debug/Logging.h"

#include <algorithm>
#include <exception>

namespace LGF {

RemoteConfigBase::Registration::Registration(Registration&& other) noexcept
    : m_consumers(std::move(other.m_consumers)), m_id(other.m_id)
{
    // The moved-from object must give up the id, or it would still claim a registration that is
    // now held elsewhere.
    other.m_id = 0;
}

RemoteConfigBase::Registration& RemoteConfigBase::Registration::operator=(Registration&& other) noexcept
{
    if (this != &other) {
        // Ends the registration held so far; without this its consumer would stay in the list with
        // nothing left to remove it.
        Reset();
        m_consumers = std::move(other.m_consumers);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

void RemoteConfigBase::Registration::Reset()
{
    if (auto consumers = m_consumers.lock()) {
        // Marked, not erased: a walk over the list may be running.
        for (auto& record : *consumers)
            if (record.id == m_id) {
                record.id = 0;
                // Dropping the callback also releases whatever it captured, without waiting for
                // the record to be erased.
                record.OnUpdated = nullptr;
            }
    }
    m_consumers.reset();
    m_id = 0;
}

RemoteConfigBase::RemoteConfigBase()
    : m_registeredConfigs(std::make_shared<std::vector<ConfigRecord>>()), m_fetchState(std::make_shared<FetchState>())
{
}

RemoteConfigBase::~RemoteConfigBase() = default;

RemoteConfigBase::Registration RemoteConfigBase::RegisterConfigConsumer(const std::string& configKey,
                                                                       UpdateCallback onUpdated,
                                                                       const std::string& defaultData)
{
    // Erasing shifts later records down, which would make a running walk skip some, so blanks stay
    // until no walk is active. Ids start at 1, which leaves 0 free to mark them.
    if (m_walking == 0) std::erase_if(*m_registeredConfigs, [](const ConfigRecord& record) { return record.id == 0; });
    const std::uint64_t id = ++m_nextId;
    m_registeredConfigs->push_back({configKey, std::move(onUpdated), id});
    if (m_ready)
        Logging::LogError("Remote Config: Config " + configKey + " was registered after fetch. May not get proper defaults.");
    m_defaults[configKey] = defaultData;
    return Registration(m_registeredConfigs, id);
}

std::size_t RemoteConfigBase::ConsumerCount() const
{
    return static_cast<std::size_t>(std::count_if(m_registeredConfigs->begin(), m_registeredConfigs->end(),
                                                  [](const ConfigRecord& record) { return record.id != 0; }));
}

void RemoteConfigBase::UpdateRemoteConfig()
{
    // The acquire pairs with the release store made when a fetch ends, so what the worker wrote
    // before raising the flag is visible here.
    if (m_fetchState->pendingFetchResult.load(std::memory_order_acquire)) PlatformApplyPendingFetch();
}

void RemoteConfigBase::UpdateConsumers(const std::function<bool(const std::string& key, std::string& text)>& remoteValue)
{
    // A counter and not a bool, so that a walk started from inside a callback does not end the
    // outer one's protection.
    ++m_walking;
    // Fixed before the first call: with three records at the start, a fourth added by a callback
    // waits for the next walk.
    const std::size_t count = m_registeredConfigs->size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied: a consumer may register another, which can move the list.
        const ConfigRecord record = (*m_registeredConfigs)[i];
        // The record is read when its turn comes, so one ended by an earlier callback in this same
        // walk is passed over.
        if (record.id == 0 || !record.OnUpdated) continue;
        std::string text;
        if (!remoteValue(record.key, text)) continue;
        try {
            record.OnUpdated(text);
        } catch (const std::exception& error) {
            Logging::LogError("Remote Config: update of " + record.key + " failed: " + error.what());
        } catch (...) {
            Logging::LogError("Remote Config: update of " + record.key + " failed: unknown error");
        }
    }
    --m_walking;
}

} // namespace LGF
