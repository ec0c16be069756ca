/*
 * One advert as its user sees it: Load and Show are passed to the owning simulator, state is read
 * and changed through WithState, and events come back through Deliver to a single listener. After
 * Detach the owner is null, so Load and Show only log a warning.
 */
#include "platform/services/ads/AdObject.h"

#include "platform/log/Logger.h"
#include "platform/services/ads/AdSdkSimulator.h"

namespace platform {

AdObject::AdObject(AdSdkSimulator* owner, AdType type, std::string unitId)
    : m_owner(owner), m_type(type), m_unitId(std::move(unitId))
{
}

void AdObject::SetListener(Listener listener)
{
    std::lock_guard lock(m_listenerMutex);
    m_listener = std::move(listener);
}

void AdObject::Load(const AdRequest& request)
{
    if (!m_owner) {
        Logger::Warning("Adverts simulator: load on an advert whose SDK is gone");
        return;
    }
    m_owner->StartLoad(*this, request);
}

bool AdObject::IsLoaded() const
{
    return WithState([](const State& s) { return s.loaded && !s.destroyed; });
}

void AdObject::Show()
{
    if (!m_owner) {
        Logger::Warning("Adverts simulator: show on an advert whose SDK is gone");
        return;
    }
    m_owner->StartShow(*this);
}

void AdObject::Destroy()
{
    WithState([](State& s) {
        s.destroyed = true;
        s.loaded = false;
        // The generation rises with each Destroy, even a repeated one, so the state before and
        // after can be told apart.
        ++s.generation;
    });
    if (m_owner) m_owner->ForgetShown(*this);
}

bool AdObject::IsDestroyed() const
{
    return WithState([](const State& s) { return s.destroyed; });
}

std::string AdObject::MediationAdapterClassName() const
{
    // Without a response the name is an empty string.
    return WithState([](const State& s) { return s.response ? s.response->mediationAdapterClassName : std::string(); });
}

std::optional<AdResponseInfo> AdObject::ResponseInfo() const
{
    return WithState([](const State& s) { return s.response; });
}

std::optional<AdRequest> AdObject::Request() const
{
    return WithState([](const State& s) { return s.request; });
}

void AdObject::Deliver(const AdEvent& event)
{
    if (IsDestroyed()) return; // a destroyed advert raises nothing more
    Listener listener;
    {
        std::lock_guard lock(m_listenerMutex);
        // The listener is copied and called after the lock is released, so it can call SetListener
        // without deadlock. Replacing it meanwhile does not affect the call under way.
        listener = m_listener;
    }
    if (listener) listener(event);
}

void AdObject::Detach()
{
    m_owner = nullptr;
}

} // namespace platform
