/*
 * Checks the support report piece by piece: the log ring and its stamps, reading the key out of an
 * answer, the posting routine, and the web link that carries the light record. The routine
 * measures its wait on a ManualClock and moves on when the scheduler runs a frame, so tests
 * advance the clock first and then run the frame. Tests that want a real answer leave the clock
 * still, so the three-second wait cannot end while the transfer takes real time. The routine tests
 * count completions as well as checking the key, because the callback must run once at most.
 */
#include "ServerTestWorld.h"

#include "services/server/LarkspireCentralClient.h"
#include "services/server/SupportDataLight.h"
#include "services/server/SupportLogging.h"

#include "platform/data/JsonRecord.h"
#include "platform/routine/Scheduler.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <thread>

namespace {

// Ring cases: how many lines are written, then the expected first and last lines held.
struct RingCase {
    const char* name;
    int written;
};

class SupportLogRing : public ::testing::TestWithParam<RingCase> {};

TEST_P(SupportLogRing, KeepsTheLastFiftyOldestFirstWithTheirStamps)
{
    SupportLogging logging;
    double gameSeconds = 0.0;
    // Captured by reference, so the value set just before each Log call decides that line's stamp.
    logging.UseGameTime([&gameSeconds] { return gameSeconds; });
    const int written = GetParam().written;
    for (int i = 0; i < written; ++i) {
        gameSeconds = i * 0.5;
        logging.Log("line " + std::to_string(i));
    }
    const auto logs = logging.GetLogs();
    const auto times = logging.GetLogTimes();
    // Below the capacity everything is kept; above it, the newest MAX_ENTRIES lines.
    const int held = std::min(written, SupportLogging::MAX_ENTRIES);
    ASSERT_EQ(static_cast<int>(logs.size()), held);
    ASSERT_EQ(static_cast<int>(times.size()), held);
    for (int i = 0; i < held; ++i) {
        const int line = written - held + i;
        EXPECT_EQ(logs[i], "line " + std::to_string(line));
        EXPECT_EQ(times[i], line * 500);
    }
}

// 49, 50 and 51 sit on either side of the capacity; 120 goes past it twice, so the oldest line
// lies in the middle of the ring and not at its start.
const RingCase kRingCases[] = {{"Empty", 0}, {"AlmostFull", 49}, {"Full", 50}, {"OneOver", 51}, {"WrappedTwice", 120}};
INSTANTIATE_TEST_SUITE_P(Table, SupportLogRing, ::testing::ValuesIn(kRingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SupportLogRing, AHugeGameTimeClampsItsStamp)
{
    // Thirty days are 2,592,000,000 ms, above the 32-bit maximum of 2,147,483,647, so the stamp
    // must stop there and not turn negative.
    EXPECT_EQ(SupportLogging::StampMillis(30.0 * 24 * 3600), std::numeric_limits<std::int32_t>::max());
    // About 1234.5 ms, so the fraction is dropped.
    EXPECT_EQ(SupportLogging::StampMillis(1.2345), 1234);
}

struct AnswerCase {
    const char* name;
    std::string body;
    std::optional<std::string> key;
};

class SupportAnswer : public ::testing::TestWithParam<AnswerCase> {};

// KeyFromAnswer must cope with any body a server may send: only a JSON object whose "key" is a
// string gives a key, and the rest give nullopt without throwing.
TEST_P(SupportAnswer, GivesTheKeyOrNone) { EXPECT_EQ(LarkspireCentralClient::KeyFromAnswer(GetParam().body), GetParam().key); }

const AnswerCase kAnswerCases[] = {
    {"Key", R"({"result":"ok","key":"abc"})", "abc"}, {"Empty", "", std::nullopt},
    {"NotJson", "not json", std::nullopt},            {"NoKey", "{}", std::nullopt},
    {"NumberKey", R"({"key":5})", std::nullopt},      {"NotARecord", R"(["abc"])", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Table, SupportAnswer, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Collects six bits per character and emits a byte whenever eight are ready. "YQ==" gives 24 and
// 16, so value is 1552 with 12 bits; shifting right by 4 gives 97, the letter a, and the 4 spare
// bits are dropped at the padding.
std::string DecodeBase64(const std::string& text)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int bits = 0;
    unsigned value = 0;
    for (const char c : text) {
        if (c == '=') break;
        const auto index = alphabet.find(c);
        // A character outside the alphabet, such as the % of an escaped link, gives text that
        // cannot parse as JSON, so the caller's record check fails.
        if (index == std::string::npos) return "<bad base64>";
        // Old bits are never cleared; they shift out of the top, which is well defined for an
        // unsigned type, and the mask below keeps just the wanted byte.
        value = (value << 6) | static_cast<unsigned>(index);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((value >> bits) & 0xFF));
        }
    }
    return out;
}

// Plain http to loopback, on a manual clock; the scheduler is stepped by hand.
struct ClientFixture {
    explicit ClientFixture(const std::string& base)
        : client(Settings(base), scheduler, clock, [] {
              // Names only the text facts and leaves the other sources at their defaults, which is
              // enough for the light record in the link.
              SupportSources sources;
              sources.uid = "user-1";
              sources.version = "1.2.0 12-34";
              sources.language = "en";
              return sources;
          })
    {
        client.Init("user-1");
    }

