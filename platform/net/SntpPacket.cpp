#include "platform/net/SntpPacket.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::int64_t kSecondsFrom1900To1970 = 2'208'988'800;
constexpr std::size_t kOriginateAt = 24;
constexpr std::size_t kReceiveAt = 32;
constexpr std::size_t kTransmitAt = 40;
constexpr std::uint8_t kModeServer = 4;
constexpr std::uint8_t kLeapAlarm = 3;
constexpr std::uint8_t kMaxStratum = 15;
// Our clock and the time stamps are read in whole milliseconds.
constexpr std::int64_t kClockResolutionMs = 1;

std::uint64_t ReadBigEndian64(std::span<const std::uint8_t> bytes, std::size_t at)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) value = (value << 8) | bytes[at + i];
    return value;
}

void WriteBigEndian64(SntpPacket& packet, std::size_t at, std::uint64_t value)
{
    for (std::size_t i = 0; i < 8; ++i) packet[at + i] = static_cast<std::uint8_t>(value >> (56 - 8 * i));
}

std::int64_t StampToUnixMillis(std::uint64_t stamp)
{
    return NtpToUnixMillis(static_cast<std::uint32_t>(stamp >> 32), static_cast<std::uint32_t>(stamp));
}

} // namespace

SntpPacket MakeSntpRequest(std::uint64_t nonce)
{
    SntpPacket packet{};
    packet[0] = 0x1B; // leap 0, version 3, mode 3 (client)
    WriteBigEndian64(packet, kTransmitAt, nonce);
    return packet;
}

std::int64_t NtpToUnixMillis(std::uint32_t seconds, std::uint32_t fraction)
{
    std::int64_t since1900 = seconds;
    if ((seconds & 0x8000'0000u) == 0) since1900 += std::int64_t{1} << 32;
    std::int64_t millis = static_cast<std::int64_t>((std::uint64_t{fraction} * 1000u) >> 32);
    return (since1900 - kSecondsFrom1900To1970) * 1000 + millis;
}

std::uint64_t UnixMillisToNtp(std::int64_t unixMillis)
{
    std::int64_t seconds = unixMillis / 1000 + kSecondsFrom1900To1970;
    std::int64_t millis = unixMillis % 1000;
    // Round the fraction up so that converting back truncates to the same millisecond.
    std::uint64_t fraction = ((static_cast<std::uint64_t>(millis) << 32) + 999) / 1000;
    return (static_cast<std::uint64_t>(seconds & 0xFFFF'FFFF) << 32) | fraction;
}

std::optional<SntpReply> ParseSntpReply(std::span<const std::uint8_t> reply, std::uint64_t nonce,
                                        std::int64_t sentAtMs, std::int64_t receivedAtMs)
{
    if (reply.size() < kSntpPacketSize) return std::nullopt;
    std::uint8_t leap = reply[0] >> 6;
    std::uint8_t mode = reply[0] & 0x07;
    std::uint8_t stratum = reply[1];
    if (mode != kModeServer || leap == kLeapAlarm) return std::nullopt;
    if (stratum == 0 || stratum > kMaxStratum) return std::nullopt; // 0 is a "kiss of death"

    std::uint64_t transmit = ReadBigEndian64(reply, kTransmitAt);
    if (transmit == 0 || ReadBigEndian64(reply, kOriginateAt) != nonce) return std::nullopt;

    std::int64_t serverReceived = StampToUnixMillis(ReadBigEndian64(reply, kReceiveAt));
    std::int64_t serverSent = StampToUnixMillis(transmit);
    // Four stamps each cut to the millisecond can make a true zero round trip read as -1 ms;
    // anything below that means a clock or a reply is lying, and its offset is worthless.
    const std::int64_t roundTrip = (receivedAtMs - sentAtMs) - (serverSent - serverReceived);
    if (roundTrip < -kClockResolutionMs) return std::nullopt;
    SntpReply result;
    result.serverTimeMs = serverSent;
    result.offsetMs = ((serverReceived - sentAtMs) + (serverSent - receivedAtMs)) / 2;
    result.roundTripMs = std::max<std::int64_t>(roundTrip, 0);
    return result;
}

} // namespace platform
