/*
 * Checks how a list of network interfaces is judged usable or not. Fake entries are linked into
 * the shape getifaddrs gives and passed to the scan, so the table does not depend on the machine's
 * own network. Two further tests cover the override and the time that real scans take.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include <net/if.h>
#include <netinet/in.h>

#include <chrono>
#include <vector>

using namespace platform;

namespace {

struct FakeInterface {
    unsigned flags;
    sa_family_t family; // AF_UNSPEC for an entry without an address
};

// Builds a getifaddrs-shaped list over storage the caller keeps alive.
class FakeInterfaceList {
public:
    // Both vectors get their full size here and must not grow later: entries point at each other
    // and into m_addresses, and a reallocation would leave those pointers dangling.
    explicit FakeInterfaceList(const std::vector<FakeInterface>& interfaces)
        : m_entries(interfaces.size()), m_addresses(interfaces.size())
    {
        for (std::size_t i = 0; i < interfaces.size(); ++i) {
            m_addresses[i].ss_family = interfaces[i].family;
            m_entries[i].ifa_flags = interfaces[i].flags;
            m_entries[i].ifa_addr = interfaces[i].family == AF_UNSPEC
                ? nullptr
                : reinterpret_cast<sockaddr*>(&m_addresses[i]);
            // The last entry points to null, which ends the walk.
            m_entries[i].ifa_next = i + 1 < interfaces.size() ? &m_entries[i + 1] : nullptr;
        }
    }
    const ifaddrs* Head() const { return m_entries.empty() ? nullptr : &m_entries[0]; }

private:
    std::vector<ifaddrs> m_entries;
    std::vector<sockaddr_storage> m_addresses;
};

// An interface needs both flags; the table also tries each one alone and expects no.
constexpr unsigned kUpRunning = IFF_UP | IFF_RUNNING;

TEST(Reachability, InterfaceTable)
{
    struct Case {
        const char* name;
        std::vector<FakeInterface> interfaces;
        bool reachable;
    };
    // The wired case puts loopback first, so it also shows that the scan goes on past an entry it
    // cannot use.
    const Case cases[] = {
        {"no interfaces", {}, false},
        {"loopback only", {{kUpRunning | IFF_LOOPBACK, AF_INET}, {kUpRunning | IFF_LOOPBACK, AF_INET6}}, false},
        {"wired IPv4", {{kUpRunning | IFF_LOOPBACK, AF_INET}, {kUpRunning, AF_INET}}, true},
        {"IPv6 only", {{kUpRunning, AF_INET6}}, true},
        {"up but no carrier", {{IFF_UP, AF_INET}}, false},
        {"running but down", {{IFF_RUNNING, AF_INET}}, false},
        {"link layer entry only", {{kUpRunning, AF_PACKET}}, false},
        {"entry without an address", {{kUpRunning, AF_UNSPEC}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeInterfaceList list(c.interfaces);
        EXPECT_EQ(Reachability::HasUsableInterface(list.Head()), c.reachable);
    }
}

TEST(Reachability, OverrideWinsOverTheScan)
{
    Reachability reachability(Reachability::Override::ForceUnreachable);
    EXPECT_FALSE(reachability.IsReachable());
    reachability.SetOverride(Reachability::Override::ForceReachable);
    EXPECT_TRUE(reachability.IsReachable());
}

TEST(Reachability, ScanOfThisMachineReturnsPromptly)
{
    Reachability reachability;
    auto started = std::chrono::steady_clock::now();
    // The answers are ignored because they depend on the machine; only the time counts, at most 25
    // ms a call on average.
    for (int i = 0; i < 20; ++i) reachability.IsReachable();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
}

} // namespace
