#pragma once

#include "platform/random/Random.h"

#include <concepts>
#include <cstdint>

namespace LGF {

// Anything that gives integers in [min, max): the shared generator's facade, a
// platform::RandomGenerator, a seeded stream.
template <class G>
concept IntRandomSource = requires(G& g, std::int32_t a) {
    { g.Range(a, a) } -> std::convertible_to<std::int32_t>;
};

// The process-wide generator behind the members that take no generator of their own.
struct SharedRandomSource {
    std::int32_t Range(std::int32_t min, std::int32_t max) const { return platform::Random::Range(min, max); }
};

} // namespace LGF
