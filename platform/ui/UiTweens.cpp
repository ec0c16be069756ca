/*
 * Builds tweens that move one property of a UI component from its current value to a target. Each
 * public method hands Between a reader, a writer and a blend function, and Between wraps them in
 * two callbacks for TweenEngine::Custom. The first callback stores the start value and the second
 * writes a blended value at each step. The two share nothing but that start value and a handle to
 * the component.
 */
#include "platform/ui/UiTweens.h"

#include "platform/scene/Ref.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <memory>

namespace platform {
namespace {

// Captures the start value when the tween begins (after its delay) and writes the blend
// while the component still exists.
template <typename T, typename Value, typename Read, typename Write, typename Blend>
Tween Between(TweenEngine& tweens, T& target, Value to, float time, Read read, Write write, Blend blend)
{
    // The callbacks run after this function has returned, so they keep a handle they can test
    // rather than the reference itself.
    Ref<T> handle(&target);
    // Shared ownership lets the start callback change the value that the step callback reads;
    // capturing it by value would give each lambda its own copy. The read here seeds it until the
    // start callback replaces it.
    auto from = std::make_shared<Value>(read(target));
    return tweens.Custom(
        &target.GetSceneObject(), time,
        [handle, from, read] {
            if (T* t = handle.Get()) *from = read(*t);
        },
        [handle, from, to, write, blend](float f) {
            if (T* t = handle.Get()) write(*t, blend(*from, to, f));
        });
}

Vector2 LerpVector(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
// There is no clamp, so a factor outside 0..1 runs past the ends: from 2 to 6 at 1.25 gives 7.
float LerpFloat(float a, float b, float t) { return a + (b - a) * t; }

} // namespace

Tween UiTweens::AnchoredPosition(TweenEngine& tweens, RectTransform& rect, Vector2 to, float time)
{
    return Between(
        tweens, rect, to, time, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, LerpVector);
}

Tween UiTweens::SizeDelta(TweenEngine& tweens, RectTransform& rect, Vector2 to, float time)
{
    return Between(
        tweens, rect, to, time, [](RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); }, LerpVector);
}

Tween UiTweens::Pivot(TweenEngine& tweens, RectTransform& rect, Vector2 to, float time)
{
    return Between(
        tweens, rect, to, time, [](RectTransform& r) { return r.Pivot(); },
        [](RectTransform& r, Vector2 v) { r.SetPivot(v); }, LerpVector);
}

Tween UiTweens::ColorOf(TweenEngine& tweens, Graphic& graphic, Color to, float time)
{
    return Between(
        tweens, graphic, to, time, [](Graphic& g) { return g.GetColor(); }, [](Graphic& g, Color c) { g.SetColor(c); },
        [](Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); });
}

Tween UiTweens::AlphaOf(TweenEngine& tweens, Graphic& graphic, float to, float time)
{
    return Between(
        tweens, graphic, to, time, [](Graphic& g) { return g.Alpha(); }, [](Graphic& g, float a) { g.SetAlpha(a); },
        LerpFloat);
}

Tween UiTweens::AlphaOf(TweenEngine& tweens, CanvasGroup& group, float to, float time)
{
    return Between(
        tweens, group, to, time, [](CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); },
        LerpFloat);
}

} // namespace platform
