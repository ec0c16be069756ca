#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Tween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class RectTransform;
class TweenEngine;

// Tweens of interface values; each belongs to the object of the component it moves, so it
// stops when that object goes and is cancelled with that object's tweens.
class UiTweens {
public:
    static Tween AnchoredPosition(TweenEngine& tweens, RectTransform& rect, Vector2 to, float time);
    static Tween SizeDelta(TweenEngine& tweens, RectTransform& rect, Vector2 to, float time);
    static Tween Pivot(TweenEngine& tweens, RectTransform& rect, Vector2 to, float time);
    // Images, raw images and labels alike.
    static Tween ColorOf(TweenEngine& tweens, Graphic& graphic, Color to, float time);
    static Tween AlphaOf(TweenEngine& tweens, Graphic& graphic, float to, float time);
    static Tween AlphaOf(TweenEngine& tweens, CanvasGroup& group, float to, float time);
};

} // namespace platform
