#pragma once

#include "platform/random/RandomGenerator.h"

#include <cstdint>

namespace LGF::ProcGen {

// A private random stream: it advances only when drawn from, however many other draws the
// game makes in between. Each call swaps the stream into the shared generator for one draw and
// puts the shared state back, so neither disturbs the other. Main thread only.
class RandomState {
public:
    using State = platform::RandomGenerator::State;

    RandomState() = default; // all-zero state until Init
    explicit RandomState(std::int32_t seed);

    void Init(std::int32_t seed);

    std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);
    float Range(float min, float max);
    float Value();

    const State& GetState() const { return m_state; }

private:
    template <typename Draw>
    auto DrawSwapped(Draw draw);

    State m_state{};
};

} // namespace LGF::ProcGen
