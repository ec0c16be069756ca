/*
 * Checks a clock manager that corrects the device clock by an offset learned from a server, raises
 * a callback as the seconds change and queries network time over UDP. The device clock is a manual
 * one that moves by Advance; UpdateTime then raises the second events and polls a running query.
 * An accepted sync saves the offset and marks the time as trusted. The offset is loaded again
 * after a restart, but the mark is not.
 */
#include "core/time/TimeManager.h"

#include "core/save/GameSave.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/MemorySettingsStore.h"
#include "support/UdpResponder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using LGF::TimeManager;
using platform::DateTime;
using platform::TimeSpan;

std::chrono::system_clock::time_point Utc(int y, unsigned m, unsigned d, int h, int min, int s, int ms = 0)
{
    using namespace std::chrono;
    return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min) + seconds(s) + milliseconds(ms);
}

class TimeManagerTest : public ::testing::Test {
protected:
    // Acts as an app launch over whatever the store holds. Another call replaces the clock and the
    // manager, so references from an earlier call must not be used after it.
    TimeManager& Start(platform::SntpSettings networkTime = LGF::NtpClientFetch::DefaultSettings())
    {
        // Universal time 12:00:00.5 with a zone of 2 h, so the local clock reads 14:00:00.5.
        // Starting at half a second matters below: 0.3 s later is still the same second, 0.6 s
        // later is the next.
        clock = std::make_unique<platform::ManualClock>(Utc(2024, 1, 1, 12, 0, 0, 500), 2h);
        time = std::make_unique<TimeManager>("timeManager", save, *clock, networkTime);
        time->Init();
        seconds = 0;
        time->RegisterOnSecond([this] { ++seconds; });
        return *time;
    }

    platform::MemorySettingsStore store;
    LGF::GameSave save{store};
    std::unique_ptr<platform::ManualClock> clock;
    std::unique_ptr<TimeManager> time;
    int seconds = 0;
};

TEST_F(TimeManagerTest, OnSecondFollowsTheSecondsFieldOfTheTrustedTime)
{
    struct Case {
        const char* what;
        std::vector<std::chrono::milliseconds> gaps;
        int raised;
    };
    // An event is raised when the seconds field differs from the one at the last update, at most
    // once per update. From 0.5, a gap of 1.5 s reaches 2.0 and gives one event, not two; after 60
    // s the field reads the same and gives none. Four gaps of 0.3 s read 0.8, 1.1, 1.4 and 1.7, a
    // single change.
    const Case cases[] = {
        {"0.3 s within a second", {300ms}, 0},
        {"crossing a second", {300ms, 300ms}, 1},
        {"1.5 s", {1500ms}, 1},
        {"exactly 60 s", {60s}, 0},
        {"61 s", {61s}, 1},
        {"four frames of 0.3 s", {300ms, 300ms, 300ms, 300ms}, 1},
    };
    for (const Case& c : cases) {
        Start();
        for (auto gap : c.gaps) {
            clock->Advance(gap);
            time->UpdateTime();
        }
        EXPECT_EQ(seconds, c.raised) << c.what;
    }
}

TEST_F(TimeManagerTest, InitRaisesNothingAndCountsFromTheEpoch)
{
    TimeManager& t = Start();
    EXPECT_EQ(seconds, 0);
    // Local 2024-01-01 14:00:00.5 against 2014-06-01 00:00.
    const DateTime localNow(2024, 1, 1, 14, 0, 0, 500);
    const std::int64_t expectedMs = (localNow - TimeManager::EPOCH).ticks / TimeSpan::TicksPerMillisecond;
    EXPECT_EQ(t.MillisSinceEpoch(), expectedMs);
    EXPECT_EQ(t.SecondsSinceEpoch(), expectedMs / 1000);
    EXPECT_EQ(t.GameStartTime(), expectedMs / 1000);

    clock->Advance(2500ms);
    t.UpdateTime();
    // The 2500 ms are added before the division: with the half second already there they make 3
    // whole seconds, where adding 2 to the earlier result would be one short.
    EXPECT_EQ(t.SecondsSinceEpoch(), (expectedMs + 2500) / 1000);
    EXPECT_EQ(t.MillisSinceEpoch(), expectedMs + 2500);
}