    static platform::HttpSettings Settings(const std::string& base)
    {
        platform::HttpSettings settings;
        settings.baseAddress = base;
        settings.allowPlainHttpToLoopback = true;
        return settings;
    }

    // Steps frames of `step` until the completion runs or `frames` have passed.
    void Frames(int frames, std::chrono::milliseconds step)
    {
        // The clock moves before the frame, so the routine sees the new time in that same frame.
        // The frame's own 0.016 s is unrelated to `step`: thirty frames of 100 ms pass 3.0 s on
        // the clock but only 0.48 s of frame time.
        for (int i = 0; i < frames && completions == 0; ++i) {
            clock.Advance(step);
            scheduler.RunFrame(0.016f, 0.016f);
        }
    }

    void Post()
    {
        // The callback captures this, so the fixture must stay in place while a post is pending.
        client.PostSupportData([this](std::optional<std::string> key) {
            ++completions;
            answer = std::move(key);
        });
    }

    // The clock and the scheduler are declared before the client because its constructor receives
    // them; they are also destroyed after it.
    platform::ManualClock clock;
    platform::Scheduler scheduler;
    LarkspireCentralClient client;
    int completions = 0;
    std::optional<std::string> answer;
};

// A loopback socket that accepts connections into its backlog and never answers.
struct SilentListener {
    SilentListener()
    {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still zero here, so the system picks a free one, and getsockname below reads
        // back which.
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        // The system completes connections for the backlog without an accept call, so the client
        // connects and then waits, where a closed port would refuse it at once.
        listen(fd, 4);
        socklen_t length = sizeof(address);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(fd); }
    int fd = -1;
    int port = 0;
};

TEST(SupportRoutine, AStalledServerIsAbandonedJustAfterThreeSecondsOnce)
{
    SilentListener silent;
    ClientFixture fixture("http://127.0.0.1:" + std::to_string(silent.port));
    fixture.Post();
    fixture.Frames(30, std::chrono::milliseconds(100)); // exactly 3.0 s: still waiting
    EXPECT_EQ(fixture.completions, 0);
    // The clock now stands at 3.001 s. The wait ends once more than three seconds have passed, not
    // at exactly three.
    fixture.Frames(1, std::chrono::milliseconds(1));
    EXPECT_EQ(fixture.completions, 1);
    EXPECT_EQ(fixture.answer, std::nullopt);
    fixture.clock.Advance(std::chrono::seconds(10));
    // More time and more frames must not run the callback again.
    for (int i = 0; i < 5; ++i) fixture.scheduler.RunFrame(0.016f, 0.016f);
    EXPECT_EQ(fixture.completions, 1);
}

// The inner block destroys the client while the scheduler lives on, so the client has to take its
// own routine out of the scheduler. Otherwise a later frame would resume a routine whose client is
// gone.
TEST(SupportRoutine, ARoutineStillWaitingWhenTheClientGoesCallsNothing)
{
    SilentListener silent;
    int completions = 0;
    platform::ManualClock clock;
    platform::Scheduler scheduler;
    {
        LarkspireCentralClient client(ClientFixture::Settings("http://127.0.0.1:" + std::to_string(silent.port)),
                                      scheduler, clock, nullptr);
        client.PostSupportData([&completions](std::optional<std::string>) { ++completions; });
        // Proves that a routine was really waiting, so the zero expected after the block means
        // something.
        EXPECT_EQ(scheduler.RunningCount(), 1u);
    }
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    clock.Advance(std::chrono::seconds(5));
    scheduler.RunFrame(0.016f, 0.016f);
    EXPECT_EQ(completions, 0);
}

// The whole routine against the loopback server: every answer completes exactly once.
struct RoutineRow {
    const char* name;
    int status; // 0: nothing listens
    std::string body;
    std::optional<std::string> key;
};

class SupportRoutineAnswers : public ::testing::TestWithParam<RoutineRow> {};

TEST_P(SupportRoutineAnswers, CompleteOnceWithTheKeyOrNone)
{
    const RoutineRow& row = GetParam();
    net_testing::TestServer server(&server_tests::Certificate());
    server.Routes().Post("/Prod/submit/bopple", [&row](const httplib::Request&, httplib::Response& response) {
        response.status = row.status;
        response.set_content(row.body, "application/json");
    });
    server.Start();
    platform::HttpSettings settings = server_tests::TrustingSettings(server);
    const net_testing::ClosedLoopbackPort closed;
    // Replaces the server's address with a port where nothing listens; the server itself runs on
    // unused.
    if (row.status == 0) settings.baseAddress = "https://127.0.0.1:" + std::to_string(closed.Port());
    platform::ManualClock clock;
    platform::Scheduler scheduler;
    LarkspireCentralClient client(settings, scheduler, clock, nullptr);
    client.Init("user-1");
    int completions = 0;
    // A starting value that no row expects, so a callback given nullopt can be told from one that
    // never stored anything.
    std::optional<std::string> key = "unset";
    client.PostSupportData([&](std::optional<std::string> answer) {
        ++completions;
        key = std::move(answer);
    });
    // The manual clock is never advanced here, so a nullopt comes from the answer and not from the
    // end of the wait.
    ASSERT_TRUE(server_tests::FramesUntil([&] { return completions > 0; }, [&] { scheduler.RunFrame(0.016f, 0.016f); }));
    // Extra frames give a wrong second completion the chance to show itself.
    for (int i = 0; i < 3; ++i) scheduler.RunFrame(0.016f, 0.016f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(key, row.key);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

// The ServerError row carries a valid key on purpose: with status 500 the body must be ignored.
const RoutineRow kRoutineRows[] = {
    {"Key", 200, R"({"key":"abc"})", "abc"},
    {"EmptyBody", 200, "", std::nullopt},
    {"NotJson", 200, "not json", std::nullopt},
    {"NoKey", 200, "{}", std::nullopt},
    {"NumberKey", 200, R"({"key":5})", std::nullopt},
    {"ServerError", 500, R"({"key":"abc"})", std::nullopt},
    {"ClosedPort", 0, "", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Table, SupportRoutineAnswers, ::testing::ValuesIn(kRoutineRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SupportRoutine, AnAnswerAfterTheWaitIsIgnored)
{
    net_testing::TestServer server(&server_tests::Certificate());
    server.Routes().Post("/Prod/submit/bopple", [&server](const httplib::Request&, httplib::Response& response) {
        server.Stall(std::chrono::seconds(10));
        response.set_content(R"({"key":"late"})", "application/json");
    });
    server.Start();
    platform::ManualClock clock;
    platform::Scheduler scheduler;
    LarkspireCentralClient client(server_tests::TrustingSettings(server), scheduler, clock, nullptr);
    int completions = 0;
    std::optional<std::string> key = "unset";
    client.PostSupportData([&](std::optional<std::string> answer) {
        ++completions;
        key = std::move(answer);
    });
    // Thirty steps take the manual clock to 3.0 s in very little real time, while the handler is
    // still stalled.
    for (int i = 0; i < 30; ++i) {
        clock.Advance(std::chrono::milliseconds(100));
        scheduler.RunFrame(0.016f, 0.016f);
    }
    EXPECT_EQ(completions, 0) << "still waiting at 3.0 s";
    // One more step of 16 ms passes the limit, and the routine gives up with nullopt.
    clock.Advance(std::chrono::milliseconds(16));
    scheduler.RunFrame(0.016f, 0.016f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(key, std::nullopt);
    server.Release(); // the answer now arrives, to nobody
    for (int i = 0; i < 5; ++i) scheduler.RunFrame(0.016f, 0.016f);
    EXPECT_EQ(completions, 1);
}

class SupportLink : public ::testing::TestWithParam<std::optional<std::string>> {};

// Nothing is posted here, so the fixture's address is never contacted; the link is built from the
// uid, the sources and the given key.
TEST_P(SupportLink, DecodesBackToTheLightRecord)
{
    ClientFixture fixture("http://127.0.0.1:1");
    const std::string base = "https://www.larkspire-games.example/supportbopple/";
    const std::string address = fixture.client.SupportLinkAddress(GetParam(), base);
    const std::string prefix = base + "?user_info=";
    // An ASSERT because the substr below throws if the address is shorter than the prefix.
    ASSERT_EQ(address.substr(0, prefix.size()), prefix);
    const auto light = platform::JsonRecord::Read<SupportDataLight>(DecodeBase64(address.substr(prefix.size())));
    ASSERT_TRUE(light.has_value());
    EXPECT_EQ(light->uid, "user-1");
    // A missing key is written as an empty string, so the link still works when the post failed.
    EXPECT_EQ(light->extraDataKey, GetParam().value_or(""));
    EXPECT_EQ(light->title, "bopple");
    EXPECT_EQ(light->sku, "google");
    EXPECT_EQ(light->version, "1.2.0 12-34");
    EXPECT_EQ(light->language, "en");
}

INSTANTIATE_TEST_SUITE_P(Table, SupportLink, ::testing::Values(std::optional<std::string>("k-77"), std::nullopt),
                         [](const auto& info) { return std::string(info.param ? "WithKey" : "WithoutKey"); });

} // namespace

namespace {

// Standard base64 uses + and /, and this link must carry them unescaped. The text before the key
// has a fixed length, so pads of 0, 1 and 2 bytes cover every alignment and one of them puts the
// key's tail on a three-byte boundary.
TEST(SupportLinkText, BaseSixtyFourPlusAndSlashStayRaw)
{
    ClientFixture fixture("http://127.0.0.1:1");
    const std::string base = "https://www.larkspire-games.example/supportbopple/";
    bool sawBoth = false;
    // "~~~???" encodes as "fn5+Pz8/" once it starts on a three-byte boundary.
    for (const std::string pad : {"", "a", "aa"}) {
        const std::string key = pad + "~~~???";
        const std::string address = fixture.client.SupportLinkAddress(key, base);
        EXPECT_EQ(address.find('%'), std::string::npos) << address;
        sawBoth = sawBoth || address.find("fn5+Pz8/") != std::string::npos;
        // 11 is the length of "?user_info=".
        const auto light = platform::JsonRecord::Read<SupportDataLight>(DecodeBase64(address.substr(base.size() + 11)));
        ASSERT_TRUE(light.has_value());
        EXPECT_EQ(light->extraDataKey, key);
    }
    EXPECT_TRUE(sawBoth);
}

} // namespace
