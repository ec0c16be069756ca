/*
 * Does integer arithmetic, bit tests, random picks and cached number texts. Wrap and the rounding
 * to multiples work in 64 bits, and the bit shifts on unsigned values, because plain int could
 * overflow there. ToStringCached keeps its texts in one process-wide table, and the random helpers
 * draw from the platform generator.
 */
#include "core/toolkit/ExtensionsInt.h"

#include "platform/random/Random.h"

#include <climits>
#include <cmath>
#include <unordered_map>

namespace LGF {
namespace {

// Node-based, so references handed out stay valid as the map grows.
std::unordered_map<int, std::string>& NumberStrings()
{
    // Built on first use, so it does not depend on the initialisation order of other globals.
    static std::unordered_map<int, std::string> s_numberStrings;
    return s_numberStrings;
}

int SaturateToInt(std::int64_t v)
{
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

const std::string& ExtensionsInt::ToStringCached(int value)
{
    auto& cache = NumberStrings();
    auto it = cache.find(value);
    // emplace hands back the new entry's iterator, so a miss needs no second lookup.
    if (it == cache.end()) it = cache.emplace(value, std::to_string(value)).first;
    return it->second;
}

int ExtensionsInt::Lerp(int value, int target, float prog)
{
    const auto from = static_cast<float>(value);
    // The difference is taken in float, where it cannot overflow as an int subtraction could. prog
    // is not clamped: from 0 to 10, 1.5 gives 15.
    return ExtensionsFloat::ToInt(from + (static_cast<float>(target) - from) * prog);
}

void ExtensionsInt::Clamp(int* value, int min, int max) { *value = Clamp(*value, min, max); }

int ExtensionsInt::Clamp(int value, int min, int max)
{
    if (value > max) return max;
    if (value < min) return min;
    return value;
}

int ExtensionsInt::Wrap(int value, int min, int max)
{
    // Equal bounds would make the period 0 and the remainder below a division by zero.
    if (min == max) return min;
    const std::int64_t lo = min < max ? min : max;
    const std::int64_t hi = min < max ? max : min;
    // The distance from INT_MIN to INT_MAX does not fit in an int.
    const std::int64_t period = hi - lo;
    std::int64_t r = (static_cast<std::int64_t>(value) - lo) % period;
    // The remainder takes the sign of the dividend: -1 wrapped into 0..10 leaves -1, and adding
    // the period makes it 9.
    if (r < 0) r += period;
    return static_cast<int>(lo + r);
}

int ExtensionsInt::Abs(int value)
{
    if (value == INT_MIN) return INT_MAX;
    return value < 0 ? -value : value;
}

bool ExtensionsInt::IsMultipleOf(int value, int multiple)
{
    if (multiple == -1) return true; // INT_MIN % -1 would trap
    // multiple must not be 0.
    return value % multiple == 0;
}

int ExtensionsInt::RoundToClosestMultipleOf(int value, int multiple)
{
    // Round half to even in the default rounding mode.
    const float steps = std::nearbyint(static_cast<float>(value) / static_cast<float>(multiple));
    const std::int64_t whole = ExtensionsFloat::ToInt(steps);
    // 5 and 10 give 0.5 steps, rounded to 0; 15 and 10 give 1.5, rounded to 2, so the result is
    // 20.
    return SaturateToInt(whole * multiple);
}

platform::Color ExtensionsInt::HashToColor(int value)
{
    // The low three bytes become red, green and blue: 0xFF8000 gives 0, 128/255 and 1. The top
    // byte is ignored, so numbers that differ only there share a colour.
    const auto bits = static_cast<std::uint32_t>(value);
    return {(bits & 0xFFu) / 255.0f, ((bits >> 8) & 0xFFu) / 255.0f, ((bits >> 16) & 0xFFu) / 255.0f, 1.0f};
}

bool ExtensionsInt::PercentChance(int value)
{
    return platform::Random::Value() < static_cast<float>(value) / 100.0f;
}

int ExtensionsInt::PlusRandomAmount(int value, int range) { return value + platform::Random::Range(0, range); }

int ExtensionsInt::RandomSign(int value) { return platform::Random::Value() < 0.5f ? value : -value; }

int ExtensionsInt::PlusSetAmountWithChance(int value, int amount, float chance)
{
    return platform::Random::Value() < chance ? value + amount : value;
}

float ExtensionsInt::Map(int value, int inputMin, int inputMax, float outPutMin, float outputMax)
{
    return ExtensionsFloat::Map(static_cast<float>(value), static_cast<float>(inputMin),
                                static_cast<float>(inputMax), outPutMin, outputMax);
}

int ExtensionsInt::BitIndexToBit(int value)
{
    // The index is taken modulo 32, because a shift by the full width is undefined: 33 gives 2.
    // Index 31 gives INT_MIN.
    return static_cast<int>(1u << (static_cast<unsigned>(value) & 31u));
}

bool ExtensionsInt::HasBitIndex(int value, int bitIndex)
{
    return ((static_cast<unsigned>(value) >> (static_cast<unsigned>(bitIndex) & 31u)) & 1u) != 0;
}

bool ExtensionsInt::Comparison(int value, int other, ComparisonType comp)
{
    return ComparisonDetail::Compare(value, other, comp);
}

bool ExtensionsInt::Comparison(std::int64_t value, std::int64_t other, ComparisonType comp)
{
    return ComparisonDetail::Compare(value, other, comp);
}

} // namespace LGF
