/*
 * Checks the path of remote config values from registration to the records that use them. Records
 * register a key, a consumer and a default text; Init then waits for the shared cloud start, whose
 * success sends defaults to the service and begins a fetch on a worker thread. The worker only
 * logs and leaves its result, and UpdateRemoteConfig later takes it on the main thread and calls
 * the consumers. A failed start or fetch leaves records at their code defaults. The tests drive
 * these steps by hand, so the order of calls is fixed.
 */
#include "../support/CloudWorld.h"
#include "../support/SmallRecord.h"

#include "platform/log/LogCapture.h"
#include "services/remote/RemoteConfigCloud.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using services_tests::CloudWorld;
using services_tests::SmallRecord;

namespace {

class RemoteConfigCloudTest : public testing::Test {
protected:
    CloudWorld world;
    // Declared after the world because it is built from two of the world's members. Members are
    // destroyed in reverse, so the backend also goes first.
    LGF::RemoteConfigCloud backend{world.cloud, world.remote};

    // Init, the shared start's answer, the fetch on its worker.
    void StartAndFetch()
    {
        backend.Init();
        world.PumpCheck();
        // Blocks until the worker has finished. Without it, a following UpdateRemoteConfig could
        // run before there is a result, and the tests would depend on timing.
        world.remote.WaitForFetches();
    }
};

// One fetch outcome with the line logged by the worker, the line logged by the main thread, and
// whether the fetched value reaches the record.
struct FetchCase {
    std::string name;
    platform::FetchScript script;
    std::string workerLine;
    std::string mainLine; // empty: the main thread's line is the throttle's
    bool consumerCalled;
};

std::ostream& operator<<(std::ostream& out, const FetchCase& row) { return out << row.name; }

class RemoteConfigFetch : public RemoteConfigCloudTest, public testing::WithParamInterface<FetchCase> {};

TEST_P(RemoteConfigFetch, EachOutcomeHasItsLinesAndOnlySuccessReachesTheRecords)
{
    const FetchCase& row = GetParam();
    // 42 differs from the record's code default of 3, so the count shows whether the remote value
    // was applied.
    world.WriteRemoteValues(R"({"small_record": {"m_count": 42}})");
    SmallRecord record;
    record.InitRemoteConfig(backend);
    // Must be set before the fetch begins. The 90 seconds give the end of the throttling, which
    // the expected main line computes as the world's time plus 90.
    world.remote.ScriptNextFetch(row.script, 90.0);

    platform::LogCapture log;
    StartAndFetch();
    EXPECT_TRUE(log.Contains(row.workerLine)) << "the worker's line comes before the frame";
    EXPECT_EQ(record.m_count, 3) << "nothing is applied off the main thread";

    log.Clear();
    backend.UpdateRemoteConfig();
    const std::string mainLine =
        row.mainLine.empty() ? "Remote Config - Fetch throttled until " + LGF::RemoteConfigCloud::FormatLocalTime(world.now + 90.0)
                             : row.mainLine;
    // The whole log is compared, so the update must write this one line and nothing else.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{mainLine});
    EXPECT_EQ(record.m_count, row.consumerCalled ? 42 : 3);
    // Readiness follows from the shared start and not from the fetch, so it holds for failed
    // fetches as well.
    EXPECT_TRUE(backend.IsReady());

    log.Clear();
    backend.UpdateRemoteConfig();
    EXPECT_TRUE(log.Texts().empty()) << "a result is handled once";
}

// The worker cannot tell all outcomes apart: error and throttled share its faulted line, and
// pending and cancelled share the cancelled one. The main thread's line separates throttled from
// error and pending from cancelled, but error and cancelled end in the same text.
INSTANTIATE_TEST_SUITE_P(
    Rows, RemoteConfigFetch,
    testing::Values(
        FetchCase{"Success", platform::FetchScript::Success, "Remote Config: - Fetch completed successfully!",
                  "Remote Config - SUCCESS! Pulled Remote Config Data", true},
        FetchCase{"Error", platform::FetchScript::Error,
                  "Remote Config - Fetch was Faulted. This is expected when running in the editor.",
                  "Remote Config - Fetch failed for unknown reason", false},
        FetchCase{"Throttled", platform::FetchScript::Throttled,
                  "Remote Config - Fetch was Faulted. This is expected when running in the editor.", "", false},
        FetchCase{"Pending", platform::FetchScript::Pending, "Remote Config - Fetch was cancelled",
                  "Remote Config - Latest Fetch call still pending.", false},
        FetchCase{"Cancelled", platform::FetchScript::Cancelled, "Remote Config - Fetch was cancelled",
                  "Remote Config - Fetch failed for unknown reason", false}),
    [](const testing::TestParamInfo<FetchCase>& info) { return info.param.name; });

TEST_F(RemoteConfigCloudTest, DefaultsGoToTheServiceAndTheCacheIsSixHoursOnceReady)
{
    SmallRecord record;
    record.InitRemoteConfig(backend);
    // The cache time is zero until the backend is ready and becomes six hours with the shared
    // start.
    EXPECT_EQ(backend.CacheTime().count(), 0);
    backend.Init();
    EXPECT_FALSE(backend.IsReady()) << "waiting for the shared start";
    world.PumpCheck();
    EXPECT_TRUE(backend.IsReady());
    EXPECT_EQ(backend.CacheTime().count(), 6);
    const platform::RemoteValue value = world.remote.GetValue("small_record");
    EXPECT_EQ(value.source, platform::RemoteValueSource::Default);
    EXPECT_EQ(value.text, record.DefaultData());
    // The fetch set off by the shared start is allowed to end before the test's objects are
    // destroyed.
    world.remote.WaitForFetches();
}

// The service would answer for this key with the default the record gave it. The consumer is not
// called for such a value, which the untouched validation count shows.
TEST_F(RemoteConfigCloudTest, AKeyTheServiceLacksKeepsItsDefaults)
{
    world.WriteRemoteValues(R"({"other": {"m_count": 42}})");
    SmallRecord record;
    record.InitRemoteConfig(backend);
    StartAndFetch();
    backend.UpdateRemoteConfig();
    EXPECT_TRUE(record.IsAtCodeDefaults());
    EXPECT_EQ(record.validations, 0) << "the service's in-app default is not handed back";
}

// The warning is about the default, which came too late for the start. The consumer itself is on
// the list by the time of the update and receives the fetched label.
TEST_F(RemoteConfigCloudTest, ALateRegistrationIsLoggedAndStillUpdated)
{
    world.WriteRemoteValues(R"({"small_record": {"m_label": "late"}})");
    backend.Init();
    world.PumpCheck();
    platform::LogCapture log;
    SmallRecord record;
    record.InitRemoteConfig(backend);
    EXPECT_TRUE(log.Contains("Remote Config: Config small_record was registered after fetch. May not get proper defaults."));
    world.remote.WaitForFetches();
    backend.UpdateRemoteConfig();
    EXPECT_EQ(record.m_label, "late");
}

TEST_F(RemoteConfigCloudTest, TwoRecordsUnderOneKeyBothUpdateAndTheLaterGivesTheDefault)
{
    world.WriteRemoteValues(R"({"shared": {"m_count": 12}})");
    SmallRecord first("shared");
    SmallRecord second("shared");
    // Changed before registering, so that the two default texts differ and the assertion on the
    // stored one shows which record won.
    second.m_label = "second";
    first.InitRemoteConfig(backend);
    second.InitRemoteConfig(backend);
    EXPECT_EQ(backend.Defaults().at("shared"), second.DefaultData());
    StartAndFetch();
    backend.UpdateRemoteConfig();
    EXPECT_EQ(first.m_count, 12);
    EXPECT_EQ(second.m_count, 12);
    // The remote text holds only the count. Fields it leaves out keep the value they had.
    EXPECT_EQ(second.m_label, "second");
}

TEST_F(RemoteConfigCloudTest, AFailedSharedStartFetchesNothingAndReadsGiveTheFallback)
{
    world.WriteRemoteValues(R"({"small_record": {"m_count": 42}, "flag": "true"})");
    // The outcome is set before Init, so the backend sees the shared start fail when the check is
    // pumped.
    world.check.SetResult(platform::CloudDependencyStatus::UnavailableMissing);
    SmallRecord record;
    record.InitRemoteConfig(backend);
    platform::LogCapture log;
    backend.Init();
    world.PumpCheck();
    world.remote.WaitForFetches();
    backend.UpdateRemoteConfig();
    EXPECT_TRUE(log.Contains("Remote Config: no shared cloud start; records keep their code defaults"));
    // No fetch may be started at all; zero file reads show that the service was not touched.
    EXPECT_EQ(world.remote.FileReads(), 0u);
    EXPECT_FALSE(backend.IsReady());
    EXPECT_TRUE(backend.GetRemoteValueBool("flag", true));
    // The file says true for this flag, so getting false proves that the fallback was returned and
    // not a fetched value.
    EXPECT_FALSE(backend.GetRemoteValueBool("flag", false));
    EXPECT_TRUE(record.IsAtCodeDefaults());
}

TEST_F(RemoteConfigCloudTest, DirectReadsAfterTheFetch)
{
    // The values cover a yes that counts as true, a word that is no boolean, a partial record, and
    // text that is not complete JSON.
    world.WriteRemoteValues(R"({"churn_likely": "yes", "flag": "maybe", "small_record": {"m_count": 5}, "broken": "{"})");
    StartAndFetch();
    backend.UpdateRemoteConfig();
    EXPECT_TRUE(backend.GetIsChurnLikely());
    EXPECT_TRUE(backend.GetRemoteValueBool("flag", true)) << "not a boolean: the fallback";
    EXPECT_FALSE(backend.GetRemoteValueBool("flag", false));
    const auto read = backend.GetRemoteValue<SmallRecord>("small_record");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->m_count, 5);
    // The fetched record is built from its code defaults, and the remote text then overwrites only
    // the fields it names.
    EXPECT_EQ(read->m_label, "plain");
    EXPECT_FALSE(backend.GetRemoteValue<SmallRecord>("broken").has_value());
}

TEST_F(RemoteConfigCloudTest, AThrowingConsumerIsLoggedAndTheOthersStillUpdate)
{
    world.WriteRemoteValues(R"({"first": {"m_count": 1}, "second": {"m_count": 2}})");
    // The returned registration has to be kept in a variable: destroying it removes the consumer,
    // and the throwing callback would then not run.
    auto registration = backend.RegisterConfigConsumer(
        "first", [](const std::string&) { throw std::runtime_error("bad consumer"); }, "{}");
    SmallRecord second("second");
    second.InitRemoteConfig(backend);
    StartAndFetch();
    platform::LogCapture log;
    backend.UpdateRemoteConfig();
    EXPECT_TRUE(log.Contains("Remote Config: update of first failed: bad consumer"));
    EXPECT_EQ(second.m_count, 2);
}

// The consumer for a changes the list while it is being walked: it removes b, which has not been
// reached, and adds c. The walk must skip the removed entry and must not call the new one, so only
// a1 is recorded.
TEST_F(RemoteConfigCloudTest, AConsumerRegisteredDuringTheWalkWaitsAndADestroyedOneIsSkipped)
{
    world.WriteRemoteValues(R"({"a": "1", "b": "2", "c": "3"})");
    std::vector<std::string> calls;
    // Lives outside the callback so that the new consumer stays registered after the callback
    // returns.
    LGF::RemoteConfigBase::Registration lateRegistration;
    // Held by pointer so that the callback can destroy the registration at a chosen moment.
    auto doomed = std::make_unique<LGF::RemoteConfigBase::Registration>();
    auto first = backend.RegisterConfigConsumer(
        "a",
        [&](const std::string& text) {
            calls.push_back("a" + text);
            doomed.reset();
            lateRegistration = backend.RegisterConfigConsumer(
                "c", [&](const std::string& late) { calls.push_back("c" + late); }, "{}");
        },
        "{}");
    *doomed = backend.RegisterConfigConsumer("b", [&](const std::string& text) { calls.push_back("b" + text); }, "{}");
    StartAndFetch();
    backend.UpdateRemoteConfig();
    EXPECT_EQ(calls, std::vector<std::string>{"a1"});
    // The two are a and the late c; b left when its registration was destroyed.
    EXPECT_EQ(backend.ConsumerCount(), 2u);
}

TEST(RemoteConfigCloudTime, ThrottleEndIsLocalDateAndTime)
{
    const char* previous = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer from getenv. The pointer is
    // later used only to tell whether the variable was set.
    const std::string saved = previous ? previous : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library read the changed variable; local time conversion might otherwise keep
    // the old zone.
    tzset();
    EXPECT_EQ(LGF::RemoteConfigCloud::FormatLocalTime(0.0), "1970-01-01 00:00:00");
    // The fraction is cut, not rounded: 50.7 seconds is shown as 50.
    EXPECT_EQ(LGF::RemoteConfigCloud::FormatLocalTime(1'700'000'090.7), "2023-11-14 22:14:50");
    setenv("TZ", "XYZ-1", 1); // one hour east of UTC
    tzset();
    EXPECT_EQ(LGF::RemoteConfigCloud::FormatLocalTime(1'700'000'090.0), "2023-11-14 23:14:50");
    // The time zone belongs to the whole process, so it is put back for the tests that follow,
    // including the case where it was not set at all.
    if (previous) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

} // namespace
