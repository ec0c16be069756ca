#include "ServicesTestWorld.h"

#include "../analytics/AnalyticsTestSupport.h"
#include "platform/log/LogCapture.h"
#include "services/analytics/AnalyticsProviderBase.h"
#include "services/analytics/ICrashReporting.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdProviderMobileSdk.h"
#include "services/consent/ConsentManager.h"
#include "services/remote/RemoteConfigBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using services_tests::ServicesTestWorld;

namespace {

TEST(ServicesHost, HandsOutItsServicesThroughTheFrameworkProperties)
{
    ServicesTestWorld world;
    // No frame is run after this, so the checks below hold for the services as Boot leaves them.
    ASSERT_TRUE(world.Boot());
    ASSERT_NE(world.Host(), nullptr);
    EXPECT_NE(LGF::GameLGF::RemoteConfig(), nullptr);
    EXPECT_NE(LGF::GameLGF::AnalyticsLGF(), nullptr);
    EXPECT_NE(LGF::GameLGF::CrashReporting(), nullptr);
    EXPECT_EQ(LGF::GameLGF::RemoteConfig()->ConsumerCount(), 2u)
        << "the game's record at pre-initialisation, then the advert offer timing";
    ASSERT_NE(LGF::GameLGF::ConsentManager(), nullptr);
    EXPECT_EQ(LGF::GameLGF::ConsentManager()->GetAge(), 30) << "loaded at start-up";
    ASSERT_NE(LGF::GameLGF::AdManager(), nullptr);
    EXPECT_TRUE(LGF::GameLGF::AdManager()->IsInit());
}

TEST(ServicesHost, AFetchEndingDuringLoadingIsAppliedBeforeLoadComplete)
{
    ServicesTestWorld world;
    world.WriteRemoteValues(R"({"small_record": {"m_count": 42}})");
    // The shared start answers at the end of the first frame; the fetch then ends inside the load.
    world.Script().loadFrames = 4;
    // Runs on each load frame and blocks until running fetches end, so the result does not depend
    // on thread timing. It holds `world` by reference and is called from frames the world itself
    // runs.
    world.Script().onLoadFrame = [&] { world.StandIns().RemoteConfig().WaitForFetches(); };
    platform::LogCapture log;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntil([&] { return world.Host() && world.Host()->IsInited(); }));
    // The host copied this number at load complete. The record's own default is 3, so 42 proves
    // the remote value was applied by then and not in a later frame.
    EXPECT_EQ(world.Script().countAtLoadComplete, 42);
    EXPECT_TRUE(log.Contains("Remote Config - SUCCESS! Pulled Remote Config Data"));
}

TEST(ServicesHost, AFetchEndingAfterLoadingIsAppliedByTheFrameLoop)
{
    ServicesTestWorld world;
    world.WriteRemoteValues(R"({"small_record": {"m_label": "tuned"}})");
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntil([&] { return world.Host() && world.Host()->IsInited(); }));
    // Waiting only brings the fetch to its end; the frame after it gives the loop its chance to
    // put the values into the record.
    world.StandIns().RemoteConfig().WaitForFetches();
    world.Frames(1);
    EXPECT_EQ(world.Host()->tuning.m_label, "tuned");
}

TEST(ServicesHost, TheSharedStartSetsThePlayersPropertiesAndScreensReachBothLogs)
{
    ServicesTestWorld world;
    ASSERT_TRUE(world.Boot());
    // Sent after Boot but before the host is inited. It must leave no trace, which is why the
    // lists further down hold "options" alone.
    world.Host()->DoGameEventChangeScreen("title");
    EXPECT_TRUE(world.StandIns().CrashLog().Records().empty()) << "before the shared start, dropped";
    ASSERT_TRUE(world.RunUntil([&] { return world.Host()->IsInited(); }));
    world.Host()->DoGameEventChangeScreen("options");

    // 7 is the m_version in the host's template. The first version is also 7 because the settings
    // store starts with no earlier one.
    EXPECT_EQ(services_tests::PropertiesInFile(world.StandIns().Analytics()),
              (std::vector<std::string>{"LarkVersion=7", "LarkVersionFirst=7", "IsTester=0"}));
    // The same screen change is written differently in each log: analytics gets the name with a
    // prefix, the crash log the bare "options".
    EXPECT_EQ(services_tests::EventNames(world.StandIns().Analytics()), std::vector<std::string>{"screen_opened_options"});
    ASSERT_EQ(world.StandIns().CrashLog().Records().size(), 1u);
    EXPECT_EQ(world.StandIns().CrashLog().Records()[0].text, "options");
    EXPECT_EQ(world.StandIns().Analytics().FilePath(), world.DataFolder() / "analytics.jsonl");
    EXPECT_TRUE(std::filesystem::exists(world.DataFolder() / "crashlog.jsonl"));
}

