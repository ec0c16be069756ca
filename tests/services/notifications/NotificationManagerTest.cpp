#include "../host/ServicesTestWorld.h"

#include "core/options/PlayerOptions.h"
#include "platform/log/LogCapture.h"
#include "platform/services/JsonFile.h"
#include "services/notifications/NotificationManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using LGF::NotificationInfo;
using LGF::NotificationManager;
using LGF::NotificationState;
using services_tests::ServicesTestWorld;
using Span = NotificationManager::Span;

namespace {

constexpr const char* SETTINGS =
    R"({"icon": "notify_icon", "defaultSound": "notification_sound",
        "android": {"channelId": "1", "channelName": "Bopple", "channelDescription": "Prize machines"}})";

// One row of the time table. The push is given as seconds counted from now, while fire is the
// absolute local time expected after the adjustment, so a row can be read as a clock and a
// calendar.
struct WindowCase {
    std::string name;
    platform::DateTime now;
    double secondsTillPush;
    platform::DateTime fire;
};

// GoogleTest prints a parameter through this operator, so a failing row shows its name and not a
// dump of its bytes.
std::ostream& operator<<(std::ostream& out, const WindowCase& row) { return out << row.name; }

class NotificationWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(NotificationWindow, MovesTheFireTimeIntoTheDay)
{
    const WindowCase& row = GetParam();
    const Span adjusted = NotificationManager::AdjustPushToReasonableTime(Span(row.secondsTillPush), row.now);
    // The adjusted span is turned back into a date so that rows can state a clock time. Rounding
    // to the nearest tick matters because the span is a double: 90.7 s may come out a hair under
    // 907,000,000 ticks, and plain truncation would then miss the exact comparison by one.
    const platform::DateTime fire =
        row.now + platform::TimeSpan(static_cast<std::int64_t>(std::llround(adjusted.count() * platform::TimeSpan::TicksPerSecond)));
    EXPECT_EQ(fire.Ticks(), row.fire.Ticks()) << fire.Year() << "-" << fire.Month() << "-" << fire.Day() << " " << fire.Hour()
                                              << ":" << fire.Minute();
}

using DT = platform::DateTime;
constexpr double HOUR = 3600.0;