TEST_F(TimeManagerTest, AFreshInstallTrustsTheDeviceClock)
{
    TimeManager& t = Start();
    EXPECT_EQ(t.GetTimeOffset(), 0);
    EXPECT_EQ(t.NowAntiTamper(), t.NowSystem());
    EXPECT_EQ(t.NowSystem(), DateTime(2024, 1, 1, 14, 0, 0, 500));
    // The device clock is used as it stands, yet it does not count as trusted until a sync.
    EXPECT_FALSE(t.HasTrustedTime());

    clock->Advance(std::chrono::hours(24 * 3));
    EXPECT_EQ(t.NowSystem(), DateTime(2024, 1, 4, 14, 0, 0, 500));
    EXPECT_EQ(t.NowAntiTamper(), t.NowSystem()) << "moving the device clock moves both";
}

TEST_F(TimeManagerTest, SyncAcceptsTimesWithin200DaysAndSavesTheOffsetAtOnce)
{
    struct Case {
        const char* what;
        TimeSpan away;
        bool accepted;
    };
    // The limit is inclusive: exactly 200 days is accepted and one tick of 100 ns more is refused.
    // Times behind the device can be refused as well.
    const Case cases[] = {
        {"199 days ahead", TimeSpan(199, 0, 0, 0), true},
        {"200 days ahead", TimeSpan(200, 0, 0, 0), true},
        {"200 days and a tick ahead", TimeSpan(TimeSpan(200, 0, 0, 0).ticks + 1), false},
        {"201 days ahead", TimeSpan(201, 0, 0, 0), false},
        {"201 days behind", -TimeSpan(201, 0, 0, 0), false},
        {"90.7 s behind", -TimeSpan::FromMilliseconds(90'700), true},
    };
    for (const Case& c : cases) {
        // Wipes the offset that the previous case saved, which Start would otherwise load into the
        // new manager.
        store.SetString("timeManager", "");
        TimeManager& t = Start();
        // The local reading relabelled as universal time, so the 200 days are measured from
        // 14:00:00.5.
        const DateTime server = DateTime(t.NowSystem().Ticks(), platform::DateTimeKind::Utc) + c.away;
        t.SyncServerTime(server);
        // The offset is taken against the device's universal time, 2 h behind its local time.
        const int expected = static_cast<int>((server - DateTime(2024, 1, 1, 12, 0, 0, 500)).ticks / TimeSpan::TicksPerSecond);
        EXPECT_EQ(t.HasTrustedTime(), c.accepted) << c.what;
        EXPECT_EQ(t.GetTimeOffset(), c.accepted ? expected : 0) << c.what;
        EXPECT_EQ(store.GetString("timeManager"),
                  c.accepted ? "{\"netTimeOffset\":" + std::to_string(expected) + "}" : "")
            << c.what;
        if (c.accepted) {
            EXPECT_EQ(t.NowAntiTamper(), t.NowSystem() + TimeSpan(0, 0, 0, expected)) << c.what;
            // These agree because the manual clock stands still between the sync and this check.
            EXPECT_EQ(t.LastSyncedTime(), std::optional<DateTime>(t.NowAntiTamper())) << c.what;
        }
    }
    // The first row's offset worked out: 199 days are 17,193,600 s, and the 2 h between local and
    // universal time add 7,200.
    EXPECT_EQ(static_cast<int>(TimeSpan(199, 2, 0, 0).ticks / TimeSpan::TicksPerSecond), 17'200'800);
}

TEST_F(TimeManagerTest, TheSavedOffsetSurvivesARestartButTheSyncDoesNot)
{
    store.SetString("timeManager", R"({"netTimeOffset":-3600})");
    TimeManager& t = Start();
    EXPECT_EQ(t.GetTimeOffset(), -3600);
    // The loaded offset applies at once: 14:00:00.5 local time less 3600 s.
    EXPECT_EQ(t.NowAntiTamper(), DateTime(2024, 1, 1, 13, 0, 0, 500));
    EXPECT_FALSE(t.HasTrustedTime());
}

TEST_F(TimeManagerTest, ReturningToTheAppKeepsARecentSyncAndDropsAnOldOne)
{
    // The queries in this test only have to start; no check below looks at a result.
    TimeManager& t = Start(platform::SntpSettings{"invalid", 123, 100ms});
    t.OnReturnToApp();
    EXPECT_FALSE(t.IsFetchingNetworkTime()) << "never synced: nothing to refresh";

    t.SyncServerTime(DateTime(t.NowSystem().Ticks(), platform::DateTimeKind::Utc));
    clock->Advance(std::chrono::minutes(119));
    t.OnReturnToApp();
    EXPECT_TRUE(t.HasTrustedTime());
    EXPECT_FALSE(t.IsFetchingNetworkTime());

    // The age counts from the sync, not from the last return: 119 + 2 = 121 minutes is too old,
    // though the last return was 2 minutes ago.
    clock->Advance(std::chrono::minutes(2));
    t.OnReturnToApp();
    EXPECT_FALSE(t.HasTrustedTime());
    EXPECT_TRUE(t.IsFetchingNetworkTime()) << "a fresh query started";
    t.RetryFetchNetworkTime();
    EXPECT_TRUE(t.IsFetchingNetworkTime()) << "one query at a time";
}

TEST_F(TimeManagerTest, RetryStartsNothingWhenDisabledOrSynced)
{
    TimeManager& t = Start(platform::SntpSettings{"invalid", 123, 100ms});
    // Switching network time off makes HasTrustedTime true without any sync.
    t.SetNetworkTimeDisabled();
    EXPECT_TRUE(t.HasTrustedTime());
    t.RetryFetchNetworkTime();
    EXPECT_FALSE(t.IsFetchingNetworkTime());
}

// The network-time query answered by a loopback server, polled through UpdateTime.
TEST_F(TimeManagerTest, AFinishedQuerySyncsTheClockAndLogsTheDate)
{
    using Bytes = testing_support::UdpResponder::Bytes;
    testing_support::UdpResponder server([](const Bytes& request) -> std::optional<Bytes> {
        // 2024-01-01 12:20:30.789 UTC in the receive and transmit stamps.
        const std::uint64_t stamp = (std::uint64_t{1704111630 + 2208988800u} << 32) | 0xCA1CAC08u;
        Bytes reply(48, 0);
        reply[0] = 0x1C;
        reply[1] = 2;
        for (int i = 0; i < 8; ++i) {
            reply[24 + i] = request[40 + i];
            // Shifts from 56 down to 0 write the highest byte first, the order used on the wire.
            // With both stamps equal, the server appears to have held the request for no time.
            reply[32 + i] = reply[40 + i] = static_cast<std::uint8_t>(stamp >> (56 - 8 * i));
        }
        return reply;
    });
    platform::LogCapture log;
    TimeManager& t = Start(platform::SntpSettings{"127.0.0.1", server.Port(), 2000ms});
    t.RetryFetchNetworkTime();
    // UpdateTime picks up the finished query, so it has to be called in the loop. The manual clock
    // does not move during these real sleeps, which keeps the expected offset exact.
    while (t.IsFetchingNetworkTime()) {
        std::this_thread::sleep_for(2ms);
        t.UpdateTime();
    }
    EXPECT_TRUE(log.Contains("NTP Got Date 2024-01-01 12:20:30"));
    EXPECT_TRUE(t.HasTrustedTime());
    // 12:20:30.789 less 12:00:00.5 is 1230.289 s, cut to 1230.
    EXPECT_EQ(t.GetTimeOffset(), 20 * 60 + 30) << "server minus device universal time, truncated";
    t.RetryFetchNetworkTime();
    EXPECT_FALSE(t.IsFetchingNetworkTime()) << "already synced";
}

TEST_F(TimeManagerTest, AFailedQueryLogsErroredAndChangesNothing)
{
    using Bytes = testing_support::UdpResponder::Bytes;
    testing_support::UdpResponder silent([](const Bytes&) -> std::optional<Bytes> { return std::nullopt; });
    platform::LogCapture log;
    // The responder stays silent, so the loop below lasts until the query gives up after 200 ms.
    TimeManager& t = Start(platform::SntpSettings{"127.0.0.1", silent.Port(), 200ms});
    t.RetryFetchNetworkTime();
    while (t.IsFetchingNetworkTime()) {
        std::this_thread::sleep_for(5ms);
        t.UpdateTime();
    }
    EXPECT_TRUE(log.Contains("NTP Got Date Errored"));
    EXPECT_FALSE(t.HasTrustedTime());
    EXPECT_EQ(t.GetTimeOffset(), 0);
}

TEST_F(TimeManagerTest, WaitsAreCachedPerDuration)
{
    TimeManager& t = Start();
    // Addresses are compared, not durations: asking twice for 0.6 s must give the very same
    // object, while different durations give different ones.
    EXPECT_EQ(&t.GetWait(0.6f), &t.GetWaitPop());
    EXPECT_EQ(t.GetWaitPop().seconds, 0.6f);
    EXPECT_NE(&t.GetWait(1.0f), &t.GetWait(2.0f));
    EXPECT_EQ(t.GetWaitRealtime(3.0f).seconds, 3.0f);
}

} // namespace
