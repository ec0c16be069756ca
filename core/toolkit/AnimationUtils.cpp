/*
 * Evaluates easing curves that turn a progress of 0 to 1 into a fraction running from 0 to 1,
 * which the back and elastic curves leave on the way. EaseFraction picks the curve by id and
 * DoTweenFunc scales it to a start and an end. Stepped transitions, the function objects from
 * ToTweenFunc and the evaluator given to the tween engine all go through DoTweenFunc, so a change
 * to a curve reaches each of them.
 */
#include "core/toolkit/AnimationUtils.h"

#include "platform/tween/TweenEngine.h"

#include "platform/log/Logger.h"

#include <cmath>
#include <string>

namespace LGF {
namespace {

constexpr float PI = 3.14159265358979f;
// At an overshoot of 1 this makes the back curves pass their range by about a tenth.
constexpr float BACK_S = 1.70158f;
// Measured in progress, so a full run holds a little over three waves.
constexpr float ELASTIC_PERIOD = 0.3f;

// Each f maps progress t to the eased fraction; the caller scales it to start..end.
float Linear(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return -t * (t - 2.0f); }
// The doubled t selects the half, and each half supplies 0.5 of the change: 0.25 gives 0.125 and
// 0.75 gives 0.875.
float InOutQuad(float t)
{
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t;
    t -= 1.0f;
    return -0.5f * (t * (t - 2.0f) - 1.0f);
}
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { t -= 1.0f; return t * t * t + 1.0f; }
float InOutCubic(float t)
{
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t;
    // Moves the second half onto -1 to 0, where the cube climbs to zero: progress 0.75 becomes
    // -0.5 and gives 0.9375.
    t -= 2.0f;
    return 0.5f * (t * t * t + 2.0f);
}
float InQuart(float t) { return t * t * t * t; }
// An even power loses the sign of the shifted t, so it is negated here, unlike in the cubic and
// quintic forms.
float OutQuart(float t) { t -= 1.0f; return -(t * t * t * t - 1.0f); }
float InOutQuart(float t)
{
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t * t;
    t -= 2.0f;
    return -0.5f * (t * t * t * t - 2.0f);
}
float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) { t -= 1.0f; return t * t * t * t * t + 1.0f; }
float InOutQuint(float t)
{
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t * t * t;
    t -= 2.0f;
    return 0.5f * (t * t * t * t * t + 2.0f);
}
float InSine(float t) { return 1.0f - std::cos(t * PI * 0.5f); }
float OutSine(float t) { return std::sin(t * PI * 0.5f); }
float InOutSine(float t) { return -0.5f * (std::cos(PI * t) - 1.0f); }
// The power alone would give about 0.001 at the start, so zero is returned explicitly.
float InExpo(float t) { return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
// The mirror case: the power alone would end at about 0.999.
float OutExpo(float t) { return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t)
{
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
}
// Needs t no greater than 1; beyond that the root's argument is negative and the result is not a
// number.
float InCirc(float t) { return -(std::sqrt(1.0f - t * t) - 1.0f); }
float OutCirc(float t) { t -= 1.0f; return std::sqrt(1.0f - t * t); }
float InOutCirc(float t)
{
    t *= 2.0f;
    if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
    t -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
}
// Four parabolas of equal steepness that meet at 1. The added constants are the low points of the
// rebounds, 0.75, 0.9375 and 0.984375, so each bounce is a quarter as deep as the one before.
float OutBounce(float t)
{
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) { return t < 0.5f ? InBounce(t * 2.0f) * 0.5f : OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f; }

// The curve dips below 0 before rising. An overshoot of 0 removes the dip and leaves a plain
// cubic.
float InBack(float t, float overshoot)
{
    const float s = BACK_S * overshoot;
    return t * t * ((s + 1.0f) * t - s);
}
float OutBack(float t, float overshoot)
{
    const float s = BACK_S * overshoot;
    const float u = t - 1.0f;
    return 1.0f + u * u * ((s + 1.0f) * u + s);
}
float InOutBack(float t, float overshoot)
{
    // The factor 1.525 roughly doubles the dip, which makes up for each half being scaled by 0.5,
    // so the swing stays near a tenth at an overshoot of 1.
    const float s = BACK_S * overshoot * 1.525f;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

// Amplitude equals the whole change, so the phase shift is a quarter period.
float ElasticWave(float u) { return std::sin((u - ELASTIC_PERIOD / 4.0f) * (2.0f * PI) / ELASTIC_PERIOD); }

float InElastic(float t, float overshoot)
{
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    // Fades extra overshoot back to 1 over the last 0.4 of the run, so the curve arrives at 1
    // without a jump. With overshoot 2, progress 0.8 uses 1.5.
    if (overshoot > 1.0f && t > 0.6f) overshoot = 1.0f + (1.0f - t) / 0.4f * (overshoot - 1.0f);
    const float u = t - 1.0f;
    return -(std::pow(2.0f, 10.0f * u) * ElasticWave(u)) * overshoot;
}
float OutElastic(float t, float overshoot)
{
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    // The same fade at the start, where the full factor would begin away from 0. With overshoot 3,
    // progress 0.2 uses 2.
    if (overshoot > 1.0f && t < 0.4f) overshoot = 1.0f + t / 0.4f * (overshoot - 1.0f);
    return std::pow(2.0f, -10.0f * t) * ElasticWave(t) * overshoot + 1.0f;
}
float InOutElastic(float t, float overshoot)
{
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    // Puts the middle of the run at zero: the wave grows while u is negative and decays
    // afterwards.
    const float u = t * 2.0f - 1.0f;
    if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * ElasticWave(u) * overshoot;
    return 0.5f * std::pow(2.0f, -10.0f * u) * ElasticWave(u) * overshoot + 1.0f;
}

float EaseFraction(EaseType me, float t, float overshoot)
{
    switch (me) {
    case EaseType::easeOutQuad: return OutQuad(t);
    case EaseType::easeInQuad: return InQuad(t);
    case EaseType::easeInOutQuad: return InOutQuad(t);
    case EaseType::easeInCubic: return InCubic(t);
    case EaseType::easeOutCubic: return OutCubic(t);
    case EaseType::easeInOutCubic: return InOutCubic(t);
    case EaseType::easeInQuart: return InQuart(t);
    case EaseType::easeOutQuart: return OutQuart(t);
    case EaseType::easeInOutQuart: return InOutQuart(t);
    case EaseType::easeInQuint: return InQuint(t);
    case EaseType::easeOutQuint: return OutQuint(t);
    case EaseType::easeInOutQuint: return InOutQuint(t);
    case EaseType::easeInSine: return InSine(t);
    case EaseType::easeOutSine: return OutSine(t);
    case EaseType::easeInOutSine: return InOutSine(t);
    case EaseType::easeInExpo: return InExpo(t);
    case EaseType::easeOutExpo: return OutExpo(t);
    case EaseType::easeInOutExpo: return InOutExpo(t);
    case EaseType::easeInCirc: return InCirc(t);
    case EaseType::easeOutCirc: return OutCirc(t);
    case EaseType::easeInOutCirc: return InOutCirc(t);
    case EaseType::easeInBounce: return InBounce(t);
    case EaseType::easeOutBounce: return OutBounce(t);
    case EaseType::easeInOutBounce: return InOutBounce(t);
    case EaseType::easeInBack: return InBack(t, overshoot);
    case EaseType::easeOutBack: return OutBack(t, overshoot);
    case EaseType::easeInOutBack: return InOutBack(t, overshoot);
    case EaseType::easeInElastic: return InElastic(t, overshoot);
    case EaseType::easeOutElastic: return OutElastic(t, overshoot);
    case EaseType::easeInOutElastic: return InOutElastic(t, overshoot);
    default: return Linear(t); // linear and every id without an ease of its own
    }
}

} // namespace

// The result is not clamped to the range: from 10 to 20, a fraction of 1.1 gives 21.
float AnimationUtils::DoTweenFunc(EaseType me, float start, float end, float prog, float overshoot)
{
    return start + (end - start) * EaseFraction(me, prog, overshoot);
}

// Turns smooth progress into a staircase, with an optional eased move at the start of each step.
// With 4 steps, a transition of 0.5, a linear ease and progress 0.6, the level is 0.5, the move is
// 0.8 done and the result is 0.7.
float AnimationUtils::GetSteppedProgress(float progress, int steps, float m_stepTransition, EaseType tweenType,
                                         SteppedProgressOptionFlags optionFlags, float overshoot)
{
    const auto flags = static_cast<std::int32_t>(optionFlags);
    const bool flipFlop = (flags & static_cast<std::int32_t>(SteppedProgressOptionFlags::FLIP_FLOP)) != 0;
    const bool centered = (flags & static_cast<std::int32_t>(SteppedProgressOptionFlags::CENTERED)) != 0;

    // Progress past the end wraps, 1.25 to 0.25, while exactly 1 is kept so that a finished run
    // does not fall back to 0.
    if (progress > 1.0f) progress = std::fmod(progress, 1.0f);
    int n = steps < 1 ? 1 : steps;
    // Twice the steps gives the way up and the way back the full count each.
    if (flipFlop) n *= 2;
    const float stepSize = 1.0f / static_cast<float>(n);
    float value = stepSize * std::trunc(progress * static_cast<float>(n));
    if (m_stepTransition > 0.0f) {
        // The transition is the share of a step spent moving; once it is over, the clamp below
        // holds the value at the next level.
        float t = (progress - value) * static_cast<float>(n) / m_stepTransition;
        if (t > 1.0f) t = 1.0f;
        value = DoTweenFunc(tweenType, value, value + stepSize, t, overshoot);
    }
    if (flipFlop) {
        // Folds the run in the middle: 0.25 becomes 0.5, and 0.75 becomes 1.5 and then 0.5 on the
        // way back.
        value *= 2.0f;
        if (value > 1.0f) value = 2.0f - value;
    }
    // Centring shifts the result by half, from 0 to 1 into -0.5 to 0.5.
    return centered ? value - 0.5f : value;
}

// The returned function has no overshoot parameter and fixes it at 1. An id outside linear to
// easeInOutBounce is logged and replaced by linear, so the caller still gets a working function.
AnimationUtils::TweenFunc AnimationUtils::ToTweenFunc(EaseType me)
{
    const auto id = static_cast<std::int32_t>(me);
    if (id < static_cast<std::int32_t>(EaseType::linear) || id > static_cast<std::int32_t>(EaseType::easeInOutBounce)) {
        const char* name = EaseTypeName(me);
        // The name can be null, in which case the log shows the number.
        platform::Logger::Error(std::string("ToTweenFunc ") + (name ? name : std::to_string(id))
                                + " Not supported in this signature");
        me = EaseType::linear;
    }
    // The ease is captured by value, so the function can outlive this call.
    return [me](float start, float end, float progress) { return DoTweenFunc(me, start, end, progress, 1.0f); };
}

void AnimationUtils::InstallTweenEases(platform::TweenEngine& tweens)
{
    tweens.SetEaseEvaluator(
        [](int easeId, float t, float overshoot) {
            // Engine ids are cast straight to EaseType, so both must use the same numbers; an id
            // without a case runs linear. The range 0 to 1 makes the result the bare fraction.
            return DoTweenFunc(static_cast<EaseType>(easeId), 0.0f, 1.0f, t, overshoot);
        },
        static_cast<int>(EaseType::easeOutQuad));
}

} // namespace LGF
