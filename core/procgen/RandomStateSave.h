#pragma once

#include "platform/random/RandomGenerator.h"

#include <cstdint>

namespace LGF::ProcGen {

// Points the shared generator at a seed for a while; RestorePrevious puts the old sequence
// back where it was. Main thread only.
class RandomStateSave {
public:
    explicit RandomStateSave(std::int32_t seed);

    void RestorePrevious() const;

private:
    platform::RandomGenerator::State m_prevState{};
};

} // namespace LGF::ProcGen
