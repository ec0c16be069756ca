/*
 * Fixes how the records exchanged with the game server are written and read, and how a server's
 * selection rules are matched against a client's values. Both sides of a selection keep keys and
 * values in two parallel lists, so the tests look closely at order, replacement and lists of
 * unequal length. The matching itself is tested by a table of cases.
 */
#include "services/server/ClientSelectionParams.h"
#include "services/server/RequestFetch.h"
#include "services/server/RequestSubmit.h"
#include "services/server/ResponseFetch.h"
#include "services/server/ServerSelectionParams.h"

#include "platform/data/JsonRecord.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using LarkGameServerShared::ClientSelectionParams;
using LarkGameServerShared::ServerSelectionParams;

TEST(GameServerRecords, WireTextKeepsDeclarationOrderAndSixtyFourBitTimes)
{
    LarkGameServerIO::RequestSubmit submit{"u-1", "support", R"({"a":1})"};
    EXPECT_EQ(platform::JsonRecord::Write(submit), R"({"uid":"u-1","dataType":"support","dataValue":"{\"a\":1}"})");

    LarkGameServerIO::RequestFetch fetch;
    // The second sku replaces the value in place instead of adding a key, so pc stands first and
    // lang stays second.
    fetch.AddSelector("sku", "google").AddSelector("lang", "en").AddSelector("sku", "pc");
    fetch.dataTypes = {"gift", "news"};
    EXPECT_EQ(platform::JsonRecord::Write(fetch),
              R"({"staging":false,"selectors":{"keys":["sku","lang"],"val":["pc","en"]},"dataTypes":["gift","news"]})");

    // The server time is in milliseconds and too large for 32 bits, so a narrower field would fail
    // the comparison below.
    auto response = platform::JsonRecord::Read<LarkGameServerIO::ResponseFetch>(
        R"({"items":[{"dataType":"news","data":"{}"},{"dataType":"news","data":"second"}],"serverTime":1735689600123})");
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->serverTime, 1735689600123);
    EXPECT_EQ(response->GetData("news"), std::optional<std::string>("{}")) << "the first item of a kind";
    EXPECT_EQ(response->GetData("gift"), std::nullopt);
    response->AddItem("gift", "g");
    EXPECT_EQ(response->GetData("gift"), std::optional<std::string>("g"));
}

TEST(GameServerRecords, ClientValuesKeepTheirPlaceAndMissingOnesReadAsNone)
{
    ClientSelectionParams client;
    client.SetValue("a", "1").SetValue("b", "2").SetValue("a", "3");
    EXPECT_EQ(client.keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(client.val, (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(client.GetIndex("b"), 1);
    EXPECT_EQ(client.GetIndex("c"), -1);
    // Here b has index 1 but the value list holds one entry. The read gives none instead of
    // running past the end, and setting b afterwards fills the gap.
    auto uneven = platform::JsonRecord::Read<ClientSelectionParams>(R"({"keys":["a","b"],"val":["1"]})");
    ASSERT_TRUE(uneven.has_value());
    EXPECT_EQ(uneven->GetValue("b"), std::nullopt) << "nothing indexes past the values";
    uneven->SetValue("b", "2");
    EXPECT_EQ(uneven->GetValue("b"), std::optional<std::string>("2"));
}

// Each entry of serverVals is a comma-separated list of the values accepted for the key at the
// same position in serverKeys.
struct MatchCase {
    const char* name;
    std::vector<std::string> serverKeys;
    std::vector<std::string> serverVals;
    std::vector<std::pair<std::string, std::string>> client;
    bool matches;
};

class SelectionMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(SelectionMatch, EveryServerKeyNeedsAnAcceptedClientValue)
{
    const MatchCase& c = GetParam();
    ServerSelectionParams server;
    server.keys = c.serverKeys;
    server.val = c.serverVals;
    ClientSelectionParams client;
    for (const auto& [key, value] : c.client) client.SetValue(key, value);
    EXPECT_EQ(server.MatchAllCriteria(client), c.matches);
}

// An empty client value is refused even though the list "a," has an empty part after its comma. A
// server key with no entry in the values cannot be met, so lang fails the match although sku fits.
// With no keys at all there is nothing to fail, and any client matches.
const MatchCase kMatchCases[] = {
    {"FirstOfTwo", {"sku"}, {"a,b"}, {{"sku", "a"}}, true},
    {"SecondOfTwo", {"sku"}, {"a,b"}, {{"sku", "b"}}, true},
    {"CaseDiffers", {"sku"}, {"a,b"}, {{"sku", "A"}}, false},
    {"ClientLacksTheKey", {"sku"}, {"a"}, {{"lang", "a"}}, false},
    {"ClientValueEmpty", {"sku"}, {"a,"}, {{"sku", ""}}, false},
    {"ServerKeyWithoutValue", {"sku", "lang"}, {"a"}, {{"sku", "a"}, {"lang", "en"}}, false},
    {"NoServerKeys", {}, {}, {}, true},
};
INSTANTIATE_TEST_SUITE_P(Table, SelectionMatch, ::testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameServerRecords, ServerValuesAndDates)
{
    ServerSelectionParams server;
    // Adding a second value to sku extends its list to "a,b", whereas SetValues further down
    // replaces the list with c alone.
    server.AddValue("sku", "a").AddValue("sku", "b").AddNewCriteria("lang", "en");
    EXPECT_EQ(server.GetValuesCSV("sku"), std::optional<std::string>("a,b"));
    EXPECT_EQ(server.GetValues("sku"), (std::optional<std::vector<std::string>>({"a", "b"})));
    EXPECT_EQ(server.GetValues("none"), std::nullopt);
    server.SetValues("sku", "c");
    EXPECT_EQ(server.GetValuesCSV("sku"), std::optional<std::string>("c"));
    EXPECT_TRUE(ServerSelectionParams::HasStringInCSV("b", "a,b"));
    EXPECT_FALSE(ServerSelectionParams::HasStringInCSV("B", "a,b"));

    EXPECT_TRUE(server.IsDateValid(5)) << "open both ways";
    // The start belongs to the range and the end does not: 100 and 199 are valid, 99 and 200 are
    // not.
    server.SetStartDate(100).SetEndDate(200);
    EXPECT_FALSE(server.IsDateValid(99));
    EXPECT_TRUE(server.IsDateValid(100));
    EXPECT_TRUE(server.IsDateValid(199));
    EXPECT_FALSE(server.IsDateValid(200));
    // An end of 0 means no end, so a time far beyond the former limit of 200 is valid again.
    server.SetEndDate(0);
    EXPECT_TRUE(server.IsDateValid(1'000'000));
}

} // namespace
