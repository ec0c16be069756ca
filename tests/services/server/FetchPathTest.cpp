/*
 * Drives the client's fetch of server updates from request to effect: the exact request text, the
 * reading of the answer, and what that answer does to the clock, the pending gift, the news and
 * the logs. The fetch tests set a canned answer on a local server, start a request and run frames
 * until the client stops fetching. The gift and news tests skip the network and hand answer text
 * straight to ApplyServerUpdate. FetchWorld owns the state the client changes, so it has to
 * outlive the client, and the process-wide support log is read only from a mark onwards.
 */
#include "ServerTestWorld.h"
#include "SupportWorld.h"

#include "core/localisation/Localisation.h"
#include "platform/engine/Time.h"
#include "platform/routine/Scheduler.h"
#include "services/analytics/ICrashReporting.h"
#include "services/server/LarkspireCentralClient.h"
#include "services/server/NewsUpdate.h"
#include "services/server/SupportData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using server_tests::SupportWorld;
using Client = LarkspireCentralClient;

// Keeps the texts given to ReportLog so that tests can count and compare them; the other reports
// are dropped.
class RecordingCrashLog : public LGF::ICrashReporting {
public:
    void Init(CanTrackDelegate, const std::string&) override {}
    void ReportLog(const std::string& log) override { lines.push_back(log); }
    void ReportException(const std::exception&) override {}
    void SetUserID(const std::string&) override {}
    std::vector<std::string> lines;
};

// The support log is one per process: a test reads the lines written since it began.
class SupportLogTail {
public:
    // The mark goes into the shared log, so a second tail created later would also cut short what
    // the first one returns.
    SupportLogTail() { SupportData::Logging().Log(kMark); }
    std::vector<std::string> Lines() const
    {
        const std::vector<std::string> all = SupportData::Logging().GetLogs();
        // Searching backwards finds the newest mark, since earlier tests leave theirs in the same
        // log. The base of a reverse iterator points one past the element it found, so the result
        // starts with the line after the mark. With no mark in the log the range would be the
        // whole log.
        const auto mark = std::find(all.rbegin(), all.rend(), kMark);
        return {mark.base(), all.end()};
    }
    std::string Last() const
    {
        const auto lines = Lines();
        return lines.empty() ? "" : lines.back();
    }

private:
    static constexpr const char* kMark = "-- test begins --";
};

// 2024-05-10 10:05:00 UTC, five minutes after the device's clock.
constexpr std::int64_t kServerMillis = 1'715'335'500'000;

// Builds an answer in the server's form. The data of an item is a string, so JSON passed in, such
// as a gift, is escaped and has to be parsed a second time by the reader.
std::string FetchAnswer(const std::vector<std::pair<std::string, std::string>>& items, std::int64_t serverTime)
{
    nlohmann::ordered_json answer;
    answer["items"] = nlohmann::ordered_json::array();
    for (const auto& [type, data] : items) answer["items"].push_back({{"dataType", type}, {"data", data}});
    answer["serverTime"] = serverTime;
    return answer.dump();
}

// Two revives, one odela, one item named nowhere and 50 of the currency SO. The item nowhere gets
// no line in the gift dialog, which shows that such an id is passed over there without spoiling
// the rest.
const char* kGift = R"({"Id":"gift-1","ItemClass":"bundle","CatalogItemBundleInfo":{"BundledItems":["revive","odela","nowhere"],)"
                    R"("BundledItemAmounts":[2,1,1],"BundledCurrencyAmounts":[{"code":"SO","amount":50}]}})";

class FetchWorld {
public:
    FetchWorld() : world(false) {}

    // Hands the client a function that builds the targets from this object's members. It captures
    // this, so a FetchWorld must stay in place while its client lives; the fixtures and tests
    // declare it before the client, which makes the client go first.
    void Connect(Client& client)
    {
        client.ConnectServerUpdates(frameTime, [this] {
            ServerUpdateTargets targets;
            // Comes back as the ver selector in the request body, next to the user id given to
            // Init as uid.
            targets.versionNumber = 142;
            targets.time = &world.time;
            targets.crashLog = &crashLog;
            targets.inventory = world.inventory.get();
            targets.save = &world.save;
            targets.showOkDialog = [this](const std::string& title, const std::string& body, std::function<void()> onClosed) {
                dialogs.push_back(title + "|" + body);
                // Closes the dialog within the call, so whatever the client does on closing has
                // happened by the time the award returns.
                onClosed();
            };
            return targets;
        });
    }

