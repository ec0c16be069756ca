#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace LGF {

// Version 4 UUIDs from the operating system's random source, never from the game's seeded
// generator (which every device shares).
class RandomUuid {
public:
    // 36 characters: lower-case hexadecimal in groups of 8-4-4-4-12.
    static std::string NewV4();
    // The text form of 16 random bytes with the version and variant bits set.
    static std::string FormatV4(std::array<std::uint8_t, 16> bytes);

private:
    static std::array<std::uint8_t, 16> SystemRandomBytes();
};

} // namespace LGF
