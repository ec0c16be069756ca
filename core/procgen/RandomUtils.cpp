/*
 * Derives repeatable results from plain numbers: a position in a seeded shuffle, and the interval
 * a value falls in when interval edges follow a power curve. The shuffle borrows the shared
 * generator and gives its state back, so other draws are not disturbed. The order is rebuilt on
 * each call, so cost grows with length.
 */
#include "core/procgen/RandomUtils.h"

#include "core/toolkit/ExtensionsArray.h"

#include "platform/log/Logger.h"
#include "platform/random/Random.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

namespace LGF::ProcGen {
namespace {

std::int32_t IntervalEdge(std::int32_t n, std::int32_t startInterval, float exponent)
{
    return static_cast<std::int32_t>(static_cast<float>(std::pow(static_cast<double>(n), exponent)) *
                                     static_cast<float>(startInterval));
}

} // namespace

std::int32_t RandomUtils::DeterministicSequenceGetIndex(std::int32_t index, std::int32_t length, std::int32_t seed,
                                                        bool changeEachWrap)
{
    if (length < 1 || index < 0) {
        platform::Logger::Error(
            fmt::format("DeterministicSequenceGetIndex: needs length >= 1 and index >= 0 (got {}, {})", length, index));
        return 0;
    }
    std::vector<std::int32_t> order(static_cast<std::size_t>(length));
    ExtensionsArray::FillWithIntegerSequence(order);
    // Adds the pass number to the seed: index 12 with length 5 is in pass 2 and reads slot 2. The
    // 64-bit sum avoids signed overflow.
    if (changeEachWrap) seed = static_cast<std::int32_t>(static_cast<std::int64_t>(seed) + index / length);

    const auto shared = platform::Random::GetState();
    platform::Random::InitState(seed);
    ExtensionsArray::Shuffle(order, 0);
    platform::Random::SetState(shared);
    return order[static_cast<std::size_t>(index % length)];
}

std::int32_t RandomUtils::GetReverseExpandingInterval(std::int32_t x, std::int32_t startInterval, float exponent,
                                                      std::pair<std::int32_t, std::int32_t>& intervalBounds)
{
    // Inverts the edge formula: for x = 47, startInterval 5 and exponent 2, q is 9, n is 3 and the
    // bounds are 45 and 80. startInterval must not be zero, as this is an integer division.
    const std::int32_t q = x / startInterval;
    const auto n = static_cast<std::int32_t>(
        static_cast<float>(std::pow(static_cast<double>(q), static_cast<double>(1.0f / exponent))));
    intervalBounds = {IntervalEdge(n, startInterval, exponent), IntervalEdge(n + 1, startInterval, exponent)};
    return n;
}

void RandomUtils::TestGetReverseExpandingInterval()
{
    std::pair<std::int32_t, std::int32_t> bounds;
    for (std::int32_t x = 0; x < 1000; ++x) {
        const std::int32_t n = GetReverseExpandingInterval(x, 5, 2.0f, bounds);
        platform::Logger::Info(fmt::format("Value {} Interval {} - From {} to {}", x, n, bounds.first, bounds.second));
    }
}

} // namespace LGF::ProcGen
