/*
 * Checks how callers waiting for the shared cloud start learn its outcome. Callbacks handed to
 * InitCommon wait until the dependency check answers during a pump, and those that come later are
 * told the known result at once. One check serves them whether it succeeds or fails.
 */
#include "../support/CloudWorld.h"

#include "platform/log/LogCapture.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using LGF::CloudCommon;
using services_tests::CloudWorld;

namespace {

TEST(CloudCommon, WaitersHearTheOutcomeInOrderWithTheStateAlreadySet)
{
    CloudWorld world;
    std::vector<std::string> heard;
    world.cloud.InitCommon([&](bool ready) { heard.push_back(fmt::format("first {} {}", ready, world.cloud.IsReadyToGo())); });
    EXPECT_EQ(world.cloud.GetState(), CloudCommon::State::INITIALISING);
    // Joins the check already under way; the count at the end of the test stays at one.
    world.cloud.InitCommon([&](bool ready) { heard.push_back(fmt::format("second {} {}", ready, world.cloud.IsReadyToGo())); });
    EXPECT_TRUE(heard.empty()) << "the check answers on the next frame";
    world.PumpCheck();
    EXPECT_EQ(heard, (std::vector<std::string>{"first true true", "second true true"}));
    EXPECT_EQ(world.cloud.GetState(), CloudCommon::State::READY);

    world.cloud.InitCommon([&](bool ready) { heard.push_back(fmt::format("late {}", ready)); });
    EXPECT_EQ(heard.back(), "late true") << "once known, at once";
    EXPECT_EQ(world.check.ChecksStarted(), 1u);
}

TEST(CloudCommon, AFailedCheckIsFinalWithOneLineNamingTheStatus)
{
    CloudWorld world;
    world.check.SetResult(platform::CloudDependencyStatus::UnavailableUpdateRequired);
    std::vector<std::string> heard;
    // Records the state's number from inside the callback, which shows that the state has changed
    // before the waiter is told.
    world.cloud.InitCommon([&](bool ready) { heard.push_back(fmt::format("waiter {} {}", ready, static_cast<int>(world.cloud.GetState()))); });
    // Has to exist before the pump, since the failure line is logged while the check answers.
    platform::LogCapture log;
    world.PumpCheck();
    EXPECT_EQ(heard, std::vector<std::string>{"waiter false 3"});
    EXPECT_EQ(log.Count("Cloud: dependency check failed: UnavailableUpdateRequired"), 1u);

    world.cloud.InitCommon([&](bool ready) { heard.push_back(fmt::format("late {}", ready)); });
    world.PumpCheck();
    EXPECT_EQ(heard.back(), "late false");
    EXPECT_EQ(world.check.ChecksStarted(), 1u) << "no new attempt";
    EXPECT_EQ(world.cloud.GetState(), CloudCommon::State::FAILED);
}

TEST(CloudCommon, AnAnswerAfterTheStartIsGoneTouchesNothing)
{
    CloudWorld world;
    bool heard = false;
    {
        // Uses the world's check, which outlives this object, so the request is still pending when
        // the scope ends.
        CloudCommon shortLived(world.check);
        shortLived.InitCommon([&](bool) { heard = true; });
    }
    // The count of 1 shows that the answer did arrive; the waiter stays silent because its owner
    // is gone, not because nothing happened.
    EXPECT_EQ(world.check.Update(), 1u);
    EXPECT_FALSE(heard);
}

} // namespace
