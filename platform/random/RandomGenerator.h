#pragma once

#include <array>
#include <cstdint>

namespace platform {

// xoshiro128** with splitmix64 seeding. Every player's level layout depends on the exact
// sequence, so the algorithm and the mappings below never change.
class RandomGenerator {
public:
    using State = std::array<std::uint32_t, 4>;

    RandomGenerator() = default; // all-zero state: every draw gives its minimum
    explicit RandomGenerator(std::int32_t seed) { Seed(seed); }

    void Seed(std::int32_t seed);
    const State& GetState() const { return m_state; }
    void SetState(const State& state) { m_state = state; }

    std::uint32_t NextUInt();
    // [min, max); max <= min gives min, and the draw is still made.
    std::int32_t Range(std::int32_t min, std::int32_t max);
    // [min, max], both ends included.
    float Range(float min, float max);
    // [0, 1], both ends included.
    float Value();

private:
    State m_state{};
};

} // namespace platform
