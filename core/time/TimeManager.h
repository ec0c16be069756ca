#pragma once

#include "core/save/StateSaveContainer.h"
#include "core/time/ITimeManager.h"
#include "core/time/NtpClientFetch.h"
#include "core/time/TimeState.h"
#include "platform/engine/Clock.h"
#include "platform/events/Event.h"
#include "platform/net/SntpSettings.h"
#include "platform/routine/RoutineWaits.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace LGF {

// The game clock. Its trusted now is the device's local time plus a saved offset that only a
// network-time sync changes, so moving the device clock moves both readings alike. It counts
// time since its own epoch, raises OnSecond when the second of the trusted time changes, and
// can run one network-time query. Main thread only.
class TimeManager : public StateSaveContainer<TimeState>, public ITimeManager {
public:
    using TimeState = LGF::TimeState;
    using OnSecondEvent = platform::Event<>;

    static constexpr float POP_TIME = 0.6f;
    static constexpr float HIDE_TIME = 0.2f;
    static constexpr float MILLIS_TO_SECONDS = 0.001f;
    static constexpr double MAX_HOURS_TO_HOLD_NETWORK_SYNC = 2.0;
    static constexpr int MAX_SYNC_DAYS_AWAY = 200;
    static const DateTime EPOCH;

    TimeManager(std::string saveKey, IGameSave& gameSave, const platform::Clock& clock,
                platform::SntpSettings networkTime = NtpClientFetch::DefaultSettings());

    void Init();
    void UpdateTime();

    DateTime NowAntiTamper() const override;
    DateTime NowSystem() const override;
    int GetTimeOffset() const;
    bool HasTrustedTime() const { return m_disableNetworkTime || m_hasNetworkSync; }
    std::int64_t GameStartTime() const { return m_gameStartTimeSecs; }
    std::int32_t SecondsSinceEpoch() const { return m_secondsSinceEpoch; }
    std::int64_t MillisSinceEpoch() const { return m_millisSinceEpoch; }
    const std::optional<DateTime>& LastSyncedTime() const { return m_lastSyncedTime; }
    bool IsFetchingNetworkTime() const { return m_ntpFetch != nullptr; }

    platform::EventToken RegisterOnSecond(std::function<void()> action);
    void UnregisterOnSecond(platform::EventToken action);
    void UnregisterAll(platform::EventToken action) { UnregisterOnSecond(action); }

    // `serverTime` is universal time.
    void SyncServerTime(DateTime serverTime);
    void RetryFetchNetworkTime();
    void SetNetworkTimeDisabled() { m_disableNetworkTime = true; }
    void OnReturnToApp();

    const platform::Seconds& GetWait(float seconds);
    const platform::Seconds& GetWaitPop() { return GetWait(POP_TIME); }
    const platform::SecondsRealtime& GetWaitRealtime(float seconds);

private:
    DateTime DeviceUtcNow() const;
    static std::int32_t WholeSecondsSinceEpoch(DateTime now);
    static std::int64_t MillisSince(DateTime now);
    void TakeFinishedQuery();

    OnSecondEvent OnSecond;
    const platform::Clock& m_clock;
    platform::SntpSettings m_networkTime;
    DateTime m_lastTime{};
    std::optional<DateTime> m_lastSyncedTime;
    std::map<float, platform::Seconds> m_waitCache;
    std::map<float, platform::SecondsRealtime> m_waitRealtimeCache;
    std::unique_ptr<NtpClientFetch> m_ntpFetch;
    bool m_disableNetworkTime = false;
    std::map<float, platform::SecondsRealtime> m_waitCacheRealtime;
    std::int32_t m_gameStartTimeSecs = 0;
    std::int32_t m_secondsSinceEpoch = 0;
    std::int64_t m_millisSinceEpoch = 0;
    bool m_hasNetworkSync = false;
};

} // namespace LGF
