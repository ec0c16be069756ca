/*
 * Checks a network time client against a UDP responder on the local machine that answers with
 * hand-built 48-byte packets. DoFetch starts a query, IsDone is polled and GetResult gives the
 * time or nothing, while GetNetworkTime makes the exchange in one blocking call. The refused cases
 * show what a reply must satisfy before its time is used.
 */
#include "core/time/NtpClientFetch.h"

#include "platform/engine/Clock.h"
#include "support/UdpResponder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testing_support::UdpResponder;
using Bytes = UdpResponder::Bytes;

// A server's reply as it comes off the wire: 2024-05-07 10:20:30.789 UTC in the transmit
// stamp (seconds 0xE9E47EEE since 1900, fraction 0xCA1CAC08), stratum 2, mode 4. It held the
// request for 1 ms: no longer than a loopback round trip can be, read in whole milliseconds.
Bytes FixedReply()
{
    Bytes reply(48, 0);
    // In bits 00 011 100: no leap warning, version 3, mode 4.
    reply[0] = 0x1C;
    reply[1] = 2;
    // The two stamps are 1.5 ms apart, but 1 ms once cut to whole milliseconds: 788 and 789.
    const std::uint8_t received[8] = {0xE9, 0xE4, 0x7E, 0xEE, 0xC9, 0xBA, 0x5E, 0x36};
    const std::uint8_t transmit[8] = {0xE9, 0xE4, 0x7E, 0xEE, 0xCA, 0x1C, 0xAC, 0x08};
    for (int i = 0; i < 8; ++i) {
        reply[32 + i] = received[i];
        reply[40 + i] = transmit[i];
    }
    return reply;
}

// The fixed reply answering one request: a real server echoes the request's transmit stamp.
Bytes AnswerTo(const Bytes& request)
{
    Bytes reply = FixedReply();
    // The request's transmit stamp at byte 40 goes back in the origin stamp at byte 24, which ties
    // the reply to this request.
    for (int i = 0; i < 8; ++i) reply[24 + i] = request[40 + i];
    return reply;
}

platform::SntpSettings Loopback(std::uint16_t port, std::chrono::milliseconds limit = 2s)
{
    return platform::SntpSettings{"127.0.0.1", port, limit};
}

std::optional<platform::DateTime> Fetch(LGF::NtpClientFetch& fetch)
{
    fetch.DoFetch();
    while (!fetch.IsDone()) std::this_thread::sleep_for(2ms);
    return fetch.GetResult();
}

const platform::DateTime kServerTime{2024, 5, 7, 10, 20, 30, 789, platform::DateTimeKind::Utc};

TEST(NtpClientFetch, ReadsTheTransmitTimeOfTheReplyToTheMillisecond)
{
    UdpResponder server([](const Bytes& request) -> std::optional<Bytes> {
        // Answers a full-length client packet, 0x1B being version 3 and mode 3. Anything else gets
        // silence, and the test then fails for want of a result.
        if (request.size() != 48 || request[0] != 0x1B) return std::nullopt;
        return AnswerTo(request);
    });
    // Set in January 1970, far from the server's 2024, so a result taken from the local clock
    // could not pass.
    platform::ManualClock clock{std::chrono::system_clock::time_point{} + 1'000'000s};
    LGF::NtpClientFetch fetch(Loopback(server.Port()), clock);
    EXPECT_FALSE(fetch.IsDone()) << "nothing started yet";

    std::optional<platform::DateTime> result = Fetch(fetch);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Ticks(), kServerTime.Ticks());
    EXPECT_EQ(result->Kind(), platform::DateTimeKind::Utc);
    EXPECT_EQ(fetch.StartTime(), LGF::NtpClientFetch::FromTimePoint(clock.LocalNow(), platform::DateTimeKind::Local));
}

TEST(NtpClientFetch, BlockingExchangeGivesTheSameTime)
{
    UdpResponder server([](const Bytes& request) -> std::optional<Bytes> { return AnswerTo(request); });
    platform::ManualClock clock;
    LGF::NtpClientFetch fetch(Loopback(server.Port()), clock);
    std::optional<platform::DateTime> result = fetch.GetNetworkTime();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, kServerTime);
}

TEST(NtpClientFetch, UncheckedOrMissingRepliesGiveNoResult)
{
    struct Case {
        const char* name;
        UdpResponder::Answer answer;
    };
    const Case cases[] = {
        {"the fixed reply not echoing our request", [](const Bytes&) -> std::optional<Bytes> { return FixedReply(); }},
        {"a client packet back", [](const Bytes& request) -> std::optional<Bytes> {
             Bytes reply = AnswerTo(request);
             // The mode is now 3, a client's, while the rest of the packet stays correct.
             reply[0] = 0x1B;
             return reply;
         }},
        {"a short reply", [](const Bytes& request) -> std::optional<Bytes> {
             Bytes reply = AnswerTo(request);
             // Cuts off just the transmit stamp, bytes 40 to 47.
             reply.resize(40);
             return reply;
         }},
        {"silence", [](const Bytes&) -> std::optional<Bytes> { return std::nullopt; }},
    };
    platform::ManualClock clock;
    for (const Case& c : cases) {
        UdpResponder server(c.answer);
        // A short limit, as the silent case has to wait it out in full.
        LGF::NtpClientFetch fetch(Loopback(server.Port(), 300ms), clock);
        EXPECT_FALSE(Fetch(fetch).has_value()) << c.name;
    }
}

} // namespace
