/*
 * Keeps a game clock whose trusted reading is the device's local time plus a saved offset in
 * seconds. Init loads the state and seeds the counters, so it comes before the first UpdateTime.
 * Each UpdateTime refreshes the counters, raises OnSecond when the second has changed and then
 * collects a finished network query, whose result SyncServerTime turns into a new saved offset.
 * RetryFetchNetworkTime starts a query only while there is no sync, and OnReturnToApp decides
 * whether an earlier sync still counts.
 */
#include "core/time/TimeManager.h"

#include "platform/log/Logger.h"

#include <fmt/format.h>

#include <cstdlib>
#include <utility>

namespace LGF {

using platform::DateTimeKind;
using platform::TimeSpan;

const TimeManager::DateTime TimeManager::EPOCH{2014, 6, 1, 0, 0, 0, 0, DateTimeKind::Unspecified};

namespace {

std::string DateText(const platform::DateTime& time)
{
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", time.Year(), time.Month(), time.Day(), time.Hour(),
                       time.Minute(), time.Second());
}

} // namespace

TimeManager::TimeManager(std::string saveKey, IGameSave& gameSave, const platform::Clock& clock,
                         platform::SntpSettings networkTime)
    : StateSaveContainer<TimeState>(std::move(saveKey), gameSave), m_clock(clock), m_networkTime(std::move(networkTime))
{
    OnSecond.Subscribe([] {});
}

TimeManager::DateTime TimeManager::NowSystem() const
{
    return NtpClientFetch::FromTimePoint(m_clock.LocalNow(), DateTimeKind::Local);
}

TimeManager::DateTime TimeManager::DeviceUtcNow() const
{
    return NtpClientFetch::FromTimePoint(m_clock.UtcNow(), DateTimeKind::Utc);
}

TimeManager::DateTime TimeManager::NowAntiTamper() const
{
    return NowSystem() + TimeSpan(0, 0, 0, GetTimeOffset());
}

int TimeManager::GetTimeOffset() const
{
    // Before any state is loaded the offset is zero, so the trusted time equals the device's local
    // time.
    return m_state ? m_state->netTimeOffset : 0;
}

// Cuts the fraction of a second off. From the 2014 epoch, 32 bits of seconds last into 2082.
std::int32_t TimeManager::WholeSecondsSinceEpoch(DateTime now)
{
    return static_cast<std::int32_t>((now - EPOCH).ticks / TimeSpan::TicksPerSecond);
}

std::int64_t TimeManager::MillisSince(DateTime now)
{
    return (now - EPOCH).ticks / TimeSpan::TicksPerMillisecond;
}

void TimeManager::Init()
{
    m_hasNetworkSync = false;
    m_disableNetworkTime = false;
    LoadState();
    const DateTime now = NowAntiTamper();
    m_gameStartTimeSecs = WholeSecondsSinceEpoch(now);
    m_secondsSinceEpoch = m_gameStartTimeSecs;
    m_millisSinceEpoch = MillisSince(now);
    // Seeding with the same reading keeps the UpdateTime below from raising a beat, unless the
    // second turns in between.
    m_lastTime = now;
    UpdateTime();
}

void TimeManager::UpdateTime()
{
    const DateTime now = NowAntiTamper();
    // A gap of several seconds raises one beat, not one for each second passed.
    if (now.Second() != m_lastTime.Second()) {
        // Set before the event is raised, so listeners read the new second count.
        m_secondsSinceEpoch = WholeSecondsSinceEpoch(NowAntiTamper());
        OnSecond.Raise();
    }
    m_millisSinceEpoch = MillisSince(NowAntiTamper());
    m_lastTime = now;
    TakeFinishedQuery();
}

void TimeManager::TakeFinishedQuery()
{
    if (!m_ntpFetch || !m_ntpFetch->IsDone()) return;
    const std::optional<DateTime> result = m_ntpFetch->GetResult();
    platform::Logger::Info("NTP Got Date " + (result ? DateText(*result) : std::string("Errored")));
    m_ntpFetch->Dispose();
    // Released on failure too, since RetryFetchNetworkTime starts nothing while a query is held.
    m_ntpFetch.reset();
    if (result) SyncServerTime(*result);
}

platform::EventToken TimeManager::RegisterOnSecond(std::function<void()> action)
{
    return OnSecond.Subscribe(std::move(action));
}

void TimeManager::UnregisterOnSecond(platform::EventToken action)
{
    OnSecond.Unsubscribe(action);
}

void TimeManager::SyncServerTime(DateTime serverTime)
{
    const std::int64_t window = TimeSpan(MAX_SYNC_DAYS_AWAY, 0, 0, 0).ticks;
    // A server time over 200 days from the device's is dropped, leaving the offset and the sync
    // flag as they were.
    if (std::llabs((serverTime - NowSystem()).ticks) > window) return;
    if (!m_state) LoadState();
    // Universal time is compared with universal time to keep the time zone out of the offset:
    // server 12:00:10 against device 12:00:00 stores 10, which is later added to local time.
    m_state->netTimeOffset =
        static_cast<std::int32_t>((serverTime - DeviceUtcNow()).ticks / TimeSpan::TicksPerSecond);
    SaveState();
    m_hasNetworkSync = true;
    // Read after the new offset is in place, so later age checks compare readings on the same
    // corrected clock.
    m_lastSyncedTime = NowAntiTamper();
}

void TimeManager::RetryFetchNetworkTime()
{
    if (m_disableNetworkTime || m_hasNetworkSync || m_ntpFetch) return;
    m_ntpFetch = std::make_unique<NtpClientFetch>(m_networkTime, m_clock);
    m_ntpFetch->DoFetch();
}

void TimeManager::OnReturnToApp()
{
    if (m_hasNetworkSync && m_lastSyncedTime) {
        // The absolute difference also makes a sync stale when the device clock was set back by
        // two hours or more.
        const double hoursSinceSync = std::abs((NowAntiTamper() - *m_lastSyncedTime).TotalSeconds()) / 3600.0;
        if (hoursSinceSync < MAX_HOURS_TO_HOLD_NETWORK_SYNC) return;
        m_hasNetworkSync = false;
        RetryFetchNetworkTime();
        return;
    }
    m_hasNetworkSync = false;
}

const platform::Seconds& TimeManager::GetWait(float seconds)
{
    // A map keeps its elements in place, so a returned reference stays valid while other waits are
    // added.
    return m_waitCache.try_emplace(seconds, platform::Seconds{seconds}).first->second;
}

const platform::SecondsRealtime& TimeManager::GetWaitRealtime(float seconds)
{
    return m_waitRealtimeCache.try_emplace(seconds, platform::SecondsRealtime{seconds}).first->second;
}

} // namespace LGF
