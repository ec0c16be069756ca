#include "platform/net/SntpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<std::uint8_t>;

// 2024-05-07 10:20:30.789 UTC
constexpr std::int64_t kServerMs = 1'715'077'230'789;
// Our (wrong) clock: 90.5 s behind the server.
constexpr std::int64_t kLocalMs = kServerMs - 90'500;
std::int64_t FixedLocalClock() { return kLocalMs; }

void Put64(Bytes& packet, std::size_t at, std::uint64_t value)
{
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
    Put64(reply, 24, Get64(request, 40));
    Put64(reply, 32, UnixMillisToNtp(receivedMs));
    Put64(reply, 40, UnixMillisToNtp(sentMs));
    return reply;
}

// Answers each datagram on a loopback UDP port with whatever `answer` makes of it
// (nothing for none).
class UdpResponder {
public:
    using Answer = std::function<std::optional<Bytes>(const Bytes& request)>;

    explicit UdpResponder(Answer answer) : m_answer(std::move(answer))
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no loopback UDP port");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~UdpResponder()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }
    std::uint16_t Port() const { return m_port; }
    int Requests() const { return m_requests; }

private:
    void Serve()
    {
        while (!m_stop) {
            pollfd waiting{m_fd, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            Bytes request(512);
            sockaddr_storage from{};
            socklen_t fromLength = sizeof(from);
            ssize_t size = ::recvfrom(m_fd, request.data(), request.size(), 0,
                                      reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (size <= 0) continue;
            request.resize(static_cast<std::size_t>(size));
            ++m_requests;
            if (auto reply = m_answer(request))
                ::sendto(m_fd, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
        }
    }

    Answer m_answer;
    int m_fd = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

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
        if (request.size() != 48 || request[0] != 0x1B) return std::nullopt;
        return ServerReply(request, kServerMs, kServerMs);
    });
    auto reply = RunQuery(responder.Port(), 2s);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->serverTimeMs, kServerMs);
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
             reply.resize(40);
             return std::optional(reply);
         }},
        {"wrong originate echo", [](const Bytes& request) {
             Bytes reply = ServerReply(request, kServerMs, kServerMs);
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
        EXPECT_LT(took, 1500ms);
        EXPECT_EQ(responder.Requests(), 1);
    }
}

TEST(SntpClient, UnresolvableOrClosedServerGivesNone)
{
    SntpClient invalid(SntpSettings{"time.nonexistent.invalid", 123, 400ms});
    auto query = invalid.Start();
    while (!query.IsDone()) std::this_thread::sleep_for(2ms);
    EXPECT_EQ(query.Result(), std::nullopt);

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
    std::function<void(Bytes&)> spoil;
    bool believed;
};

TEST(SntpPacket, ReplyChecks)
{
    const std::uint64_t nonce = 0x0123'4567'89AB'CDEFull;
    Bytes request(48, 0);
    Put64(request, 40, nonce);
    const ParseCase cases[] = {
        {"well formed", [](Bytes&) {}, true},
        {"version 4 server", [](Bytes& r) { r[0] = 0x24; }, true},
        {"client mode", [](Bytes& r) { r[0] = 0x1B; }, false},
        {"broadcast mode", [](Bytes& r) { r[0] = 0x1D; }, false},
        {"unsynchronised (leap alarm)", [](Bytes& r) { r[0] = 0xDC; }, false},
        {"kiss of death", [](Bytes& r) { r[1] = 0; }, false},
        {"zero transmit time", [](Bytes& r) { Put64(r, 40, 0); }, false},
        {"other originate", [](Bytes& r) { Put64(r, 24, 0x0123'4567'89AB'CDEEull); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes reply = ServerReply(request, kServerMs - 20, kServerMs);
        c.spoil(reply);
        auto parsed = ParseSntpReply(reply, nonce, kLocalMs, kLocalMs + 100);
        ASSERT_EQ(parsed.has_value(), c.believed);
        if (parsed) {
            EXPECT_EQ(parsed->serverTimeMs, kServerMs);
            EXPECT_EQ(parsed->roundTripMs, 80);
            EXPECT_EQ(parsed->offsetMs, (90'480 + 90'400) / 2);
        }
    }
}

TEST(SntpPacket, RequestAndTimeStampConversions)
{
    SntpPacket request = MakeSntpRequest(0x1122'3344'5566'7788ull);
    EXPECT_EQ(request[0], 0x1B);
    EXPECT_EQ(request[40], 0x11);
    EXPECT_EQ(request[47], 0x88);
    for (std::size_t i = 1; i < 40; ++i) EXPECT_EQ(request[i], 0) << i;

    EXPECT_EQ(NtpToUnixMillis(2'208'988'800u, 0), 0);              // 1970-01-01
    EXPECT_EQ(NtpToUnixMillis(3'913'056'000u, 0x8000'0000u), 1'704'067'200'500); // 2024-01-01 + 0.5 s
    EXPECT_EQ(NtpToUnixMillis(0, 0), 2'085'978'496'000);            // the 2036 era roll-over
    for (std::int64_t ms : {kServerMs, std::int64_t{1'704'067'200'999}, std::int64_t{1'704'067'200'000}}) {
        std::uint64_t stamp = UnixMillisToNtp(ms);
        EXPECT_EQ(NtpToUnixMillis(static_cast<std::uint32_t>(stamp >> 32), static_cast<std::uint32_t>(stamp)), ms);
    }
}

} // namespace
