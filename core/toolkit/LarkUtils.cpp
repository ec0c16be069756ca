#include "core/toolkit/LarkUtils.h"

#include "core/toolkit/ExtensionsArray.h"
#include "platform/random/Random.h"

namespace LGF {
namespace {

// Reused so price texts refreshed often do not allocate a new builder each time.
std::string& CurrencyStripper()
{
    static std::string s_currencyStripper = [] {
        std::string builder;
        builder.reserve(5);
        return builder;
    }();
    return s_currencyStripper;
}

} // namespace

std::int32_t LarkUtils::StringToHash(std::string_view s)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : s) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

void LarkUtils::RandomIndices(std::span<int> ints)
{
    ExtensionsArray::FillWithIntegerSequence(ints);
    ExtensionsArray::Shuffle(ints, 0);
}

void LarkUtils::SelectRandomNoRepeat(int numToSelect, std::span<std::optional<std::string>> dest,
                                     const std::vector<std::string>& source)
{
    std::vector<int> indices(source.size());
    RandomIndices(indices);
    std::size_t i = 0;
    for (; static_cast<int>(i) < numToSelect && i < source.size() && i < dest.size(); ++i)
        dest[i] = source[static_cast<std::size_t>(indices[i])];
    for (; i < dest.size(); ++i) dest[i].reset();
}

std::string LarkUtils::StripCurrency(std::string_view amount)
{
    std::string& builder = CurrencyStripper();
    builder.clear();
    for (char c : amount)
        if ((c >= '0' && c <= '9') || c == '.') builder.push_back(c);
    return builder;
}

platform::Vector3 LarkUtils::RandomPointInBox(platform::Vector3 center, platform::Vector3 size)
{
    const float x = platform::Random::Value();
    const float y = platform::Random::Value();
    const float z = platform::Random::Value();
    return {center.x + (x - 0.5f) * size.x, center.y + (y - 0.5f) * size.y, center.z + (z - 0.5f) * size.z};
}

} // namespace LGF
