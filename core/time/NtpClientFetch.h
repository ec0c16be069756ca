#pragma once

#include "platform/engine/Clock.h"
#include "platform/net/SntpQuery.h"
#include "platform/net/SntpSettings.h"
#include "platform/time/DateTime.h"

#include <optional>

namespace LGF {

// One network-time query: a single SNTP exchange on a background worker, polled from the
// main thread. The platform client checks the reply before it is believed.
class NtpClientFetch {
public:
    using DateTime = platform::DateTime;

    // The public pool asked when the app's settings name no other server.
    static constexpr const char* SERVER_URL = "pool.ntp.org";
    static platform::SntpSettings DefaultSettings();

    NtpClientFetch(platform::SntpSettings settings, const platform::Clock& clock);

    // Starts the exchange; a query without an answer ends without a result after the limit.
    void DoFetch();
    bool IsDone() const;
    // The server's time in UTC, none unless the exchange finished with a believed reply.
    std::optional<DateTime> GetResult() const;
    // The exchange itself, blocking until a reply or the limit.
    std::optional<DateTime> GetNetworkTime() const;
    void Dispose() {}

    DateTime StartTime() const { return m_startTime; }

    // A UTC reading of milliseconds since 1970.
    static DateTime FromUnixMillis(std::int64_t unixMillis);
    // A platform clock reading as a date-time of the given kind.
    static DateTime FromTimePoint(platform::Clock::TimePoint time, platform::DateTimeKind kind);

private:
    platform::SntpSettings m_settings;
    const platform::Clock& m_clock;
    DateTime m_startTime{};
    std::optional<platform::SntpQuery> m_getTimeTask;
};

} // namespace LGF
