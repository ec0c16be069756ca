#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace platform {
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class SceneObject;
class Transform;
class TweenEngine;
} // namespace platform

namespace LGF {

// Shorthands over the engine's tweens: target first, duration in seconds last, each starting
// one tween and giving its handle. Targets must belong to an engine's scene.
class TweenExtensions {
public:
    using Tween = platform::Tween;
    using SceneObject = platform::SceneObject;

    static Tween TweenMove(SceneObject& go, platform::Vector3 to, float time);
    static Tween TweenMoveX(SceneObject& go, float to, float time);
    static Tween TweenMoveY(SceneObject& go, float to, float time);
    static Tween TweenMoveZ(SceneObject& go, float to, float time);
    static Tween TweenMoveLocal(SceneObject& go, platform::Vector3 to, float time);
    static Tween TweenMoveLocalX(SceneObject& go, float to, float time);
    static Tween TweenMoveLocalY(SceneObject& go, float to, float time);
    static Tween TweenMoveLocalZ(SceneObject& go, float to, float time);
    static Tween TweenScale(SceneObject& go, platform::Vector3 to, float time);
    static Tween TweenScaleX(SceneObject& go, float to, float time);
    static Tween TweenScaleY(SceneObject& go, float to, float time);
    static Tween TweenScaleZ(SceneObject& go, float to, float time);
    static Tween TweenRotate(SceneObject& go, platform::Vector3 toEuler, float time);
    static Tween TweenRotateX(SceneObject& go, float to, float time);
    static Tween TweenRotateY(SceneObject& go, float to, float time);
    static Tween TweenRotateZ(SceneObject& go, float to, float time);
    static Tween TweenRotateLocal(SceneObject& go, platform::Vector3 toEuler, float time);
    static Tween TweenRotateAround(SceneObject& go, platform::Vector3 axis, float degrees, float time);
    static Tween TweenRotateLocalAround(SceneObject& go, platform::Vector3 axis, float degrees, float time);

    // The object's sprite (or world text); an empty handle when it has neither.
    static Tween TweenColor(SceneObject& go, platform::Color to, float time);
    static Tween TweenAlpha(SceneObject& go, float to, float time);

    // Interface rectangles: moves go to the anchored position, sizes to the size delta, scales
    // and turns to the rectangle's own transform.
    static Tween TweenMove(platform::RectTransform& rect, platform::Vector3 to, float time);
    static Tween TweenMoveX(platform::RectTransform& rect, float to, float time);
    static Tween TweenMoveY(platform::RectTransform& rect, float to, float time);
    static Tween TweenMoveZ(platform::RectTransform& rect, float to, float time);
    static Tween TweenScale(platform::RectTransform& rect, platform::Vector3 to, float time);
    // The whole scale toward the current scale with one component replaced.
    static Tween TweenScaleX(platform::RectTransform& rect, float to, float time);
    static Tween TweenScaleY(platform::RectTransform& rect, float to, float time);
    static Tween TweenScaleZ(platform::RectTransform& rect, float to, float time);
    static Tween TweenRotate(platform::RectTransform& rect, platform::Vector3 toEuler, float time);
    static Tween TweenRotateAround(platform::RectTransform& rect, platform::Vector3 axis, float degrees, float time);
    static Tween TweenRotateLocalAround(platform::RectTransform& rect, platform::Vector3 axis, float degrees, float time);
    static Tween TweenSize(platform::RectTransform& rect, platform::Vector2 to, float time);
    // The rectangle's graphic; an empty handle without one.
    static Tween TweenColor(platform::RectTransform& rect, platform::Color to, float time);
    static Tween TweenColor(platform::Image& image, platform::Color from, platform::Color to, float time);
    static Tween TweenAlpha(platform::RectTransform& rect, float to, float time);
    // A value tween from the label's alpha now, setting the label's alpha each update.
    static Tween TweenAlpha(platform::Label& label, float to, float time);
    static Tween TweenAlphaCanvas(platform::CanvasGroup& group, float to, float time);
    static Tween ScaleWobbleSimple(platform::RectTransform& rect, float overshoot);

    static void TweenPause(SceneObject& go);
    static void TweenResume(SceneObject& go);
    static void TweenCancel(SceneObject& go, bool callOnComplete = false);

    // A quick rise to `height` in the first fifth, then a bouncing fall to 0.
    static float BounceOffset(float height, float prog);
    // Height stretches while width squashes, keeping the area.
    static platform::Vector2 ScaleWobble(platform::Vector2 baseScale, float prog);
    // A pop from 1.2 x the current scale back to it.
    static Tween ScaleWobbleSimple(SceneObject& go, float overshoot);
    // Settles at scale 1, whatever the scale it started from.
    static Tween TweenWobble(SceneObject& go, float time);
    static void OnUpdateWobble(float prog, platform::Transform& trans);

    static platform::TweenEngine& Engine(SceneObject& go);

private:
    static float WobbleFactor(float prog);
};

} // namespace LGF
