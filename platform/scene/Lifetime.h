#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// Shared between a scene object (or component) and every handle to it. A handle matches only
// while the owner is alive and in the lending (generation) the handle was taken from.
struct Lifetime {
    bool alive = true;
    std::uint32_t generation = 0;
};

using LifetimePtr = std::shared_ptr<Lifetime>;

} // namespace platform