    std::unique_ptr<Client> MakeClient(platform::HttpSettings settings)
    {
        auto client = std::make_unique<Client>(std::move(settings), scheduler, world.clock, [this] { return world.Sources(); });
        Connect(*client);
        client->Init("user-7f3a");
        return client;
    }

    SupportWorld world;
    platform::Time frameTime;
    platform::Scheduler scheduler;
    RecordingCrashLog crashLog;
    std::vector<std::string> dialogs;
};

// What the test server sends back. The Date header is set by the handler only when date is not
// empty.
struct Answer {
    int status = 200;
    std::string body;
    std::string date;
};

class FetchPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.Routes().Post("/Prod/fetch/bopple", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on the server's side while the test thread may be setting the next
            // answer, hence the lock around the shared answer.
            seen.Record(request);
            std::lock_guard lock(m_answerMutex);
            response.status = m_answer.status;
            if (!m_answer.date.empty()) response.set_header("Date", m_answer.date);
            response.set_content(m_answer.body, "application/json");
        });
        // The route is added before the server starts, so no request can arrive ahead of it.
        server.Start();
        client = fetch.MakeClient(server_tests::TrustingSettings(server));
        Frame(0.25f); // past the first fetch's short delay
    }

    void SetAnswer(Answer answer)
    {
        std::lock_guard lock(m_answerMutex);
        m_answer = std::move(answer);
    }

    // Moves the frame time on and then runs the client once; the order matters because the
    // client's delays are measured on that time.
    void Frame(float seconds)
    {
        fetch.frameTime.BeginFrame(seconds);
        client->Update();
    }

    bool FinishFetch()
    {
        // Runs frames of zero length: the client gets its updates, but no game time passes, so
        // waiting for the answer cannot use up a retry delay that a test goes on to check.
        return server_tests::FramesUntil([this] { return !client->IsFetching(); }, [this] { Frame(0.0f); });
    }

    SupportLogTail log;
    FetchWorld fetch;
    net_testing::TestServer server{&server_tests::Certificate()};
    server_tests::RequestLog seen;
    std::unique_ptr<Client> client;

private:
    std::mutex m_answerMutex;
    Answer m_answer;
};

TEST_F(FetchPath, TheFetchIsTheGoldenText)
{
    // An empty object is enough for success: it carries no items and no time, and still counts as
    // an update received.
    SetAnswer({200, "{}", ""});
    client->RequestServerUpdate(Client::DataTypes::ALL_DATA);
    ASSERT_TRUE(FinishFetch());
    const server_tests::SeenRequest request = seen.Last();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/Prod/fetch/bopple");
    EXPECT_EQ(request.accept, "application/json");
    EXPECT_EQ(request.contentType, "text/plain; charset=utf-8");
    // Compared as whole text, so the order of the fields, selectors and data types is part of what
    // is fixed here.
    EXPECT_EQ(request.body, R"({"staging":false,"selectors":{"keys":["sku","uid","ver"],"val":["google","user-7f3a","142"]},)"
                            R"("dataTypes":["news","events","configs","gifts","commands"]})");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"RequestServerUpdate news,events,configs,gifts,commands",
                                                     "RequestServerUpdate: Sending Request",
                                                     "RequestServerUpdate: Got Update "}));
    EXPECT_TRUE(fetch.crashLog.lines.empty());
    EXPECT_EQ(client->FetchRetry().NumAttempts(), 0) << "a success resets the retry";
    EXPECT_TRUE(client->LastGotData().has_value());
}

