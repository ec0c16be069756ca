/*
 * Expands a 32-bit seed into four state words and derives integers and floats from the draws. Each
 * Range or Value call consumes exactly one NextUInt, so the position in the sequence depends on
 * the number of calls, not on their arguments.
 */
#include "platform/random/RandomGenerator.h"

#include <bit>

namespace platform {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void RandomGenerator::Seed(std::int32_t seed)
{
    // Sign extension is part of the seeding: -1 becomes 64 one bits, not 0x00000000FFFFFFFF.
    auto x = static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
    std::uint64_t first = SplitMix64(x);
    std::uint64_t second = SplitMix64(x);
    m_state = {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(first >> 32),
               static_cast<std::uint32_t>(second), static_cast<std::uint32_t>(second >> 32)};
}

std::uint32_t RandomGenerator::NextUInt()
{
    auto& s = m_state;
    const std::uint32_t result = std::rotl(s[1] * 5u, 7) * 9u;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = std::rotl(s[3], 11);
    return result;
}

std::int32_t RandomGenerator::Range(std::int32_t min, std::int32_t max)
{
    const std::uint32_t u = NextUInt();
    if (max <= min) return min;
    // The span is taken in 64 bits because max - min can exceed int32. For 10 to 20 and u =
    // 0x80000000, span is 10, offset 5 and the result 15.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(u) * span) >> 32);
    return static_cast<std::int32_t>(min + offset);
}

float RandomGenerator::Value()
{
    // The top 24 bits fit a float exactly, and 16777215 / 16777215 gives the included 1.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max)
{
    return min + (max - min) * Value();
}

} // namespace platform
