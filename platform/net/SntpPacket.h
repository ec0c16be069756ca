#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

constexpr std::size_t kSntpPacketSize = 48;
using SntpPacket = std::array<std::uint8_t, kSntpPacketSize>;

// What one believed reply tells us; times are milliseconds since 1970 (UTC).
struct SntpReply {
    std::int64_t serverTimeMs = 0; // the server's transmit time
    std::int64_t offsetMs = 0;     // server clock minus ours
    std::int64_t roundTripMs = 0;  // network delay of the exchange

    bool operator==(const SntpReply&) const = default;
};

// A client request (version 3, mode 3). Its transmit field carries `nonce`, which a real
// server echoes as the originate time of its reply, so a reply can be matched to it.
SntpPacket MakeSntpRequest(std::uint64_t nonce);

// An NTP time stamp (seconds since 1900 and 2^-32 fractions) as milliseconds since 1970.
// Seconds with the top bit clear are taken as the era after 2036.
std::int64_t NtpToUnixMillis(std::uint32_t seconds, std::uint32_t fraction);

// The inverse, for building replies.
std::uint64_t UnixMillisToNtp(std::int64_t unixMillis);

// Believes a reply only when it is a server answer (mode 4) from a synchronised server,
// echoes our nonce, has a transmit time and a round trip no shorter than zero (within the
// millisecond our stamps are cut to; such a round trip is reported as 0). `sentAtMs`/`receivedAtMs` are our clock
// around the exchange.
std::optional<SntpReply> ParseSntpReply(std::span<const std::uint8_t> reply, std::uint64_t nonce,
                                        std::int64_t sentAtMs, std::int64_t receivedAtMs);

} // namespace platform