TEST_F(FetchPath, ANetworkTimeUpdateAsksForTheTimeAloneAndWaitsItsTurn)
{
    SetAnswer({200, FetchAnswer({}, kServerMillis), ""});
    client->RequestNetworkTimeUpdate();
    // Refused while the first request is in flight. The server therefore sees one request, and the
    // refusal is logged between the sending and the answer.
    client->RequestNetworkTimeUpdate(); // one already running
    ASSERT_TRUE(FinishFetch());
    EXPECT_EQ(seen.Count(), 1);
    EXPECT_EQ(seen.Last().body,
              R"({"staging":false,"selectors":{"keys":["sku","uid","ver"],"val":["google","user-7f3a","142"]},"dataTypes":[]})");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"RequestNetworkTimeUpdate", "RequestServerUpdate ",
                                                     "RequestServerUpdate: Sending Request",
                                                     "RequestNetworkTimeUpdate Ignored, already request or retry limit 2",
                                                     "RequestServerUpdate: Got Update "}));
    // The server's time is 300 seconds ahead of the device's clock, and the resulting offset is
    // one second less.
    EXPECT_EQ(fetch.world.time.GetTimeOffset(), 299);
    EXPECT_TRUE(fetch.world.time.HasTrustedTime());
}

TEST(FetchPathStart, TheFirstNetworkTimeUpdateWaitsForItsShortDelay)
{
    SupportLogTail log;
    FetchWorld fetch;
    auto client = fetch.MakeClient(platform::HttpSettings{});
    // No frame has passed since the client was made, so the first delay still holds and nothing is
    // sent. FetchPath runs a quarter-second frame in its setup to get past this point.
    client->RequestNetworkTimeUpdate();
    EXPECT_FALSE(client->IsFetching());
    EXPECT_EQ(log.Last(), "RequestNetworkTimeUpdate Ignored, already request or retry limit 1");
}

// One answer and its expected effects. The gift is the id of the pending gift, and crashLine is
// only the beginning of the reported line, as the rest may hold details of the parser or the
// connection.
struct FetchRow {
    const char* name;
    Answer answer;
    std::optional<int> offset; // none: the clock keeps no trusted time
    std::optional<std::string> gift;
    std::optional<std::string> crashLine;
    std::string lastLine;
    // Tells whether the client notes that data arrived. It is true for the rows with status 200,
    // even where the body cannot be read, and false for the server error.
    bool gotData;
};

class FetchAnswers : public FetchPath, public ::testing::WithParamInterface<FetchRow> {};

TEST_P(FetchAnswers, ChangeOnlyWhatTheyMay)
{
    const FetchRow& row = GetParam();
    SetAnswer(row.answer);
    client->RequestServerUpdate(Client::DataTypes::ALL_DATA);
    ASSERT_TRUE(FinishFetch());

    if (row.offset) {
        EXPECT_TRUE(fetch.world.time.HasTrustedTime());
        EXPECT_EQ(fetch.world.time.GetTimeOffset(), *row.offset);
    } else {
        EXPECT_EQ(fetch.world.time.GetTimeOffset(), 0);
        // An offset of 0 alone could also be the result of a sync, so the missing sync time is
        // what shows that the clock was left alone.
        EXPECT_FALSE(fetch.world.time.LastSyncedTime().has_value());
    }
    const auto& pending = client->PendingGift();
    EXPECT_EQ(pending ? std::optional<std::string>(pending->Id) : std::nullopt, row.gift);
    if (row.crashLine) {
        ASSERT_EQ(fetch.crashLog.lines.size(), 1u);
        EXPECT_EQ(fetch.crashLog.lines[0].substr(0, row.crashLine->size()), *row.crashLine);
    } else {
        EXPECT_TRUE(fetch.crashLog.lines.empty());
    }
    EXPECT_EQ(log.Last(), row.lastLine);
    EXPECT_EQ(client->LastGotData().has_value(), row.gotData);
    EXPECT_EQ(fetch.world.inventory->GetCurrency("SO"), 275) << "nothing is awarded before the award";
}

