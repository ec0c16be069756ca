#pragma once

#include "core/toolkit/EaseType.h"

#include <cstdint>
#include <functional>

namespace platform {
class TweenEngine;
}

namespace LGF {

// The one home of the ease equations. DoTweenFunc and GetSteppedProgress are pure and
// allocation-free: the tween engine and worker-thread jobs call them.
class AnimationUtils {
public:
    enum class SteppedProgressOptionFlags : std::int32_t { NONE = 0, CENTERED = 1, FLIP_FLOP = 2 };

    using TweenFunc = std::function<float(float start, float end, float progress)>;

    static float DoTweenFunc(EaseType me, float start, float end, float prog, float overshoot);
    static float GetSteppedProgress(float progress, int steps, float m_stepTransition, EaseType tweenType,
                                    SteppedProgressOptionFlags optionFlags, float overshoot);
    // Ids linear to easeInOutBounce; any other logs an error and gives linear. Main thread.
    static TweenFunc ToTweenFunc(EaseType me);

    // The engine's tweens ease through these equations; a tween that names no ease gets
    // easeOutQuad.
    static void InstallTweenEases(platform::TweenEngine& tweens);
};

constexpr AnimationUtils::SteppedProgressOptionFlags operator|(AnimationUtils::SteppedProgressOptionFlags a,
                                                               AnimationUtils::SteppedProgressOptionFlags b)
{
    return static_cast<AnimationUtils::SteppedProgressOptionFlags>(static_cast<std::int32_t>(a)
                                                                   | static_cast<std::int32_t>(b));
}

} // namespace LGF
