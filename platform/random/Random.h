#pragma once

#include "platform/random/RandomGenerator.h"

namespace platform {

// The one shared generator of the process (main thread only). Seeded streams swap their own
// state in and out of it around each draw.
class Random {
public:
    static void InitState(std::int32_t seed) { Shared().Seed(seed); }
    static RandomGenerator::State GetState() { return Shared().GetState(); }
    static void SetState(const RandomGenerator::State& state) { Shared().SetState(state); }
    static std::int32_t Range(std::int32_t min, std::int32_t max) { return Shared().Range(min, max); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static float Value() { return Shared().Value(); }

private:
    static RandomGenerator& Shared()
    {
        static RandomGenerator generator(0);
        return generator;
    }
};

} // namespace platform
