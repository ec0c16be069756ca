/*
 * Drives the dependency check, analytics, crash log, remote config and boolean reading with
 * scripted outcomes and injected clocks. Analytics and the crash log are checked twice, through
 * their in-memory state and through the JSON lines they leave in a temporary folder. The
 * dependency check answers only when Update is called, while remote config runs its continuation
 * on another thread, so its fixture waits on a promise. Remote config cases share a values file
 * and a settable clock, and follow a fixed order: write the file, fetch, activate, then read,
 * because a fetched value stays invisible until Activate.
 */
#include "platform/log/LogCapture.h"
#include "platform/services/JsonLinesFile.h"
#include "platform/services/cloud/CloudAnalytics.h"
#include "platform/services/cloud/CloudCrashLog.h"
#include "platform/services/cloud/CloudDependencyCheck.h"
#include "platform/services/cloud/CloudRemoteConfig.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>

using namespace platform;
using testing_support::TempDir;

namespace {

TEST(CloudDependencyCheck, CompletesOnlyWhenPumpedWithTheScriptedStatus)
{
    for (auto status : {CloudDependencyStatus::Available, CloudDependencyStatus::UnavailableUpdateRequired,
                        CloudDependencyStatus::UnavailableOther}) {
        // A new check for every status, so that the counts of started checks and given answers
        // begin at zero in each round.
        CloudDependencyCheck check;
        check.SetResult(status);
        std::vector<CloudDependencyStatus> answers;
        check.CheckAndFixAsync([&](CloudDependencyStatus s) { answers.push_back(s); });
        check.CheckAndFixAsync([&](CloudDependencyStatus s) { answers.push_back(s); });
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(check.ChecksStarted(), 1u) << "a second caller joins the running check";
        // Update returns the number of callers answered, not of checks run: two callers share one
        // check, so this is 2 while ChecksStarted stays 1.
        EXPECT_EQ(check.Update(), 2u);
        EXPECT_EQ(answers, (std::vector<CloudDependencyStatus>{status, status}));
        EXPECT_EQ(check.Update(), 0u) << "each check answers once";
    }
    EXPECT_EQ(CloudDependencyStatusName(CloudDependencyStatus::UnavailableUpdateRequired), "UnavailableUpdateRequired");
}

TEST(CloudAnalytics, WritesOrderedEventsAndPropertiesAsJsonLines)
{
    TempDir dir;
    CloudAnalytics analytics(dir.Path(), [] { return 1000.0; });
    analytics.LogEvent("result", {{"score", std::string("40-49")}, {"runs", std::string("7")}, {"progressed", std::string("true")}});
    analytics.LogEvent("paid_ad_impression", {{"valuemicros", std::int64_t{4200}}, {"currency", std::string("EUR")}});
    analytics.SetUserProperty("LarkVersion", "12");
    // The switch is itself written as a line. Two events, one property and this switch make the
    // four lines read back below; the event and the property that follow are discarded and only
    // raise Dropped to 2.
    analytics.SetCollectionEnabled(false);
    analytics.LogEvent("screen_opened_title");
    analytics.SetUserProperty("IsTester", "0");

    ASSERT_EQ(analytics.Events().size(), 2u);
    EXPECT_EQ(analytics.Dropped(), 2u);
    EXPECT_EQ(analytics.UserProperties().at("LarkVersion"), "12");
    EXPECT_FALSE(analytics.UserProperties().contains("IsTester"));

    auto lines = JsonLinesFile::ReadAll(dir.Path() / CloudAnalytics::kFileName);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["name"], "result");
    // The keys must come back in the order they were logged. A container that sorts its keys would
    // give progressed, runs, score and fail here.
    std::vector<std::string> order;
    for (const auto& [key, value] : lines[0]["params"].items()) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"score", "runs", "progressed"}));
    // The type is checked apart from the value, because a JSON 4200.0 would also compare equal to
    // 4200.
    EXPECT_TRUE(lines[1]["params"]["valuemicros"].is_number_integer());
    EXPECT_EQ(lines[1]["params"]["valuemicros"], 4200);
    EXPECT_EQ(lines[2]["kind"], "user_property");
    EXPECT_EQ(lines[3]["kind"], "collection");
    EXPECT_EQ(lines[3]["enabled"], false);
}