TEST(ServicesHost, AnalyticsFollowsTheConsentManager)
{
    ServicesTestWorld world;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntil([&] { return world.Host()->IsInited(); }));
    LGF::ConsentManager* consent = LGF::GameLGF::ConsentManager();
    ASSERT_NE(consent, nullptr);
    ASSERT_TRUE(consent->IsTrackingAllowed());
    world.Host()->DoGameEventChangeScreen("title");
    EXPECT_TRUE(world.StandIns().Analytics().CollectionEnabled());

    // Withdrawing this one consent is enough to end tracking, and collection stops inside the
    // call, with no frame run in between.
    consent->SetConsentServerConnect(LGF::ConsentStateType::NO);
    ASSERT_FALSE(consent->IsTrackingAllowed());
    EXPECT_FALSE(world.StandIns().Analytics().CollectionEnabled()) << "collection follows the answer";
    world.Host()->DoGameEventChangeScreen("options");
    EXPECT_EQ(services_tests::EventNames(world.StandIns().Analytics()), std::vector<std::string>{"screen_opened_title"});
    // Two records against one analytics event: the screen opened after the refusal is still in the
    // crash log.
    ASSERT_EQ(world.StandIns().CrashLog().Records().size(), 2u) << "the crash log asks no consent";
}

TEST(ServicesHost, TheAdvertisingProvidersPaidValuesReachAnalytics)
{
    // A paid value with fixed answers, standing in for the one an advert would bring.
    class PaidValue final : public LGF::AdManager::IAdValueArgs {
    public:
        std::int64_t Value() const override { return 2500; }
        std::string Currency() const override { return "EUR"; }
        std::int32_t Precision() const override { return 2; }
    };
    ServicesTestWorld world;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntil([&] { return world.Host()->IsInited(); }));
    // The cast gives null if another provider is installed, so the assertion stops the test before
    // the pointer is used.
    auto* sdk = dynamic_cast<LGF::AdProviderMobileSdk*>(LGF::GameLGF::AdManager()->GetProvider());
    ASSERT_NE(sdk, nullptr);
    // Start-up has to have connected this callback; calling it then plays the part of the SDK
    // reporting a payment. The temporary PaidValue lives only until that call returns.
    ASSERT_TRUE(sdk->OnAdValuePingback);
    sdk->OnAdValuePingback(PaidValue(), "LarkMediation");
    EXPECT_EQ(services_tests::EventNames(world.StandIns().Analytics()), std::vector<std::string>{"paid_ad_impression"});
}

TEST(ServicesHost, WithoutConsentAtTheSharedStartThePlayerIsNotDescribed)
{
    // Empty text means no consent record is stored at all, so the shared start runs with tracking
    // not allowed.
    ServicesTestWorld world("");
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntil([&] { return world.Host()->IsInited(); }));
    ASSERT_FALSE(LGF::GameLGF::ConsentManager()->IsTrackingAllowed());
    EXPECT_FALSE(world.StandIns().Analytics().CollectionEnabled());
    LGF::GameLGF::ConsentManager()->SetAge(30);
    // Consent given late opens collection for new events, but the player's properties are not
    // caught up on: the title event arrives while the property list stays empty.
    LGF::GameLGF::ConsentManager()->SetConsentServerConnect(LGF::ConsentStateType::YES);
    world.Host()->DoGameEventChangeScreen("title");
    EXPECT_TRUE(services_tests::PropertiesInFile(world.StandIns().Analytics()).empty());
    EXPECT_EQ(services_tests::EventNames(world.StandIns().Analytics()), std::vector<std::string>{"screen_opened_title"});
}

TEST(ServicesHost, AFailedDependencyCheckLeavesTheGameOnItsDefaults)
{
    ServicesTestWorld world;
    world.WriteRemoteValues(R"({"small_record": {"m_count": 42}})");
    world.StandIns().DependencyCheck().SetResult(platform::CloudDependencyStatus::UnavailableDisabled);
    platform::LogCapture log;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntil([&] { return world.Host() && world.Host()->IsInited(); }));
    // Extra frames give a late fetch or a second check time to show up, which the counts below
    // would reveal.
    world.Frames(3);
    world.Host()->DoGameEventChangeScreen("title");
    EXPECT_EQ(log.Count("Cloud: dependency check failed: UnavailableDisabled"), 1u);
    EXPECT_EQ(world.StandIns().DependencyCheck().ChecksStarted(), 1u);
    // The values file exists and holds 42, so zero reads show that no fetch got as far as opening
    // it, and m_count keeps its default of 3.
    EXPECT_EQ(world.StandIns().RemoteConfig().FileReads(), 0u);
    EXPECT_EQ(world.Host()->tuning.m_count, 3);
    EXPECT_TRUE(world.StandIns().CrashLog().Records().empty());
    EXPECT_TRUE(world.StandIns().Analytics().Events().empty());
}

} // namespace
