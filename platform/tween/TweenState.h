#pragma once

#include "platform/scene/Lifetime.h"

#include <cstdint>
#include <functional>

namespace platform::detail {

// One tween as the engine steps it. `begin` captures the start value when the delay is over;
// `apply` receives the eased fraction (0 at the start, 1 at the end).
struct TweenState {
    std::uint64_t ownerId = 0;
    LifetimePtr ownerLife;             // none: the tween has no object and never dies with one
    std::uint32_t ownerGeneration = 0;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    float overshoot = 1.0f;
    int easeId = -1;                   // -1: the engine's default ease
    int legs = 1;                      // -1: for ever
    int legsDone = 0;
    bool pingPong = false;
    bool unscaled = false;
    bool started = false;
    bool paused = false;
    bool finished = false;

    bool OwnerAlive() const
    {
        return !ownerLife || (ownerLife->alive && ownerLife->generation == ownerGeneration);
    }
};

} // namespace platform::detail