TEST(CloudCrashLog, KeepsLinesErrorsAndUserId)
{
    TempDir dir;
    CloudCrashLog crash(dir.Path(), [] { return 5.0; });
    crash.Log("title");
    crash.RecordHandledError("fetch failed");
    crash.SetUserId("player-1");
    // Setting the user id appends a record too, so the log line, the error and the id make three,
    // in call order.
    ASSERT_EQ(crash.Records().size(), 3u);
    EXPECT_EQ(crash.Records()[1].kind, CrashLogKind::HandledError);
    EXPECT_EQ(crash.UserId(), "player-1");
    auto lines = JsonLinesFile::ReadAll(dir.Path() / CloudCrashLog::kFileName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "log");
    EXPECT_EQ(lines[0]["text"], "title");
    EXPECT_EQ(lines[2]["kind"], "user_id");
}

// Gives the cases a values file, a clock and a blocking fetch. The configs read the clock through
// a lambda that captures the fixture, so a test moves time by changing now.
class RemoteConfigTest : public testing::Test {
protected:
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before a later fetch reads it.
    void WriteValues(const std::string& text)
    {
        std::ofstream(file) << text;
    }
    // Turns the asynchronous fetch into a blocking call. The wait is needed because the
    // continuation refers to locals of this method; a continuation that never ran would hang the
    // test here.
    FetchTaskResult Fetch(CloudRemoteConfig& config, double cache = 0.0)
    {
        std::promise<FetchTaskResult> done;
        const auto mainThread = std::this_thread::get_id();
        config.FetchAsync(cache, [&](FetchTaskResult result) {
            // Written before set_value, so the flag is visible to the test thread once get
            // returns.
            continuationOnWorker = std::this_thread::get_id() != mainThread;
            done.set_value(result);
        });
        return done.get_future().get();
    }

    TempDir dir;
    // Built from dir, so it has to stay declared after it: members are initialised in declaration
    // order.
    std::filesystem::path file = dir.Path() / "remote_config.json";
    double now = 1'700'000'000.0;
    bool continuationOnWorker = false;
};

TEST_F(RemoteConfigTest, ScriptedFetchesReachTheirStatus)
{
    struct Case {
        FetchScript script;
        FetchTaskResult task;
        LastFetchStatus status;
        FetchFailureReason reason;
        RemoteValueSource sourceAfterActivate;
    };
    // Only Success makes the remote value readable. Pending and Cancelled both end the task as
    // Cancelled but differ in what they leave behind: Pending keeps the status Pending with no
    // reason, Cancelled leaves a Failure with reason Error.
    const std::vector<Case> cases{
        {FetchScript::Success, FetchTaskResult::Completed, LastFetchStatus::Success, FetchFailureReason::None, RemoteValueSource::Remote},
        {FetchScript::Error, FetchTaskResult::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error, RemoteValueSource::Default},
        {FetchScript::Throttled, FetchTaskResult::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled, RemoteValueSource::Default},
        {FetchScript::Pending, FetchTaskResult::Cancelled, LastFetchStatus::Pending, FetchFailureReason::None, RemoteValueSource::Default},
        {FetchScript::Cancelled, FetchTaskResult::Cancelled, LastFetchStatus::Failure, FetchFailureReason::Error, RemoteValueSource::Default},
    };
    WriteValues(R"({"flow_testing": {"a": 1}, "churn_likely": "true"})");
    for (const auto& c : cases) {
        CloudRemoteConfig config(file, [this] { return now; });
        config.SetDefaults({{"flow_testing", R"({"a":0})"}, {"difficulty_testing", "{}"}});
        config.ScriptNextFetch(c.script, 600.0);
        EXPECT_EQ(Fetch(config), c.task) << FetchTaskResultName(c.task);
        EXPECT_TRUE(continuationOnWorker);
        const auto info = config.Info();
        EXPECT_EQ(info.status, c.status) << LastFetchStatusName(c.status);
        EXPECT_EQ(info.reason, c.reason);
        // The end time is the clock at the fetch plus the scripted 600 seconds, here
        // 1'700'000'600.
        if (c.reason == FetchFailureReason::Throttled) {
            EXPECT_DOUBLE_EQ(info.throttledEndTime, now + 600.0);
        }
        EXPECT_EQ(config.Activate(), c.status == LastFetchStatus::Success);
        // One name for each source: flow_testing is in the file and the defaults,
        // difficulty_testing only in the defaults, unknown in neither.
        EXPECT_EQ(config.GetValue("flow_testing").source, c.sourceAfterActivate);
        EXPECT_EQ(config.GetValue("difficulty_testing").source, RemoteValueSource::Default);
        EXPECT_EQ(config.GetValue("unknown").source, RemoteValueSource::Static);
    }
}

