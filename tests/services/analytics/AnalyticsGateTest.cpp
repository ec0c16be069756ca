/*
 * Checks when analytics and crash reports get through to the cloud and when they are dropped.
 * Nothing passes until the cloud's dependency check has succeeded, which a test controls by
 * setting the result and then calling PumpCheck; analytics also asks the consent function given to
 * Init, while the crash log does not. The gate table covers each mix of check state and consent,
 * and the later tests look at what is sent: start properties, event names and the crash user id.
 */
#include "../support/CloudWorld.h"
#include "AnalyticsTestSupport.h"

#include "services/analytics/AnalyticsProviderCloud.h"
#include "services/analytics/CrashReportingCloud.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using services_tests::CloudWorld;

namespace {

enum class CloudPhase { BeforeReady, Ready, Failed };

struct GateCase {
    CloudPhase phase;
    bool trackingAllowed;
};

std::string GateName(const testing::TestParamInfo<GateCase>& info)
{
    const char* phase = info.param.phase == CloudPhase::BeforeReady ? "BeforeReady"
                        : info.param.phase == CloudPhase::Ready     ? "Ready"
                                                                    : "Failed";
    return std::string(phase) + (info.param.trackingAllowed ? "_Allowed" : "_Refused");
}

class AnalyticsGate : public testing::TestWithParam<GateCase> {
protected:
    // Declared first because the two providers are built from its parts, and so it is also
    // destroyed after them.
    CloudWorld world;
    bool allowed = true;
    LGF::AnalyticsProviderCloud analytics{world.cloud, world.analytics};
    LGF::CrashReportingCloud crash{world.cloud, world.crashLog};
};

TEST_P(AnalyticsGate, EventsAndPropertiesNeedBothCrashLinesOnlyTheStart)
{
    const GateCase& row = GetParam();
    // Read through the function given to Init, so the flag has to hold the row's value before that
    // call.
    allowed = row.trackingAllowed;
    if (row.phase == CloudPhase::Failed) world.check.SetResult(platform::CloudDependencyStatus::UnavailableOther);
    analytics.Init([this] { return allowed; }, std::nullopt);
    if (row.phase != CloudPhase::BeforeReady) world.PumpCheck();

    analytics.LogEvent("some_event");
    analytics.SetUserProperty("some_property", "1");
    // `crash` has had no Init here: a ready cloud alone is enough for the record.
    crash.ReportLog("title");

    // Open in one row of six; in the other five the event and the property are dropped.
    const bool open = row.phase == CloudPhase::Ready && row.trackingAllowed;
    EXPECT_EQ(analytics.CanSendEvents(), open);
    EXPECT_EQ(world.analytics.Events().size(), open ? 1u : 0u);
    EXPECT_EQ(world.analytics.UserProperties().count("some_property"), open ? 1u : 0u);
    // The crash log asks no consent.
    EXPECT_EQ(world.crashLog.Records().size(), row.phase == CloudPhase::Ready ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Phases, AnalyticsGate,
                         testing::Values(GateCase{CloudPhase::BeforeReady, true}, GateCase{CloudPhase::BeforeReady, false},
                                         GateCase{CloudPhase::Ready, true}, GateCase{CloudPhase::Ready, false},
                                         GateCase{CloudPhase::Failed, true}, GateCase{CloudPhase::Failed, false}),
                         GateName);

class AnalyticsCloudTest : public testing::Test {
protected:
    CloudWorld world;
    bool allowed = true;
    LGF::AnalyticsProviderCloud analytics{world.cloud, world.analytics};
    // The two versions differ so that a swap shows: 3 must come out as LarkVersionFirst and 7 as
    // LarkVersion.
    LGF::AnalyticsProviderBase::UserData user{"player-1", 3, 7};

    // The check is pumped after Init, so the start has run by the time this returns.
    void Start(std::optional<LGF::AnalyticsProviderBase::UserData> userData)
    {
        analytics.Init([this] { return allowed; }, std::move(userData));
        world.PumpCheck();
    }
};

TEST_F(AnalyticsCloudTest, TheSharedStartSetsTheThreePropertiesInOrder)
{
    Start(user);
    EXPECT_EQ(services_tests::PropertiesInFile(world.analytics),
              (std::vector<std::string>{"LarkVersion=7", "LarkVersionFirst=3", "IsTester=0"}));
    EXPECT_TRUE(world.analytics.CollectionEnabled());
}

TEST_F(AnalyticsCloudTest, WithoutUserDataNoPropertyIsSet)
{
    Start(std::nullopt);
    EXPECT_TRUE(services_tests::PropertiesInFile(world.analytics).empty());
    EXPECT_TRUE(world.analytics.CollectionEnabled());
}

// The start properties are not kept for later: consent given afterwards opens the gate for new
// events, but neither the properties nor the refused event are sent then.
TEST_F(AnalyticsCloudTest, PropertiesRefusedAtTheStartStayUnsetButLaterEventsGoOnceAllowed)
{
    allowed = false;
    Start(user);
    EXPECT_FALSE(world.analytics.CollectionEnabled()) << "collection follows consent at the start";
    analytics.LogEvent("refused");
    allowed = true;
    analytics.OnTrackingAllowedChanged(true);
    analytics.LogEvent("allowed");
    EXPECT_TRUE(world.analytics.UserProperties().empty());
    EXPECT_EQ(services_tests::EventNames(world.analytics), std::vector<std::string>{"allowed"});
}

TEST_F(AnalyticsCloudTest, CollectionFollowsConsentChanges)
{
    Start(std::nullopt);
    // `allowed` stays true throughout, so collection here follows the argument and not the consent
    // function.
    analytics.OnTrackingAllowedChanged(false);
    EXPECT_FALSE(world.analytics.CollectionEnabled());
    analytics.OnTrackingAllowedChanged(true);
    EXPECT_TRUE(world.analytics.CollectionEnabled());
}

TEST_F(AnalyticsCloudTest, FrameworkEventsAndCurrency)
{
    Start(std::nullopt);
    analytics.LogScreenOpened("title");
    analytics.LogOnboardingStepComplete("age");
    analytics.LogTargettedAdvertisingAccepted(true);
    analytics.LogTargettedAdvertisingAccepted(false);
    // The four currency calls leave two events, one earn and one spend. The spend comes last and
    // keeps its sign, -4, in a parameter named after the currency.
    analytics.LogCurrencyModified("SO", 5);
    analytics.ReportModifyCurrency("SO", 0);
    analytics.ReportModifyCurrency("SO", 25);
    analytics.ReportModifyCurrency("SO", -4);
    EXPECT_EQ(services_tests::EventNames(world.analytics),
              (std::vector<std::string>{"screen_opened_title", "onb_age", "ad_target_accept", "ad_target_decline",
                                        "earn_virtual_currency", "spend_virtual_currency"}));
    const auto& spend = world.analytics.Events().back();
    ASSERT_EQ(spend.parameters.size(), 1u);
    EXPECT_EQ(spend.parameters[0].name, "SO");
    EXPECT_EQ(std::get<std::int64_t>(spend.parameters[0].value), -4);
}

TEST(CrashReportingCloud, SetsTheUserIdOnlyOnceTheStartSucceeded)
{
    CloudWorld world;
    LGF::CrashReportingCloud crash(world.cloud, world.crashLog);
    // Before the start the error leaves no record, and "early" does not last: the id found after
    // the check is the one given to Init.
    crash.SetUserID("early");
    crash.ReportException(std::runtime_error("early error"));
    EXPECT_TRUE(world.crashLog.Records().empty());
    crash.Init(nullptr, "player-9");
    world.PumpCheck();
    EXPECT_EQ(world.crashLog.UserId(), "player-9");
    crash.ReportException(std::runtime_error("handled"));
    ASSERT_FALSE(world.crashLog.Records().empty());
    EXPECT_EQ(world.crashLog.Records().back().kind, platform::CrashLogKind::HandledError);
    EXPECT_EQ(world.crashLog.Records().back().text, "handled");
}

} // namespace
