#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

#include <memory>

namespace platform::VisualTweens {

// Colour and alpha tweens of anything with GetColor/SetColor (sprites, world text, meshes,
// particle start colours). The tween belongs to the target's object and never touches a
// target that was destroyed on its own.
template <typename T>
Tween ColorTo(TweenEngine& tweens, T& target, Color to, float time)
{
    Ref<T> ref(&target);
    auto from = std::make_shared<Color>(target.GetColor());
    return tweens.Custom(
        &target.GetSceneObject(), time,
        [ref, from] {
            if (T* live = ref.Get()) *from = live->GetColor();
        },
        [ref, from, to](float t) {
            if (T* live = ref.Get()) live->SetColor(Color::LerpUnclamped(*from, to, t));
        });
}

template <typename T>
Tween AlphaTo(TweenEngine& tweens, T& target, float to, float time)
{
    Ref<T> ref(&target);
    auto from = std::make_shared<float>(target.GetColor().a);
    return tweens.Custom(
        &target.GetSceneObject(), time,
        [ref, from] {
            if (T* live = ref.Get()) *from = live->GetColor().a;
        },
        [ref, from, to](float t) {
            if (T* live = ref.Get()) live->SetColor(live->GetColor().WithAlpha(*from + (to - *from) * t));
        });
}

} // namespace platform::VisualTweens
