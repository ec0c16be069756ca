/*
 * Asks an SNTP server for the time and turns the answer into a UTC date-time. DoFetch starts a
 * background exchange that is then polled with IsDone and GetResult, while GetNetworkTime does the
 * same in one blocking call. Both use the same settings and return an empty optional when no reply
 * is accepted.
 */
#include "core/time/NtpClientFetch.h"

#include "platform/net/SntpClient.h"

#include <utility>

namespace LGF {

platform::SntpSettings NtpClientFetch::DefaultSettings()
{
    platform::SntpSettings settings;
    settings.host = SERVER_URL;
    // 123 is the standard NTP port.
    settings.port = 123;
    settings.limit = std::chrono::milliseconds{10'000};
    return settings;
}

NtpClientFetch::NtpClientFetch(platform::SntpSettings settings, const platform::Clock& clock)
    : m_settings(std::move(settings)), m_clock(clock)
{
}

NtpClientFetch::DateTime NtpClientFetch::FromUnixMillis(std::int64_t unixMillis)
{
    return DateTime(DateTime::TicksUntil1970 + unixMillis * platform::TimeSpan::TicksPerMillisecond,
                    platform::DateTimeKind::Utc);
}

NtpClientFetch::DateTime NtpClientFetch::FromTimePoint(platform::Clock::TimePoint time, platform::DateTimeKind kind)
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // Ticks are 100 nanoseconds. Flooring keeps times before 1970 rounding downwards: 50
    // nanoseconds before it is tick -1, not 0.
    const auto sinceUnixEpoch = std::chrono::floor<Ticks>(time.time_since_epoch());
    return DateTime(DateTime::TicksUntil1970 + sinceUnixEpoch.count(), kind);
}

void NtpClientFetch::DoFetch()
{
    m_startTime = FromTimePoint(m_clock.LocalNow(), platform::DateTimeKind::Local);
    m_getTimeTask = platform::SntpClient(m_settings).Start();
}

bool NtpClientFetch::IsDone() const
{
    // Also false before DoFetch, when there is no task to ask.
    return m_getTimeTask && m_getTimeTask->IsDone();
}

std::optional<NtpClientFetch::DateTime> NtpClientFetch::GetResult() const
{
    if (!IsDone()) return std::nullopt;
    std::optional<platform::SntpReply> reply = m_getTimeTask->Result();
    if (!reply) return std::nullopt;
    return FromUnixMillis(reply->serverTimeMs);
}

std::optional<NtpClientFetch::DateTime> NtpClientFetch::GetNetworkTime() const
{
    // The steady clock keeps a change of the device time from stretching or cutting the wait.
    const auto deadline = std::chrono::steady_clock::now() + m_settings.limit;
    std::optional<platform::SntpReply> reply =
        platform::SntpClient::Exchange(m_settings, &platform::SntpClient::SystemUnixMillis, deadline);
    if (!reply) return std::nullopt;
    return FromUnixMillis(reply->serverTimeMs);
}

} // namespace LGF
