/*
 * Judges reachability from the machine's own interface list, without contacting any host. An
 * override settles the answer first; otherwise one suitable interface is enough, and a failed
 * listing counts as unreachable.
 */
#include "platform/net/Reachability.h"

#include "platform/log/Logger.h"

#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform {

Reachability::Reachability(Override override) : m_override(override) {}

bool Reachability::IsReachable() const
{
    if (m_override == Override::ForceReachable) return true;
    if (m_override == Override::ForceUnreachable) return false;

    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        Logger::Warning(std::string("Reachability: cannot list network interfaces: ") + std::strerror(errno));
        return false;
    }
    bool usable = HasUsableInterface(interfaces);
    // The list belongs to the caller of getifaddrs, so it is released once the answer is stored.
    freeifaddrs(interfaces);
    return usable;
}

bool Reachability::HasUsableInterface(const ifaddrs* interfaces)
{
    constexpr unsigned wanted = IFF_UP | IFF_RUNNING;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // Some entries carry no address, and reading the family would dereference null.
        if (!entry->ifa_addr) continue;
        int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        if ((entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
        // Both flags must be set; an interface that is up but not running does not count.
        if ((entry->ifa_flags & wanted) == wanted) return true;
    }
    return false;
}

} // namespace platform