TEST_F(RemoteConfigTest, RemoteValuesAreTextAndObjectsBecomeCompactJson)
{
    WriteValues(R"({"flow_testing": {"a": 1, "b": [2]}, "churn_likely": "true"})");
    CloudRemoteConfig config(file, [this] { return now; });
    Fetch(config);
    // No defaults are set in this test, so a value that is fetched but not activated reads as
    // Static rather than Default.
    EXPECT_EQ(config.GetValue("flow_testing").source, RemoteValueSource::Static) << "not active before Activate";
    ASSERT_TRUE(config.Activate());
    EXPECT_FALSE(config.Activate()) << "nothing new the second time";
    EXPECT_EQ(config.GetValue("flow_testing").text, R"({"a":1,"b":[2]})");
    EXPECT_EQ(config.GetValue("churn_likely").AsBool(), true);
}

TEST_F(RemoteConfigTest, CacheServesRecentValuesAndThrottleBlocksUntilItsEnd)
{
    WriteValues(R"({"k": "1"})");
    CloudRemoteConfig config(file, [this] { return now; });
    Fetch(config, 3600.0);
    config.Activate();
    WriteValues(R"({"k": "2"})");
    now += 100.0;
    // Only 100 of the 3600 seconds have passed, so the new text in the file is not looked at and
    // the read count stays 1.
    Fetch(config, 3600.0);
    config.Activate();
    EXPECT_EQ(config.GetValue("k").text, "1") << "served from the cache";
    EXPECT_EQ(config.FileReads(), 1u);
    // The clock is now 3700 seconds past the first fetch, beyond the allowed age, so the next
    // fetch reads the file again.
    now += 3600.0;
    Fetch(config, 3600.0);
    config.Activate();
    EXPECT_EQ(config.GetValue("k").text, "2");

    // The script covers one fetch, but the throttle it starts lasts 50 seconds. The unscripted
    // fetch at 49 seconds still fails; the one at 51 seconds completes.
    config.ScriptNextFetch(FetchScript::Throttled, 50.0);
    Fetch(config);
    now += 49.0;
    EXPECT_EQ(Fetch(config), FetchTaskResult::Faulted) << "still throttled";
    EXPECT_EQ(config.Info().reason, FetchFailureReason::Throttled);
    now += 2.0;
    EXPECT_EQ(Fetch(config), FetchTaskResult::Completed);
}

TEST_F(RemoteConfigTest, BrokenValuesFileFailsTheFetchAndMissingFileDefinesNothing)
{
    {
        // Has to exist before the fetch, so that the error logged for the broken file lands in it.
        LogCapture capture;
        WriteValues("{ not json");
        CloudRemoteConfig config(file, [this] { return now; });
        config.SetDefaults({{"k", "d"}});
        EXPECT_EQ(Fetch(config), FetchTaskResult::Faulted);
        EXPECT_EQ(config.Info().status, LastFetchStatus::Failure);
        EXPECT_EQ(config.GetValue("k").source, RemoteValueSource::Default);
        EXPECT_EQ(capture.Lines().at(0).level, LogLevel::Error);
    }
    // Unlike a broken file, a missing one lets the fetch complete with no values, so the default
    // still answers after Activate.
    std::filesystem::remove(file);
    CloudRemoteConfig config(file, [this] { return now; });
    config.SetDefaults({{"k", "d"}});
    EXPECT_EQ(Fetch(config), FetchTaskResult::Completed);
    config.Activate();
    EXPECT_EQ(config.GetValue("k").source, RemoteValueSource::Default);
}

TEST(RemoteValue, ReadsBooleansLikeTheService)
{
    // Letter case is ignored and empty text means false. Text that is neither a yes nor a no, such
    // as "2", gives no answer instead of false.
    const std::vector<std::pair<std::string, std::optional<bool>>> cases{
        {"true", true}, {"TRUE", true}, {"1", true}, {"yes", true}, {"on", true},
        {"false", false}, {"0", false}, {"", false}, {"off", false}, {"maybe", std::nullopt}, {"2", std::nullopt}};
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ((RemoteValue{text, RemoteValueSource::Remote}.AsBool()), expected) << text;
}

} // namespace
