/*
 * Checks the full support report from the running game to the bytes the server receives.
 * SupportWorld supplies fixed facts, SupportData::Gather copies them, and LarkspireCentralClient
 * posts them to a loopback server that logs the request and answers with a key. The wire tests
 * call Submit first and then read the logged request, comparing it with a golden file or parsing
 * it back. Because the world and its clock stand still, gathering again later gives the same
 * report.
 */
#include "ServerTestWorld.h"
#include "SupportWorld.h"

#include "platform/data/JsonRecord.h"
#include "platform/routine/Scheduler.h"
#include "services/server/LarkspireCentralClient.h"
#include "services/server/SupportData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using server_tests::SupportWorld;

// Trailing newlines are removed because a text file usually ends with one and the request body
// does not. A file that cannot be opened gives an empty string, so the comparison fails rather
// than the read.
std::string ReadGolden(const std::string& name)
{
    std::ifstream in(testing_support::TestSourcePath("services/server/golden/" + name));
    std::stringstream text;
    text << in.rdbuf();
    std::string golden = text.str();
    while (!golden.empty() && golden.back() == '\n') golden.pop_back();
    return golden;
}

// The golden text leaves the machine's own OS description as "@OS@".
std::string WithOs(std::string golden, const std::string& os)
{
    const std::string mark = "@OS@";
    // The search goes on after the inserted text, so an OS description that contained the mark
    // itself could not cause an endless loop.
    for (auto at = golden.find(mark); at != std::string::npos; at = golden.find(mark, at + os.size()))
        golden.replace(at, mark.size(), os);
    return golden;
}

TEST(SupportDataGather, TakesEveryFactOfTheRunningGame)
{
    SupportWorld world;
    SupportData report;
    report.Gather(world.Sources());

    EXPECT_EQ(report.uid, "user-7f3a");
    EXPECT_EQ(report.extraDataKey, "");
    EXPECT_EQ(report.title, "bopple");
    EXPECT_EQ(report.sku, "google");
    EXPECT_EQ(report.version, "1.4.2 142-57");
    EXPECT_EQ(report.language, "de");
    EXPECT_EQ(report.device, "Pebble Phone 7");
    EXPECT_EQ(report.os, world.device->OsDescription());
    // Local wall-clock 11:00:00.250, and the trusted time 90 s on from it.
    EXPECT_EQ(report.systemTime, 1'715'338'800'250);
    EXPECT_EQ(report.antiTamperTime, 1'715'338'890'250);
    // The two times above are in milliseconds and this offset is in seconds: they differ by 90,000
    // ms, which is 90.
    EXPECT_EQ(report.timeOffset, 90);
    EXPECT_TRUE(report.hasTimeSync);

    EXPECT_EQ(report.premium, 0);
    // The world adds 75; the other 200 are there from setting up the inventory.
    EXPECT_EQ(report.gems, 275);
    // Keys come back in the order they were added, not sorted, and the golden text depends on that
    // order.
    EXPECT_EQ(report.stats.Keys(), (std::vector<std::string>{"totalRuns", "bestScore"}));
    EXPECT_EQ(report.stats.GetStat("bestScore"), 340.5f);
    EXPECT_EQ(report.playerData.totalScore, 4210);
    EXPECT_EQ(report.playerData.prizeTokens, 3);
    std::vector<std::string> owned;
    for (const auto& item : report.owned.Items) owned.push_back(item.Id + " x" + std::to_string(item.RemainingUses));
    // The world awards revive and then odela. The tovrin in front comes from setting up the
    // inventory, not from an award.
    EXPECT_EQ(owned, (std::vector<std::string>{"tovrin x1", "revive x3", "odela x1"}));
    EXPECT_EQ(report.logs, (std::vector<std::string>{"Prize timer reset", "RequestNetworkTimeUpdate"}));
    // Logged at 1.5 s and 62.25 s of game time.
    EXPECT_EQ(report.logTimes, (std::vector<std::int32_t>{1500, 62250}));
}