// A wrong type in the outer record, such as the number 5 as data, refuses the whole answer, valid
// server time included. A string whose content is no gift costs only that gift, and the time still
// gives 299. A gift with nothing in it or with a negative amount is not kept. The two unusable
// times are valid 64-bit integers, so the answer counts as read while the clock stays as it was.
// On the 500 answer the Date header, two minutes ahead, gives 119.
const FetchRow kFetchRows[] = {
    {"GiftWithServerTime", {200, FetchAnswer({{"gifts", kGift}}, kServerMillis), ""}, 299, "gift-1", std::nullopt,
     "RequestServerUpdate: Got Update ", true},
    {"UnreadableBody", {200, "<html>busy</html>", ""}, std::nullopt, std::nullopt,
     "LarkspireCentral Error Deserializing <html>busy</html>", "RequestServerUpdate: Error Deserializing", true},
    {"WrongTypeAnywhere", {200, R"({"items":[{"dataType":"gifts","data":5}],"serverTime":1715335500000})", ""},
     std::nullopt, std::nullopt, "LarkspireCentral Error Deserializing ", "RequestServerUpdate: Error Deserializing", true},
    {"ServerTimeAsText", {200, R"({"items":[],"serverTime":"1715335500000"})", ""}, std::nullopt, std::nullopt,
     "LarkspireCentral Error Deserializing ", "RequestServerUpdate: Error Deserializing", true},
    {"EmptyRecord", {200, "{}", ""}, std::nullopt, std::nullopt, std::nullopt, "RequestServerUpdate: Got Update ", true},
    {"EmptyBody", {200, "", ""}, std::nullopt, std::nullopt, "LarkspireCentral Error Deserializing ",
     "RequestServerUpdate: Error Deserializing", true},
    {"UnreadableGift", {200, FetchAnswer({{"gifts", "not a gift"}}, kServerMillis), ""}, 299, std::nullopt, std::nullopt,
     "RequestServerUpdate: Got Update ", true},
    {"EmptyGift", {200, FetchAnswer({{"gifts", R"({"Id":"nothing"})"}}, kServerMillis), ""}, 299, std::nullopt,
     std::nullopt, "RequestServerUpdate: Got Update ", true},
    {"GiftTakingCoins",
     {200,
      FetchAnswer({{"gifts", R"({"Id":"g","CatalogItemBundleInfo":{"BundledCurrencyAmounts":[{"code":"SO","amount":-100}]}})"}},
                  kServerMillis),
      ""},
     299, std::nullopt, std::nullopt, "RequestServerUpdate: Got Update ", true},
    {"UnreadableCommandsAreIgnored", {200, FetchAnswer({{"commands", "[[["}, {"gifts", kGift}}, kServerMillis), ""}, 299,
     "gift-1", std::nullopt, "RequestServerUpdate: Got Update ", true},
    {"ServerTimeNotATime", {200, FetchAnswer({}, 9'000'000'000'000'000'000), ""}, std::nullopt, std::nullopt,
     std::nullopt, "RequestServerUpdate: Got Update ", true},
    {"ServerTimeBeyondTheClocksReach", {200, FetchAnswer({}, 1'900'000'000'000), ""}, std::nullopt, std::nullopt,
     std::nullopt, "RequestServerUpdate: Got Update ", true},
    {"ServerErrorWithDate", {500, "busy", "Fri, 10 May 2024 10:02:00 GMT"}, 119, std::nullopt,
     "LarkspireCentral FetchError ", "RequestServerUpdate: Used Response Date", false},
};
INSTANTIATE_TEST_SUITE_P(Table, FetchAnswers, ::testing::ValuesIn(kFetchRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FetchPath, AServerErrorIsLoggedWithItsText)
{
    SetAnswer({503, "down", ""});
    client->RequestServerUpdate(Client::DataTypes::ALL_DATA);
    ASSERT_TRUE(FinishFetch());
    const std::vector<std::string> lines = log.Lines();
    ASSERT_GE(lines.size(), 3u);
    // The wording of the error comes from below the client, so it is cut out of the log line by
    // the length of the prefix. Putting the prefix back in the next check proves that the line
    // really began with it, and the crash log must then carry the same error.
    const std::string error = lines[2].substr(std::string("Error Getting ServerUpdate: ").size());
    EXPECT_EQ(lines[2], "Error Getting ServerUpdate: " + error);
    EXPECT_FALSE(error.empty());
    ASSERT_EQ(fetch.crashLog.lines.size(), 1u);
    EXPECT_EQ(fetch.crashLog.lines[0], "LarkspireCentral FetchError " + error);
    EXPECT_TRUE(fetch.world.time.IsFetchingNetworkTime()) << "without a Date the clock asks network time again";
    EXPECT_EQ(client->FetchRetry().NumAttempts(), 2) << "the first delay, then this attempt";
}

TEST(FetchPathOffline, AFetchThatCannotConnectRetriesAfterTwentySeconds)
{
    SupportLogTail log;
    FetchWorld fetch;
    platform::HttpSettings settings;
    const net_testing::ClosedLoopbackPort closed;
    settings.baseAddress = "https://127.0.0.1:" + std::to_string(closed.Port());
    auto client = fetch.MakeClient(settings);
    fetch.frameTime.BeginFrame(0.25f);
    client->RequestServerUpdate(Client::DataTypes::JUST_TIME);
    // These frames call only Update, so the frame time stays at 0.25 and the failure is stamped
    // there.
    ASSERT_TRUE(server_tests::FramesUntil([&] { return !client->IsFetching(); }, [&] { client->Update(); }));
    EXPECT_EQ(fetch.crashLog.lines.size(), 1u);
    EXPECT_FALSE(client->LastGotData().has_value());
    // The time is now 20.0, which is 19.75 seconds after the failure, so a retry is still refused.
    // The half second added further down makes it 20.25 seconds and opens the way.
    fetch.frameTime.BeginFrame(19.75f);
    EXPECT_FALSE(client->FetchRetry().CanRetry());
    client->RequestNetworkTimeUpdate();
    EXPECT_FALSE(client->IsFetching());
    EXPECT_EQ(log.Last(), "RequestNetworkTimeUpdate Ignored, already request or retry limit 1");
    fetch.frameTime.BeginFrame(0.5f);
    EXPECT_TRUE(client->FetchRetry().CanRetry());
}

TEST(FetchPathUnconnected, WithoutTargetsAnUpdateChangesNothingAndAGiftWaits)
{
    platform::ManualClock clock;
    platform::Scheduler scheduler;
    // Built without sources and never connected, so the client has no inventory, clock target,
    // save or dialog to work on.
    Client client(platform::HttpSettings{}, scheduler, clock, nullptr);
    client.Init("u");
    client.ApplyServerUpdate(FetchAnswer({{"gifts", kGift}}, kServerMillis), true);
    ASSERT_TRUE(client.PendingGift().has_value());
    client.AwardGiftIfRequired();
    EXPECT_TRUE(client.PendingGift().has_value()) << "kept until there is an inventory to give it to";
    // There is no crash log to report to either; the test passes if unreadable text is simply
    // survived.
    client.ApplyServerUpdate("not json", true);
}

// Gives each test a connected client but no server, because the answers are passed in directly.
class GiftAward : public ::testing::Test {
protected:
    void SetUp() override
    {
        client = fetch.MakeClient(platform::HttpSettings{});
    }
    FetchWorld fetch;
    std::unique_ptr<Client> client;
};

TEST_F(GiftAward, GivesTheGiftOnceAndTellsThePlayer)
{
    client->ApplyServerUpdate(FetchAnswer({{"gifts", kGift}}, kServerMillis), false);
    EXPECT_FALSE(fetch.world.time.HasTrustedTime()) << "only an answer fresh from the server sets the clock";
    // Read before the award, since the check below is on the gain of two and not on a fixed total.
    const int revives = fetch.world.inventory->GetOwnedItemById("revive")->RemainingUses;
    client->AwardGiftIfRequired();
    // The first call empties the pending gift, so this one must find nothing: the balance rises by
    // 50 once, to 325, and one dialog is shown.
    client->AwardGiftIfRequired();
    EXPECT_FALSE(client->PendingGift().has_value());
    EXPECT_EQ(fetch.world.inventory->GetCurrency("SO"), 275 + 50);
    EXPECT_EQ(fetch.world.inventory->GetOwnedItemById("revive")->RemainingUses, revives + 2);
    using LGF::Localisation;
    ASSERT_EQ(fetch.dialogs.size(), 1u);
    // The currency line comes first, then one line per item. Amounts of items are not shown: two
    // revives take a single line.
    EXPECT_EQ(fetch.dialogs[0], Localisation::Localise("GAME/GIFT_TITLE") + "|" + Localisation::Localise("GAME/GIFT_BODY") +
                                    "\n<sprite=0>50\n" + Localisation::Localise("GAME/POWERUP_REVIVE") + "\n" +
                                    Localisation::Localise("HEADS/NAME_ODELA") + "\n");
}

TEST_F(GiftAward, ListsAtMostFiveItems)
{
    // Seven items, of which nowhere has no line and does not use up one of the five places. The
    // list therefore runs through magnet, and slowMo is what the closing dots stand for.
    const char* big = R"({"Id":"big","CatalogItemBundleInfo":{"BundledItems":["revive","highJump","nowhere","odela","shield","magnet","slowMo"],)"
                      R"("BundledItemAmounts":[1,1,1,1,1,1,1]}})";
    client->ApplyServerUpdate(FetchAnswer({{"gifts", big}}, 0), true);
    client->AwardGiftIfRequired();
    using LGF::Localisation;
    ASSERT_EQ(fetch.dialogs.size(), 1u);
    std::string expected = Localisation::Localise("GAME/GIFT_TITLE") + "|" + Localisation::Localise("GAME/GIFT_BODY") + "\n";
    for (const char* term : {"GAME/POWERUP_REVIVE", "GAME/POWERUP_HIGHJUMP", "HEADS/NAME_ODELA", "GAME/POWERUP_SHIELD",
                             "GAME/POWERUP_MAGNET"})
        expected += Localisation::Localise(term) + "\n";
    EXPECT_EQ(fetch.dialogs[0], expected + "...");
    EXPECT_NE(fetch.world.inventory->GetOwnedItemById("slowMo"), nullptr) << "all are given, five are listed";
}

// Gift triggers: moments (unscaled seconds) of RequestGiftingUpdate ("R") and triggers ("T").
struct TriggerRow {
    const char* name;
    std::vector<std::pair<char, double>> events;
    bool forced;
};

class GiftTriggers : public ::testing::TestWithParam<TriggerRow> {};

TEST_P(GiftTriggers, ThreeQuickTriggersForceAGiftCheck)
{
    FetchWorld fetch;
    auto client = fetch.MakeClient(platform::HttpSettings{});
    fetch.frameTime.SetTimeScale(0.0f); // paused: the triggers read real time
    // The rows give absolute moments while BeginFrame takes a step, so the difference to the
    // previous event is passed. Two events at the same moment give a step of zero. The moments are
    // multiples of a quarter second, which floats hold exactly, so the rows on a limit are not
    // blurred by rounding.
    double now = 0.0;
    for (const auto& [kind, at] : GetParam().events) {
        fetch.frameTime.BeginFrame(static_cast<float>(at - now));
        now = at;
        if (kind == 'R') {
            client->RequestGiftingUpdate();
            client->Init("user-7f3a"); // clears the force flag, keeps the request's stamp
        } else {
            client->TriggerGiftingUpdate();
        }
    }
    EXPECT_EQ(client->IsServerUpdateForced(), GetParam().forced);
}

// Three triggers must fall within less than a second: 1.0, 1.25 and 1.5 force a check, but a third
// at 2.0 is too late. In SlowSecondRestarts three quick ones are reached by 3.25 whether or not
// the one at 2.5 counts as the first. After a request at 1.0 the trigger at 21.0, exactly twenty
// seconds on, is still ignored, which leaves two; starting at 21.25 all three count.
const TriggerRow kTriggerRows[] = {
    {"One", {{'T', 1.0}}, false},
    {"TwoQuick", {{'T', 1.0}, {'T', 1.25}}, false},
    {"ThreeQuick", {{'T', 1.0}, {'T', 1.25}, {'T', 1.5}}, true},
    {"ThirdAtOneSecond", {{'T', 1.0}, {'T', 1.25}, {'T', 2.0}}, false},
    {"SlowSecondRestarts", {{'T', 1.0}, {'T', 2.5}, {'T', 2.75}, {'T', 3.0}, {'T', 3.25}}, true},
    {"WithinTwentySecondsOfARequest", {{'R', 1.0}, {'T', 21.0}, {'T', 21.25}, {'T', 21.5}}, false},
    {"JustAfterTwentySeconds", {{'R', 1.0}, {'T', 21.25}, {'T', 21.5}, {'T', 21.75}}, true},
    {"ACheckAlsoHoldsOffTheNext", {{'T', 1.0}, {'T', 1.25}, {'T', 1.5}, {'R', 1.5}, {'T', 10.0}, {'T', 10.25}, {'T', 10.5}}, false},
};
INSTANTIATE_TEST_SUITE_P(Table, GiftTriggers, ::testing::ValuesIn(kTriggerRows),
                         [](const auto& info) { return std::string(info.param.name); });

// News: the record as the server sends it, and what it offers.
struct NewsRow {
    const char* name;
    const char* json;
    bool ready;             // Init's answer
    std::string defaultTxt; // the default entry's text, "" for none
    std::string germanUrl;  // the "de" entry's address after Init
    bool ignoredInFrench;
};

class NewsTable : public ::testing::TestWithParam<NewsRow> {};

TEST_P(NewsTable, PicksTheDefaultAndLendsItsAddress)
{
    const NewsRow& row = GetParam();
    auto news = platform::JsonRecord::Read<Client::NewsUpdate>(row.json);
    ASSERT_TRUE(news.has_value());
    // Init has to come before the checks on addresses, because it is what fills them in.
    EXPECT_EQ(news->Init(), row.ready);
    const auto* fallback = news->DefaultLocalNews();
    EXPECT_EQ(fallback ? fallback->txt : "", row.defaultTxt);
    for (const auto& entry : news->local) {
        if (entry.lang == "de") {
            // Reached only in rows with a German entry. Without an address of its own the entry
            // takes that of the default, as in the first row; in the second it keeps its own.
            EXPECT_EQ(entry.url, row.germanUrl);
        }
    }
    EXPECT_EQ(news->ShouldIgnore("fr"), row.ignoredInFrench);
    EXPECT_FALSE(news->ShouldIgnore("EN")) << "an entry in the language, any case";
}

// An entry tagged en-x does not count as English, so the first entry becomes the default. NoNumber
// is not ready although its default text is found. In the last row options 2 makes the news
// ignored for French, which has no entry, but not for English.
const NewsRow kNewsRows[] = {
    {"EnglishIsTheDefault",
     R"({"seq":4,"local":[{"lang":"de","txt":"Hallo"},{"lang":"EN","txt":"Hello","url":"https://a.example/n"}]})", true,
     "Hello", "https://a.example/n", false},
    {"FirstWithoutEnglish", R"({"seq":4,"local":[{"lang":"de","txt":"Hallo","url":"https://a.example/de"},{"lang":"en-x","txt":"x"}]})",
     true, "Hallo", "https://a.example/de", false},
    {"NoNumber", R"({"local":[{"lang":"en","txt":"Hello"}]})", false, "Hello", "", false},
    {"NoEntries", R"({"seq":4})", false, "", "", false},
    {"OnlyWhereTranslated", R"({"seq":4,"options":2,"local":[{"lang":"en","txt":"Hello"}]})", true, "Hello", "", true},
};
INSTANTIATE_TEST_SUITE_P(Table, NewsTable, ::testing::ValuesIn(kNewsRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftAward, NewsFromTheServerIsAnnouncedAndAcknowledgedUnderNewsSeq)
{
    int announced = 0;
    client->OnNewNews.Subscribe([&announced] { ++announced; });
    EXPECT_EQ(client->GetSticker(), std::nullopt);
    client->AcknowledgeNews();
    EXPECT_FALSE(fetch.world.save.HasKey("NEWS_SEQ")) << "no news, nothing to acknowledge";

    client->ApplyServerUpdate(FetchAnswer({{"news", R"({"seq":7,"sticker":"new","options":1,"local":[{"lang":"en","txt":"Hi"}]})"}}, 0),
                              true);
    EXPECT_EQ(announced, 1);
    ASSERT_NE(client->News(), nullptr);
    EXPECT_TRUE(client->News()->IsImportant());
    EXPECT_EQ(client->GetSticker(), std::optional<std::string>("new"));
    // Only this stores the number; a save without the key before it shows that acknowledging
    // without news writes nothing.
    client->AcknowledgeNews();
    EXPECT_EQ(fetch.world.save.GetIntValue("NEWS_SEQ"), 7);

    client->ApplyServerUpdate(FetchAnswer({{"news", R"({"seq":0,"local":[]})"}}, 0), true);
    EXPECT_EQ(announced, 1) << "news without a number or text is not announced";
}

} // namespace
