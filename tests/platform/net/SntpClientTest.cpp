#include "platform/net/SntpClient.h"
#include "platform/net/SntpReplyWait.h"
#include "support/UdpResponder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;

namespace {

using testing_support::UdpResponder;
using Bytes = UdpResponder::Bytes;

// 2024-05-07 10:20:30.789 UTC
constexpr std::int64_t kServerMs = 1'715'077'230'789;
// Our (wrong) clock: 90.5 s behind the server.
constexpr std::int64_t kLocalMs = kServerMs - 90'500;
// Send and receive moments read the same here, so a query against a loopback server measures a
// round trip of exactly 0, however long it really took.
std::int64_t FixedLocalClock() { return kLocalMs; }

void Put64(Bytes& packet, std::size_t at, std::uint64_t value)
{
    // Writes the highest byte first, as NTP fields are sent: i = 0 shifts by 56 and i = 7 by 0.
    // The packet must hold at least at + 8 bytes.
    for (std::size_t i = 0; i < 8; ++i) packet[at + i] = static_cast<std::uint8_t>(value >> (56 - 8 * i));
}

std::uint64_t Get64(const Bytes& packet, std::size_t at)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) value = (value << 8) | packet[at + i];
    return value;
}

// A server reply to `request` as a well-behaved server would send it.
Bytes ServerReply(const Bytes& request, std::int64_t receivedMs, std::int64_t sentMs)
{
    Bytes reply(48, 0);
    reply[0] = 0x1C; // leap 0, version 3, mode 4
    reply[1] = 2;    // stratum
    // Copies the request's transmit stamp (bytes 40 to 47) into the reply's originate field (bytes
    // 24 to 31). This echo is what ties a reply to its request.
    Put64(reply, 24, Get64(request, 40));
    Put64(reply, 32, UnixMillisToNtp(receivedMs));
    Put64(reply, 40, UnixMillisToNtp(sentMs));
    return reply;
}

// Runs one query to its end and can report the time it took. The polling loop has no limit of its
// own, so it relies on the client to finish every query.
std::optional<SntpReply> RunQuery(std::uint16_t port, std::chrono::milliseconds limit,
                                  std::chrono::steady_clock::duration* took = nullptr)
{
    SntpClient client(SntpSettings{"127.0.0.1", port, limit}, &FixedLocalClock);
    auto started = std::chrono::steady_clock::now();
    SntpQuery query = client.Start();
    while (!query.IsDone()) std::this_thread::sleep_for(2ms);
    if (took) *took = std::chrono::steady_clock::now() - started;
    return query.Result();
}

TEST(SntpClient, CorrectReplyGivesServerTimeToTheMillisecond)
{
    UdpResponder responder([](const Bytes& request) -> std::optional<Bytes> {
        // A request with the wrong size or first byte gets no answer, so a malformed request shows
        // up as a missing result.
        if (request.size() != 48 || request[0] != 0x1B) return std::nullopt;
        return ServerReply(request, kServerMs, kServerMs);
    });
    auto reply = RunQuery(responder.Port(), 2s);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->serverTimeMs, kServerMs);
    // The server stamps are both kServerMs and the local ones both kLocalMs, so the offset is the
    // plain difference of 90,500 ms.
    EXPECT_EQ(reply->offsetMs, 90'500);
    EXPECT_EQ(reply->roundTripMs, 0);
}