// The report is declared outside the block, so the world and its inventory are gone when the items
// are read. Gather must therefore copy them and not keep pointers.
TEST(SupportDataGather, ACopyOfTheOwnedItemsOutlivesTheInventory)
{
    SupportData report;
    {
        SupportWorld world;
        report.Gather(world.Sources());
    }
    ASSERT_EQ(report.owned.Items.size(), 3u);
    EXPECT_EQ(report.owned.Items[1].Id, "revive");
}

class SupportSubmitWire : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Logs the request before answering, so once Submit returns, `seen` holds what was sent.
        server.Routes().Post("/Prod/submit/bopple", [this](const httplib::Request& request, httplib::Response& response) {
            seen.Record(request);
            response.set_content(R"({"result":"ok","key":"k-2024-05"})", "application/json");
        });
        server.Start();
    }

    // Posts the report and runs frames (on the manual clock, which stays still) until it completes.
    std::optional<std::string> Submit()
    {
        // The client lives only for this call, and its sources are fetched through the callback,
        // so the report shows the world as it is when the client asks.
        LarkspireCentralClient client(server_tests::TrustingSettings(server), scheduler, world.clock,
                                      [this] { return world.Sources(); });
        client.Init("user-7f3a");
        int completions = 0;
        std::optional<std::string> key;
        client.PostSupportData([&](std::optional<std::string> answer) {
            ++completions;
            key = std::move(answer);
        });
        // EXPECT and not ASSERT, because googletest's ASSERT macros return void and this function
        // returns a value.
        EXPECT_TRUE(server_tests::FramesUntil([&] { return completions > 0; }, [this] { scheduler.RunFrame(0.016f, 0.016f); }));
        EXPECT_EQ(completions, 1);
        return key;
    }

    SupportWorld world;
    platform::Scheduler scheduler;
    net_testing::TestServer server{&server_tests::Certificate()};
    server_tests::RequestLog seen;
};

TEST_F(SupportSubmitWire, TheSubmitIsTheGoldenText)
{
    EXPECT_EQ(Submit(), std::optional<std::string>("k-2024-05"));
    // Exactly one request: the client must not send the report twice.
    ASSERT_EQ(seen.Count(), 1);
    const server_tests::SeenRequest request = seen.Last();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/Prod/submit/bopple");
    EXPECT_EQ(request.accept, "application/json");
    EXPECT_EQ(request.contentType, "text/plain; charset=utf-8");
    const std::string os = world.device->OsDescription();
    // The report is JSON inside a JSON string, so a quote or backslash would be escaped on the
    // wire, while WithOs inserts the text as it is. Such a machine fails here with a clear message
    // and not in the long comparison below.
    ASSERT_EQ(os.find_first_of("\"\\"), std::string::npos) << "the golden text cannot hold this OS text";
    EXPECT_EQ(request.body, WithOs(ReadGolden("support_submit.json"), os));
}

TEST_F(SupportSubmitWire, TheCarriedReportReadsBackWithItsKeysInOrder)
{
    Submit();
    // ordered_json keeps keys in document order; the plain json type would sort them and hide a
    // change of order.
    const auto submit = nlohmann::ordered_json::parse(seen.Last().body);
    // The report travels as text inside the submit, so it is parsed a second time below.
    ASSERT_TRUE(submit["dataValue"].is_string());
    const std::string dataValue = submit["dataValue"].get<std::string>();
    const auto report = nlohmann::ordered_json::parse(dataValue);
    std::vector<std::string> keys;
    for (const auto& item : report.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"uid", "extraDataKey", "title", "sku", "version", "language", "device", "os",
                                              "systemTime", "antiTamperTime", "timeOffset", "hasTimeSync", "premium",
                                              "gems", "stats", "owned", "logs", "logTimes", "playerData"}));
    const auto readBack = platform::JsonRecord::Read<SupportData>(dataValue);
    ASSERT_TRUE(readBack.has_value());
    SupportData gathered;
    gathered.Gather(world.Sources());
    // Compares the written forms, which covers all the written fields at once and needs no
    // equality operator on SupportData.
    EXPECT_EQ(platform::JsonRecord::Write(*readBack), platform::JsonRecord::Write(gathered));
}

} // namespace
