/*
 * Draws 16 bytes from the system and formats them as a UUID. getrandom is tried first and
 * /dev/urandom second; if neither fills the array an exception is thrown, so a partly filled array
 * never becomes a UUID.
 */
#include "core/user/RandomUuid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace LGF {

std::array<std::uint8_t, 16> RandomUuid::SystemRandomBytes()
{
    std::array<std::uint8_t, 16> bytes{};
    std::size_t filled = 0;
    // A call may deliver fewer bytes than asked, so the next one continues at filled. An
    // interrupted call is repeated; other errors leave the loop for the device.
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled == bytes.size()) return bytes;

    // Kernels without getrandom still have the device.
    std::FILE* device = std::fopen("/dev/urandom", "rb");
    // Reads all 16 bytes again from the start, overwriting whatever getrandom had delivered.
    const bool ok = device && std::fread(bytes.data(), 1, bytes.size(), device) == bytes.size();
    if (device) std::fclose(device);
    if (!ok) throw std::runtime_error("UserInfo: the system random source cannot be read");
    return bytes;
}

std::string RandomUuid::FormatV4(std::array<std::uint8_t, 16> bytes)
{
    // Only the fixed bits change: 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8 becomes 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

std::string RandomUuid::NewV4()
{
    return FormatV4(SystemRandomBytes());
}

} // namespace LGF