TEST(SntpClient, UnbelievableRepliesAndSilenceGiveNoneWithinTheLimit)
{
    struct Case {
        const char* name;
        UdpResponder::Answer answer;
    };
    const Case cases[] = {
        {"garbage", [](const Bytes&) { return std::optional(Bytes(48, 0xA5)); }},
        {"short", [](const Bytes& request) {
             Bytes reply = ServerReply(request, kServerMs, kServerMs);
             // 40 bytes end just before the transmit stamp, so the reply carries no server time.
             reply.resize(40);
             return std::optional(reply);
         }},
        {"wrong originate echo", [](const Bytes& request) {
             Bytes reply = ServerReply(request, kServerMs, kServerMs);
             // Byte 31 is the last byte of the echoed stamp; one flipped bit there must be enough
             // to reject the reply.
             reply[31] ^= 0x01;
             return std::optional(reply);
         }},
        {"silence", [](const Bytes&) { return std::optional<Bytes>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UdpResponder responder(c.answer);
        std::chrono::steady_clock::duration took{};
        EXPECT_EQ(RunQuery(responder.Port(), 400ms, &took), std::nullopt);
        // Leaves room above the 400 ms limit for a slow machine while still catching a client that
        // starts its wait over.
        EXPECT_LT(took, 1500ms);
        // One query sends one request; silence or a bad reply does not make it send another.
        EXPECT_EQ(responder.Requests(), 1);
    }
}

TEST(SntpClient, UnresolvableOrClosedServerGivesNone)
{
    SntpClient invalid(SntpSettings{"time.nonexistent.invalid", 123, 400ms});
    auto query = invalid.Start();
    while (!query.IsDone()) std::this_thread::sleep_for(2ms);
    EXPECT_EQ(query.Result(), std::nullopt);

    // The responder lives just long enough to supply a port number; once it is gone, nobody
    // answers there.
    std::uint16_t closedPort = 0;
    {
        UdpResponder gone([](const Bytes&) { return std::optional<Bytes>(); });
        closedPort = gone.Port();
    }
    EXPECT_EQ(RunQuery(closedPort, 400ms), std::nullopt);
}

TEST(SntpClient, ASlowReplyInsideTheLimitIsBelievedAndKept)
{
    UdpResponder responder([](const Bytes& request) {
        // The delay is half the 600 ms limit, so the client has to keep listening rather than give
        // up early.
        std::this_thread::sleep_for(300ms);
        return std::optional(ServerReply(request, kServerMs, kServerMs));
    });
    SntpClient client(SntpSettings{"127.0.0.1", responder.Port(), 600ms}, &FixedLocalClock);
    SntpQuery query = client.Start();
    while (!query.IsDone()) std::this_thread::sleep_for(2ms);
    auto first = query.Result();
    EXPECT_TRUE(first.has_value()) << "300 ms is inside the 600 ms limit";
    EXPECT_EQ(query.Result(), first) << "a done query keeps its answer";
}

struct ParseCase {
    const char* name;
    // Changes a good reply in place, so each case differs from a believable one in a single field.
    std::function<void(Bytes&)> spoil;
    bool believed;
};

TEST(SntpPacket, ReplyChecks)
{
    const std::uint64_t nonce = 0x0123'4567'89AB'CDEFull;
    Bytes request(48, 0);
    Put64(request, 40, nonce);
    // The first byte packs leap (2 bits), version (3) and mode (3). 0x24 is leap 0, version 4,
    // mode 4 and passes; 0x1B has mode 3 and 0x1D mode 5, and 0xDC has leap 3, so all three are
    // refused.
    const ParseCase cases[] = {
        {"well formed", [](Bytes&) {}, true},
        {"version 4 server", [](Bytes& r) { r[0] = 0x24; }, true},
        {"client mode", [](Bytes& r) { r[0] = 0x1B; }, false},
        {"broadcast mode", [](Bytes& r) { r[0] = 0x1D; }, false},
        {"unsynchronised (leap alarm)", [](Bytes& r) { r[0] = 0xDC; }, false},
        {"kiss of death", [](Bytes& r) { r[1] = 0; }, false},
        {"zero transmit time", [](Bytes& r) { Put64(r, 40, 0); }, false},
        {"other originate", [](Bytes& r) { Put64(r, 24, 0x0123'4567'89AB'CDEEull); }, false},
        {"server sends after we received (negative round trip)",
         [](Bytes& r) { Put64(r, 40, UnixMillisToNtp(kServerMs + 5'000)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server holds the request for 20 ms, while 100 ms pass on the local clock between
        // sending and receiving.
        Bytes reply = ServerReply(request, kServerMs - 20, kServerMs);
        c.spoil(reply);
        auto parsed = ParseSntpReply(reply, nonce, kLocalMs, kLocalMs + 100);
        ASSERT_EQ(parsed.has_value(), c.believed);
        if (parsed) {
            // The server time is the transmit stamp as sent, with no half round trip added.
            EXPECT_EQ(parsed->serverTimeMs, kServerMs);
            // 100 ms on the local side less 20 ms inside the server leaves 80.
            EXPECT_EQ(parsed->roundTripMs, 80);
            // The mean of the two differences: received minus sent is 90,480 on the way out and
            // 90,400 on the way back, giving 90,440.
            EXPECT_EQ(parsed->offsetMs, (90'480 + 90'400) / 2);
        }
    }
}

TEST(SntpPacket, RequestAndTimeStampConversions)
{
    SntpPacket request = MakeSntpRequest(0x1122'3344'5566'7788ull);
    EXPECT_EQ(request[0], 0x1B);
    // The nonce fills the transmit field with its highest byte first, and all bytes between the
    // first one and the nonce stay zero.
    EXPECT_EQ(request[40], 0x11);
    EXPECT_EQ(request[47], 0x88);
    for (std::size_t i = 1; i < 40; ++i) EXPECT_EQ(request[i], 0) << i;

    // NTP counts seconds from 1900, so this many seconds lead up to the Unix epoch. The second
    // argument is a fraction of 2^32, which makes 0x8000'0000 half a second.
    EXPECT_EQ(NtpToUnixMillis(2'208'988'800u, 0), 0);              // 1970-01-01
    EXPECT_EQ(NtpToUnixMillis(3'913'056'000u, 0x8000'0000u), 1'704'067'200'500); // 2024-01-01 + 0.5 s
    // Small second counts are read as belonging to the next era: 2^32 - 2,208,988,800 =
    // 2,085,978,496 seconds after 1970.
    EXPECT_EQ(NtpToUnixMillis(0, 0), 2'085'978'496'000);            // the 2036 era roll-over
    // Milliseconds do not fit the binary fraction exactly, so going there and back must not lose
    // or gain one; 999 and 000 sit at the edges of a second.
    for (std::int64_t ms : {kServerMs, std::int64_t{1'704'067'200'999}, std::int64_t{1'704'067'200'000}}) {
        std::uint64_t stamp = UnixMillisToNtp(ms);
        EXPECT_EQ(NtpToUnixMillis(static_cast<std::uint32_t>(stamp >> 32), static_cast<std::uint32_t>(stamp)), ms);
    }
}

TEST(SntpPacket, ARoundTripOneMillisecondBelowZeroIsRoundingAndReadsAsZero)
{
    const std::uint64_t nonce = 42;
    Bytes request(48, 0);
    Put64(request, 40, nonce);
    // 100 ms on our side, 101 ms inside the server: -1 ms, as cut stamps can give.
    const Bytes rounding = ServerReply(request, kServerMs, kServerMs + 101);
    auto parsed = ParseSntpReply(rounding, nonce, kLocalMs, kLocalMs + 100);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->roundTripMs, 0);
    // 100 - 102 = -2 ms is more than rounding can explain, so the line between accepted and
    // refused lies between -1 and -2.
    const Bytes lying = ServerReply(request, kServerMs, kServerMs + 102);
    EXPECT_FALSE(ParseSntpReply(lying, nonce, kLocalMs, kLocalMs + 100).has_value());
}

// ---- against a scripted server on loopback -------------------------------------------------

struct ServerScript {
    // Becomes part of the gtest test name, so it has to be unique in the list and free of spaces
    // and punctuation.
    const char* name;
    // Gives the datagrams to send for one request, in order; an empty list means that the server
    // stays silent.
    std::function<std::vector<Bytes>(const Bytes& request)> datagrams;
    bool believed;
};

// gtest finds this by argument type and prints the name for a parameter instead of its raw bytes.
void PrintTo(const ServerScript& c, std::ostream* out) { *out << c.name; }

Bytes Good(const Bytes& request) { return ServerReply(request, kServerMs, kServerMs); }

Bytes WrongEcho(const Bytes& request)
{
    Bytes reply = Good(request);
    reply[31] ^= 0x01;
    return reply;
}

class SntpExchangeScripts : public ::testing::TestWithParam<ServerScript> {};

// Nothing that arrives before the real reply can end the exchange; without a believable
// reply the exchange ends only once its limit has passed.
TEST_P(SntpExchangeScripts, BelievesOnlyAGoodReplyAndWaitsForItUntilTheLimit)
{
    const ServerScript& c = GetParam();
    UdpResponder server(UdpResponder::Script(c.datagrams));
    const auto limit = 300ms;
    // Fixed before the exchange begins and compared with the same steady clock afterwards, so
    // ending early is measured against the very moment the client was given.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto reply = SntpClient::Exchange(SntpSettings{"127.0.0.1", server.Port(), limit}, &FixedLocalClock, deadline);
    const auto ended = std::chrono::steady_clock::now();
    EXPECT_EQ(server.Requests(), 1);
    if (c.believed) {
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->serverTimeMs, kServerMs);
        EXPECT_EQ(reply->offsetMs, 90'500);
        EXPECT_LT(ended, deadline) << "a good reply ends the wait at once";
    } else {
        EXPECT_EQ(reply, std::nullopt);
        EXPECT_GE(ended, deadline) << "gave up before the limit";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SntpExchangeScripts,
    ::testing::Values(
        ServerScript{"GoodReply", [](const Bytes& r) { return std::vector<Bytes>{Good(r)}; }, true},
        ServerScript{"GarbageThenGoodReply", [](const Bytes& r) { return std::vector<Bytes>{Bytes(48, 0xA5), Good(r)}; },
                     true},
        ServerScript{"ShortDatagramThenGoodReply",
                     [](const Bytes& r) { return std::vector<Bytes>{Bytes(3, 0x1C), Good(r)}; }, true},
        ServerScript{"WrongEchoThenGoodReply", [](const Bytes& r) { return std::vector<Bytes>{WrongEcho(r), Good(r)}; },
                     true},
        ServerScript{"NegativeRoundTripThenGoodReply",
                     [](const Bytes& r) {
                         // Sending 5,000 ms after receipt while the local clock stands still makes
                         // a round trip of -5,000 ms, far beyond rounding.
                         return std::vector<Bytes>{ServerReply(r, kServerMs, kServerMs + 5'000), Good(r)};
                     },
                     true},
        ServerScript{"NegativeRoundTripOnly",
                     [](const Bytes& r) { return std::vector<Bytes>{ServerReply(r, kServerMs, kServerMs + 5'000)}; },
                     false},
        ServerScript{"BadDatagramsOnly",
                     [](const Bytes& r) { return std::vector<Bytes>{Bytes(48, 0xA5), WrongEcho(r)}; }, false},
        ServerScript{"Silence", [](const Bytes&) { return std::vector<Bytes>{}; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the waits themselves, on a fake clock -------------------------------------------------

// A socket stand-in on a fake steady clock: each wait takes the share of itself the script
// says, then gives what the script says.
struct FakeWaits {
    struct Step {
        // A share of the wait asked for, not of the whole limit: 0.5 of a 300 ms wait moves the
        // clock on by 150 ms.
        double shareOfWait;
        SntpReplyWait::Receive outcome;
        Bytes datagram;
    };
    std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
    std::vector<Step> steps;
    std::vector<std::chrono::steady_clock::time_point> waitEnds; // when each wait would have ended at the latest

    SntpReplyWait Make(std::chrono::steady_clock::time_point deadline)
    {
        // Both callbacks hold a pointer to this object, so it must stay in place and outlive the
        // wait object it returns.
        return SntpReplyWait(
            [this](std::chrono::steady_clock::duration wait, Bytes& datagram) {
                // Noted before the clock moves, so it is the latest moment at which this wait
                // could end.
                waitEnds.push_back(now + wait);
                // Once the steps are used up, each further wait runs its full length and times
                // out, like a silent socket.
                if (waitEnds.size() > steps.size()) {
                    now += wait;
                    return SntpReplyWait::Receive::TimedOut;
                }
                const Step& step = steps[waitEnds.size() - 1];
                // Multiplying by a double gives a floating-point duration, which has to be cast
                // back before it can move the clock.
                now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(wait * step.shareOfWait);
                datagram = step.datagram;
                return step.outcome;
            },
            [this] { return now; }, deadline);
    }
};

TEST(SntpReplyWait, EveryWaitIsCutFromTheOneDeadline)
{
    const std::uint64_t nonce = 7;
    Bytes request(48, 0);
    Put64(request, 40, nonce);
    using Receive = SntpReplyWait::Receive;
    FakeWaits fake;
    const auto deadline = fake.now + 400ms;
    // A bad datagram early, an interrupted wait, a spoofed reply late, then silence.
    fake.steps = {{0.25, Receive::Datagram, Bytes(48, 0xA5)},
                  {0.5, Receive::TimedOut, {}},
                  {0.9, Receive::Datagram, ServerReply(request, kServerMs, kServerMs + 5'000)}};
    auto reply = fake.Make(deadline).Run(nonce, kLocalMs, &FixedLocalClock);
    EXPECT_EQ(reply, std::nullopt);
    // Three scripted waits and one of silence. From 400 ms, the first takes 100 and leaves 300,
    // the second takes 150 and leaves 150, the third takes 135 and leaves 15, and the last uses
    // those up.
    ASSERT_EQ(fake.waitEnds.size(), 4u);
    for (const auto& end : fake.waitEnds) EXPECT_EQ(end, deadline) << "each wait runs to the deadline, never past it";
    // The clock stops exactly on the deadline, so neither the bad datagrams nor the early time-out
    // bought extra time.
    EXPECT_EQ(fake.now, deadline);
}

TEST(SntpReplyWait, AGoodReplyAfterBadOnesIsBelievedAndAFailedSocketEndsAtOnce)
{
    const std::uint64_t nonce = 7;
    Bytes request(48, 0);
    Put64(request, 40, nonce);
    using Receive = SntpReplyWait::Receive;
    {
        FakeWaits fake;
        const auto deadline = fake.now + 400ms;
        fake.steps = {{0.1, Receive::Datagram, Bytes(10, 0)}, {0.1, Receive::Datagram, ServerReply(request, kServerMs, kServerMs)}};
        auto reply = fake.Make(deadline).Run(nonce, kLocalMs, &FixedLocalClock);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->offsetMs, 90'500);
        // The short datagram costs one wait and the good reply the second; after that the run
        // stops listening.
        EXPECT_EQ(fake.waitEnds.size(), 2u);
    }
    {
        FakeWaits fake;
        // The failure takes no time at all, so a run that tried again would show up as a second
        // wait.
        fake.steps = {{0.0, Receive::Failed, {}}};
        EXPECT_EQ(fake.Make(fake.now + 400ms).Run(nonce, kLocalMs, &FixedLocalClock), std::nullopt);
        EXPECT_EQ(fake.waitEnds.size(), 1u);
    }
    {
        FakeWaits fake;
        // The deadline equals the current time, so the run has to check the time left before its
        // first wait.
        EXPECT_EQ(fake.Make(fake.now).Run(nonce, kLocalMs, &FixedLocalClock), std::nullopt);
        EXPECT_TRUE(fake.waitEnds.empty()) << "no wait once the deadline is reached";
    }
}

} // namespace
