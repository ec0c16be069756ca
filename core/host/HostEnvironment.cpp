/*
 * Keeps the store and check it is given, filling in an empty check so that IsReachable can call it
 * untested.
 */
#include "core/host/HostEnvironment.h"

#include "platform/net/Reachability.h"

namespace LGF {

HostEnvironment::HostEnvironment(std::unique_ptr<platform::SettingsStore> store, ReachabilityCheck isReachable)
    : m_store(std::move(store)), m_isReachable(std::move(isReachable))
{
    if (!m_isReachable) m_isReachable = [] { return platform::Reachability().IsReachable(); };
}

} // namespace LGF
