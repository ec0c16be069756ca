#pragma once

#include <ifaddrs.h>

namespace platform {

// Whether the device looks connected, judged from its network interfaces only: no probe
// goes out. A setting may force the answer either way.
class Reachability {
public:
    enum class Override { None, ForceReachable, ForceUnreachable };

    explicit Reachability(Override override = Override::None);

    void SetOverride(Override override) { m_override = override; }
    // Scans the interfaces (getifaddrs: a local query that never blocks on the network).
    bool IsReachable() const;

    // True when an interface other than loopback is up and running and has an IPv4 or
    // IPv6 address.
    static bool HasUsableInterface(const ifaddrs* interfaces);

private:
    Override m_override;
};

} // namespace platform
