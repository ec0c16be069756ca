/*
 * Checks scheduling, delivery and cancelling of local notifications against a settable clock. A
 * channel has to be registered before a notification on it is accepted. Accepted ones wait in the
 * pending list, which is mirrored in a JSON file, until Update finds them due, moves them to the
 * delivered list and calls the received handler.
 */
#include "platform/services/JsonFile.h"
#include "platform/services/notify/LocalNotificationCenter.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TempDir;

namespace {

class NotificationTest : public testing::Test {
protected:
    LocalNotification Make(int id, double fireTime, std::string channel = "prizes")
    {
        return {id, std::move(channel), "New heads!", "Come and see", "icon_small", fireTime};
    }
    TempDir dir;
    double now = 1'700'000'000.0;
    // Declared last because it needs dir at construction; it reads the clock through the fixture.
    LocalNotificationCenter center{dir.Path(), [this] { return now; }};
};

TEST_F(NotificationTest, ScriptedSendsAreRecordedOrRefused)
{
    struct Case {
        const char* name;
        LocalNotification notification;
        bool accepted;
    };
    ASSERT_TRUE(center.RegisterChannel({"prizes", "Prizes", "Prize machine news", 4}));
    // The cases build on each other in one center. Three sends are accepted, but the second
    // replaces the first under id 1, so two stay pending and id 1 is stored with the later
    // request's time, now + 30.
    const std::vector<Case> cases{
        {"valid", Make(1, now + 90), true},
        {"same id replaces", Make(1, now + 30), true},
        {"second id", Make(2, now + 60), true},
        {"negative id", Make(-1, now + 60), false},
        {"unknown channel", Make(3, now + 60, "other"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(center.Send(c.notification), c.accepted) << c.name;
    ASSERT_EQ(center.Pending().size(), 2u);

    auto document = JsonFile::Read(center.FilePath());
    ASSERT_TRUE(document.has_value());
    ASSERT_EQ((*document)["pending"].size(), 2u);
    EXPECT_EQ((*document)["pending"][0]["id"], 1);
    EXPECT_EQ((*document)["pending"][0]["fireTime"], now + 30);
    EXPECT_EQ((*document)["pending"][0]["fireTimeLocal"], LocalNotificationCenter::LocalTimeText(now + 30));
    EXPECT_EQ((*document)["channels"][0]["importance"], 4);
}

TEST_F(NotificationTest, DueNotificationsFireInOrderAndRaiseTheReceipt)
{
    center.RegisterChannel({"prizes", "Prizes", "", 4});
    // Sent with the later one first, so receiving 1 and then 2 shows that delivery does not follow
    // the sending order.
    center.Send(Make(2, now + 60));
    center.Send(Make(1, now + 30));
    std::vector<int> received;
    center.SetReceivedHandler([&](const LocalNotification& n) { received.push_back(n.id); });
    now += 29;
    EXPECT_EQ(center.Update(), 0u);
    // The clock is now 69 seconds past the start, beyond both the 30 and 60 second marks, so a
    // single Update delivers both.
    now += 40;
    EXPECT_EQ(center.Update(), 2u);
    EXPECT_EQ(received, (std::vector<int>{1, 2}));
    EXPECT_TRUE(center.Pending().empty());
    EXPECT_EQ(center.Delivered().size(), 2u);
}

TEST_F(NotificationTest, CancelAllDropsPendingAndBadChannelsAreRefused)
{
    // An empty id, an empty name and an importance of 9 are each refused; an empty description is
    // accepted.
    EXPECT_FALSE(center.RegisterChannel({"", "Prizes", "", 4}));
    EXPECT_FALSE(center.RegisterChannel({"prizes", "", "", 4}));
    EXPECT_FALSE(center.RegisterChannel({"prizes", "Prizes", "", 9}));
    ASSERT_TRUE(center.RegisterChannel({"prizes", "Prizes", "", 4}));
    center.Send(Make(1, now + 30));
    // The file is read again below, because cancelling has to clear the stored list as well as the
    // one in memory.
    center.CancelAll();
    now += 100;
    EXPECT_EQ(center.Update(), 0u);
    auto document = JsonFile::Read(center.FilePath());
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE((*document)["pending"].empty());
}

} // namespace