// The window runs from 8:00 through 21:59. A fire time before it moves to 8:00 of the same day:
// 20:00 plus 11.5 h is 7:30, which becomes 8:00. A time after it moves to 8:00 of the next day:
// 12:00 plus 10.25 h is 22:15, so the 11th at 8:00. The month, leap day and year rows check that
// this next day rolls over the calendar correctly. Times inside the window keep their fraction of
// a second, and a negative span is accepted as long as it lands inside.
INSTANTIATE_TEST_SUITE_P(
    Rows, NotificationWindow,
    testing::Values(WindowCase{"EarlyMorning", DT(2024, 5, 10, 20, 0), 11.5 * HOUR, DT(2024, 5, 11, 8, 0)},
                    WindowCase{"LateEvening", DT(2024, 5, 10, 12, 0), 10.25 * HOUR, DT(2024, 5, 11, 8, 0)},
                    WindowCase{"LastMinuteStays", DT(2024, 5, 10, 12, 0), 9 * HOUR + 59 * 60, DT(2024, 5, 10, 21, 59)},
                    WindowCase{"EndOfJanuary", DT(2024, 1, 31, 23, 0), 50 * 60, DT(2024, 2, 1, 8, 0)},
                    WindowCase{"EndOfFebruary2023", DT(2023, 2, 28, 23, 0), 50 * 60, DT(2023, 3, 1, 8, 0)},
                    WindowCase{"LeapDay2024", DT(2024, 2, 29, 23, 0), 50 * 60, DT(2024, 3, 1, 8, 0)},
                    WindowCase{"EndOfYear", DT(2024, 12, 31, 23, 0), 50 * 60, DT(2025, 1, 1, 8, 0)},
                    WindowCase{"SameDayMorning", DT(2024, 5, 10, 2, 0), 2 * HOUR, DT(2024, 5, 10, 8, 0)},
                    WindowCase{"InsideStays", DT(2024, 5, 10, 9, 0), 90.7, DT(2024, 5, 10, 9, 0) + platform::TimeSpan(907'000'000)},
                    WindowCase{"NegativeStaysInTheDay", DT(2024, 5, 10, 12, 0), -HOUR, DT(2024, 5, 10, 11, 0)}),
    [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// The span is shown in hours with two decimals: 1800 s is .50, and 10836 s is 3.01. A zero whole
// part is dropped, so no time at all reads .00.
TEST(NotificationInfo, TextHasTwoDecimalsWithoutALeadingZero)
{
    // The outer parentheses are needed: braces do not shield commas from the preprocessor, so
    // without them the initializer would be split into several macro arguments.
    EXPECT_EQ((NotificationInfo{"Coins", "", "", Span(1800.0)}.ToString()), "Notifications Coins in .50 hrs");
    EXPECT_EQ((NotificationInfo{"Heads", "", "", Span(3.0 * HOUR + 36)}.ToString()), "Notifications Heads in 3.01 hrs");
    EXPECT_EQ((NotificationInfo{"Now", "", "", Span(0.0)}.ToString()), "Notifications Now in .00 hrs");
}

// The services host's notification manager over the stand-in, with a settings asset.
class Notifications : public testing::Test {
protected:
    ServicesTestWorld world;
    // Names of the sources in the order their callbacks ran; it is filled by the callbacks that
    // Source makes.
    std::vector<std::string> asked;

    // The settings must be written before Boot, because start-up looks for them and registers the
    // channel. A failed ASSERT here keeps the test body from running, so the tests can use
    // Manager() without checking it for null.
    void SetUp() override
    {
        world.WriteSettings("notificationSettings", SETTINGS);
        ASSERT_TRUE(world.Boot());
        ASSERT_NE(Manager(), nullptr);
    }
    NotificationManager* Manager() { return LGF::GameLGF::Notifications(); }
    platform::LocalNotificationCenter& Center() { return world.StandIns().Notifications(); }
    void SetState(NotificationState state) { LGF::GameLGF::PlayerOptions()->SetNotifications(state); }
    // Makes a callback that notes its name in the asked list and then returns a notification due
    // in the given seconds. Name and seconds are captured by value because the callback runs long
    // after this call has returned; the fixture is captured by pointer and must still exist when
    // that happens.
    LGF::NotificationRegistration::SetNotificationCallback Source(std::string name, double seconds = 60.0)
    {
        return [this, name, seconds]() -> std::optional<NotificationInfo> {
            asked.push_back(name);
            // The body comes first and the title second in this type. The distinct suffixes would
            // reveal the two being swapped on the way to the platform.
            return NotificationInfo{name + " body", name + " title", "sound", Span(seconds)};
        };
    }
};

TEST_F(Notifications, TheChannelIsRegisteredFromTheSettings)
{
    ASSERT_EQ(Center().Channels().size(), 1u);
    EXPECT_EQ(Center().Channels()[0].id, "1");
    // The settings text holds no importance, so this value comes from the code that registers the
    // channel.
    EXPECT_EQ(Center().Channels()[0].importance, 4);
}

// The second argument is the priority, and lower numbers are asked first, negative ones included.
// Ids 1 and 2 share priority 1 and keep the order in which they were registered. The ids play no
// part: id 3, with priority -1, comes before both.
TEST_F(Notifications, SourcesAreAskedByPriorityAndEqualOnesInRegistrationOrder)
{
    // Sending needs the accepted state. In the other states the pending count at the end would be
    // zero.
    SetState(NotificationState::ACCEPTED);
    Manager()->RegisterNotification(5, 2, Source("late"));
    Manager()->RegisterNotification(1, 1, Source("first"));
    Manager()->RegisterNotification(2, 1, Source("second"));
    Manager()->RegisterNotification(3, -1, Source("earliest"));
    Manager()->SetUpLocalNotifications();
    EXPECT_EQ(asked, (std::vector<std::string>{"earliest", "first", "second", "late"}));
    ASSERT_EQ(Center().Pending().size(), 4u);
}

// A registration is refused for a negative id, for a null callback or for an id already taken. The
// first two share one log line, so id 4 is reported as invalid although only its callback is
// missing.
TEST_F(Notifications, BadAndDuplicateRegistrationsAreRefused)
{
    platform::LogCapture log;
    Manager()->RegisterNotification(-1, 1, Source("bad"));
    Manager()->RegisterNotification(4, 1, nullptr);
    Manager()->RegisterNotification(1, 1, Source("kept"));
    // The priority differs from the first registration of id 1, so the id alone makes it a
    // duplicate. The earlier one stays and is not replaced.
    Manager()->RegisterNotification(1, 0, Source("again"));
    EXPECT_TRUE(log.Contains("Notifications: Invalid Registration id:-1"));
    EXPECT_TRUE(log.Contains("Notifications: Invalid Registration id:4"));
    EXPECT_TRUE(log.Contains("Notifications: Duplicate id:1"));
    ASSERT_EQ(Manager()->Registrations().size(), 1u);
    EXPECT_TRUE(Manager()->HasNotificationId(1));
    EXPECT_FALSE(Manager()->HasNotificationId(4));
}

TEST_F(Notifications, AcceptedSendsWithTitleTextIconAndWholeSeconds)
{
    SetState(NotificationState::ACCEPTED);
    Manager()->RegisterNotification(1, 1, Source("heads", 90.7));
    // A source may return an empty optional to say it has nothing to announce. That id is then
    // skipped without a send line, and the other source is still sent.
    Manager()->RegisterNotification(2, 1, [] { return std::optional<NotificationInfo>{}; });
    platform::LogCapture log;
    Manager()->SetUpLocalNotifications();
    ASSERT_EQ(Center().Pending().size(), 1u);
    const platform::LocalNotification& sent = Center().Pending()[0];
    EXPECT_EQ(sent.id, 1);
    EXPECT_EQ(sent.title, "heads title");
    EXPECT_EQ(sent.text, "heads body");
    EXPECT_EQ(sent.smallIcon, "notify_icon");
    EXPECT_EQ(sent.channelId, "1");
    EXPECT_TRUE(log.Contains("Calling Set Notifications"));
    EXPECT_TRUE(log.Contains("Notifications Platform Set Notification for ID : 1"));
    EXPECT_FALSE(log.Contains("Notifications Platform Set Notification for ID : 2"));
    // The manager holds the source's answer only between asking and sending, so a later run cannot
    // send an old one again.
    EXPECT_TRUE(Manager()->Registrations()[0].currentNotification == std::nullopt) << "cleared once sent";
}

// NaN, infinity and 1e18 seconds cannot be turned into a fire time: at ten million ticks per
// second the last would need 1e25 ticks, far beyond 64 bits. NaN compares false with any bound, so
// a range check has to be written to reject it. Each is logged under its id and dropped.
TEST_F(Notifications, SpansThatMakeNoTimeAreNotSent)
{
    SetState(NotificationState::ACCEPTED);
    Manager()->RegisterNotification(1, 1, Source("nan", std::numeric_limits<double>::quiet_NaN()));
    Manager()->RegisterNotification(2, 1, Source("inf", std::numeric_limits<double>::infinity()));
    Manager()->RegisterNotification(3, 1, Source("huge", 1e18));
    platform::LogCapture log;
    Manager()->SetUpLocalNotifications();
    EXPECT_TRUE(Center().Pending().empty());
    for (int id : {1, 2, 3}) EXPECT_TRUE(log.Contains("Notifications: time till fire out of range for id:" + std::to_string(id)));
}

// One row of the permission table: the state before, the switch position, the state after, and how
// many times the line about registering with the OS is logged on the way.
struct ToggleCase {
    std::string name;
    NotificationState from;
    bool enable;
    NotificationState to;
    std::size_t osLines;
};

std::ostream& operator<<(std::ostream& out, const ToggleCase& row) { return out << row.name; }

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second testing::Test base.
class NotificationToggle : public Notifications, public testing::WithParamInterface<ToggleCase> {};

TEST_P(NotificationToggle, MovesThePermissionAsTheTableSays)
{
    const ToggleCase& row = GetParam();
    SetState(row.from);
    Manager()->RegisterNotification(1, 1, Source("heads"));
    // Puts an entry in the centre under an id that no source is registered for. It can only
    // disappear by being cancelled, which shows that scheduling clears old entries in the declined
    // and unrequested states too.
    Center().Send({9, "1", "old", "old", "", 0.0});
    platform::LogCapture log;
    Manager()->SetNotificationsEnabledFromToggle(row.enable);
    EXPECT_EQ(LGF::GameLGF::PlayerOptions()->Notifications(), row.to);
    EXPECT_EQ(log.Count("Notifications - Registering With OS"), row.osLines);

    // Scheduling runs after the toggle in the same test to show that the new state takes effect:
    // the source's entry appears only when the row ends in the accepted state.
    Manager()->SetUpLocalNotifications();
    const bool sends = row.to == NotificationState::ACCEPTED;
    ASSERT_EQ(Center().Pending().size(), sends ? 1u : 0u) << "the old one is always cancelled";
    if (sends) {
        EXPECT_EQ(Center().Pending()[0].id, 1);
    }
}

using NS = NotificationState;
// Before the player has been asked, the toggle changes nothing in either direction. Switching off
// from accepted leads to DECLINED_REQUESTED, not to the never requested state, and the difference
// shows when switching on again: the first logs one registration with the OS, the second two.
// Setting the toggle to where it already stands logs none.
INSTANTIATE_TEST_SUITE_P(Rows, NotificationToggle,
                         testing::Values(ToggleCase{"UnrequestedOn", NS::UNREQUESTED, true, NS::UNREQUESTED, 0},
                                         ToggleCase{"UnrequestedOff", NS::UNREQUESTED, false, NS::UNREQUESTED, 0},
                                         ToggleCase{"AcceptedOn", NS::ACCEPTED, true, NS::ACCEPTED, 0},
                                         ToggleCase{"AcceptedOff", NS::ACCEPTED, false, NS::DECLINED_REQUESTED, 0},
                                         ToggleCase{"NeverRequestedOn", NS::DECLINED_NEVER_REQUESTED, true, NS::ACCEPTED, 2},
                                         ToggleCase{"NeverRequestedOff", NS::DECLINED_NEVER_REQUESTED, false,
                                                    NS::DECLINED_NEVER_REQUESTED, 0},
                                         ToggleCase{"RequestedOn", NS::DECLINED_REQUESTED, true, NS::ACCEPTED, 1},
                                         ToggleCase{"RequestedOff", NS::DECLINED_REQUESTED, false, NS::DECLINED_REQUESTED, 0}),
                         [](const testing::TestParamInfo<ToggleCase>& info) { return info.param.name; });

// The log covers both answers, so declining and then accepting give one OS line in total. The
// toggle logs two when it starts from the same declined state.
TEST_F(Notifications, ThePromptAcceptsOrDeclinesWithoutAsking)
{
    platform::LogCapture log;
    Manager()->SetNotificationsEnabledFromPrompt(false);
    EXPECT_EQ(LGF::GameLGF::PlayerOptions()->Notifications(), NotificationState::DECLINED_NEVER_REQUESTED);
    Manager()->SetNotificationsEnabledFromPrompt(true);
    EXPECT_EQ(LGF::GameLGF::PlayerOptions()->Notifications(), NotificationState::ACCEPTED);
    EXPECT_EQ(log.Count("Notifications - Registering With OS"), 1u);
}

TEST_F(Notifications, LeavingTheAppAfterLoadingSchedulesThroughTheHost)
{
    SetState(NotificationState::ACCEPTED);
    Manager()->RegisterNotification(1, 1, Source("heads", 4 * HOUR));
    // The host must have finished loading before focus is taken away, since this test covers
    // leaving the app after loading.
    ASSERT_TRUE(world.RunUntil([&] { return world.Host()->IsInited(); }));
    world.Host()->OnApplicationFocus(false);
    ASSERT_EQ(Center().Pending().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(world.DataFolder() / "notifications.json"));
}

TEST_F(Notifications, EndingTheRunAcceptedLeavesBothMachinesPendingInTheDaytime)
{
    // Local time is 11:00: one source would fire at 23:00, the other at 13:00.
    Manager()->RegisterNotification(1, 1, Source("heads", 12 * HOUR));
    Manager()->RegisterNotification(2, 1, Source("coins", 2 * HOUR));
    ASSERT_TRUE(world.RunUntil([&] { return world.Host()->IsInited(); }));
    // The answer comes after loading and after both sources were registered, so accepting must
    // pick up sources already known to the manager.
    Manager()->SetNotificationsEnabledFromPrompt(true);
    // Read before the stand-in's next step: it delivers by the real wall clock, far past the
    // world's clock.
    world.Host()->OnApplicationFocus(false);

    const auto document = platform::JsonFile::Read(world.DataFolder() / "notifications.json");
    ASSERT_TRUE(document.has_value());
    std::vector<int> ids;
    for (const auto& pending : (*document)["pending"]) {
        ids.push_back(pending["id"].get<int>());
        // The device's local hour of the fire time, with the world's one hour ahead of UTC.
        const auto local = static_cast<std::int64_t>(pending["fireTime"].get<double>()) + 3600;
        // Whole hours since the epoch, modulo 24, give the hour of the day, since the epoch starts
        // at midnight. A fire time at 7:00 UTC on the first day is 25200 s; with the added hour
        // that is 28800, hour 8.
        const int hour = static_cast<int>((local / 3600) % 24);
        EXPECT_GE(hour, 8) << pending.dump();
        // Hour 21 is allowed because the window reaches to 21:59. The source due at 23:00 must
        // have moved to the next morning to pass.
        EXPECT_LE(hour, 21) << pending.dump();
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
}

// Missing settings do not stop the start-up. The log capture is created before the world because
// the line is written during Boot. Without a channel, nothing becomes pending even though the
// state is accepted and a source is registered.
TEST(NotificationsWithoutSettings, LogTheirLineHaveNoChannelAndOnlyCancel)
{
    platform::LogCapture log;
    ServicesTestWorld world;
    ASSERT_TRUE(world.Boot());
    EXPECT_TRUE(log.Contains("Notifications: Settings is Null"));
    EXPECT_TRUE(world.StandIns().Notifications().Channels().empty());
    LGF::GameLGF::PlayerOptions()->SetNotifications(NotificationState::ACCEPTED);
    LGF::GameLGF::Notifications()->RegisterNotification(1, 1, [] {
        return std::optional<NotificationInfo>(NotificationInfo{"b", "a", "", Span(60.0)});
    });
    LGF::GameLGF::Notifications()->SetUpLocalNotifications();
    EXPECT_TRUE(world.StandIns().Notifications().Pending().empty());
}

// Unlike missing settings, a channel with an empty id ends the start-up. The manager's message is
// expected inside the bootstrap's own failure line, prefix included.
TEST(NotificationsBrokenChannel, StopTheStartUp)
{
    ServicesTestWorld world;
    world.WriteSettings("notificationSettings",
                        R"({"icon": "notify_icon", "android": {"channelId": "", "channelName": "B", "channelDescription": "D"}})");
    platform::LogCapture log;
    world.Boot();
    EXPECT_TRUE(log.Contains(
        "LGF Main: Start-up failed: Notifications: Channel settings are invalid. All params need to be set. See LGF mananger/Misc"))
        << "the message reaches the bootstrap's failure line";
    // There may be no host at all after a failed start, so the pointer is tested before it is
    // asked.
    EXPECT_FALSE(world.Host() && world.Host()->IsInited());
}

} // namespace
