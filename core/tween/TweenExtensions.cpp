/*
 * Starts tweens on scene objects and interface rectangles by reaching the tween engine through the
 * object's scene and passing the request on. Single-axis versions either use an engine call for
 * that axis or read the current vector, replace one component and tween toward the whole of it.
 * Rectangle moves in x and y go through UiTweens, while scaling and turning reuse the scene-object
 * versions. The wobble and bounce shapes are worked out here from a progress of 0 to 1:
 * TweenWobble feeds that progress to OnUpdateWobble, whereas BounceOffset and ScaleWobble return
 * numbers for the caller to apply.
 */
#include "core/tween/TweenExtensions.h"

#include "core/toolkit/AnimationUtils.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "platform/video/SpriteRenderer.h"
#include "platform/video/VisualTweens.h"
#include "platform/video/WorldText.h"

#include <algorithm>

namespace LGF {

using platform::Vector3;

platform::TweenEngine& TweenExtensions::Engine(SceneObject& go) { return go.GetScene().GetEngine()->Tweens(); }

platform::Tween TweenExtensions::TweenMove(SceneObject& go, Vector3 to, float time) { return Engine(go).Move(go, to, time); }
platform::Tween TweenExtensions::TweenMoveX(SceneObject& go, float to, float time) { return Engine(go).MoveX(go, to, time); }
platform::Tween TweenExtensions::TweenMoveY(SceneObject& go, float to, float time) { return Engine(go).MoveY(go, to, time); }
platform::Tween TweenExtensions::TweenMoveZ(SceneObject& go, float to, float time) { return Engine(go).MoveZ(go, to, time); }
platform::Tween TweenExtensions::TweenMoveLocal(SceneObject& go, Vector3 to, float time)
{
    return Engine(go).MoveLocal(go, to, time);
}
platform::Tween TweenExtensions::TweenMoveLocalX(SceneObject& go, float to, float time)
{
    return Engine(go).MoveLocalX(go, to, time);
}
platform::Tween TweenExtensions::TweenMoveLocalY(SceneObject& go, float to, float time)
{
    return Engine(go).MoveLocalY(go, to, time);
}
platform::Tween TweenExtensions::TweenMoveLocalZ(SceneObject& go, float to, float time)
{
    return Engine(go).MoveLocalZ(go, to, time);
}
platform::Tween TweenExtensions::TweenScale(SceneObject& go, Vector3 to, float time) { return Engine(go).Scale(go, to, time); }
platform::Tween TweenExtensions::TweenScaleX(SceneObject& go, float to, float time) { return Engine(go).ScaleX(go, to, time); }
platform::Tween TweenExtensions::TweenScaleY(SceneObject& go, float to, float time) { return Engine(go).ScaleY(go, to, time); }
platform::Tween TweenExtensions::TweenScaleZ(SceneObject& go, float to, float time) { return Engine(go).ScaleZ(go, to, time); }
platform::Tween TweenExtensions::TweenRotate(SceneObject& go, Vector3 toEuler, float time)
{
    return Engine(go).Rotate(go, toEuler, time);
}

// One axis: the world rotation with that angle replaced.
platform::Tween TweenExtensions::TweenRotateX(SceneObject& go, float to, float time)
{
    // The other two angles are read once, at the call, so the tween aims at the values they have
    // now, even if something else turns the object while it runs.
    Vector3 euler = go.GetTransform().EulerAngles();
    euler.x = to;
    return Engine(go).Rotate(go, euler, time);
}
platform::Tween TweenExtensions::TweenRotateY(SceneObject& go, float to, float time)
{
    Vector3 euler = go.GetTransform().EulerAngles();
    euler.y = to;
    return Engine(go).Rotate(go, euler, time);
}
platform::Tween TweenExtensions::TweenRotateZ(SceneObject& go, float to, float time)
{
    Vector3 euler = go.GetTransform().EulerAngles();
    euler.z = to;
    return Engine(go).Rotate(go, euler, time);
}
platform::Tween TweenExtensions::TweenRotateLocal(SceneObject& go, Vector3 toEuler, float time)
{
    return Engine(go).RotateLocal(go, toEuler, time);
}
platform::Tween TweenExtensions::TweenRotateAround(SceneObject& go, Vector3 axis, float degrees, float time)
{
    return Engine(go).RotateAround(go, axis, degrees, time);
}
platform::Tween TweenExtensions::TweenRotateLocalAround(SceneObject& go, Vector3 axis, float degrees, float time)
{
    return Engine(go).RotateAroundLocal(go, axis, degrees, time);
}

platform::Tween TweenExtensions::TweenColor(SceneObject& go, platform::Color to, float time)
{
    // The sprite is tried first, so on an object with both a sprite and a world text, the text
    // keeps its colour.
    if (auto* sprite = go.GetComponent<platform::SpriteRenderer>()) return platform::VisualTweens::ColorTo(Engine(go), *sprite, to, time);
    if (auto* text = go.GetComponent<platform::WorldText>()) return platform::VisualTweens::ColorTo(Engine(go), *text, to, time);
    return {};
}

platform::Tween TweenExtensions::TweenAlpha(SceneObject& go, float to, float time)
{
    // Same choice as TweenColor: a world text is faded when the object has no sprite.
    if (auto* sprite = go.GetComponent<platform::SpriteRenderer>()) return platform::VisualTweens::AlphaTo(Engine(go), *sprite, to, time);
    if (auto* text = go.GetComponent<platform::WorldText>()) return platform::VisualTweens::AlphaTo(Engine(go), *text, to, time);
    return {};
}

platform::Tween TweenExtensions::TweenMove(platform::RectTransform& rect, Vector3 to, float time)
{
    // The anchored position carries x and y; z stays with the transform.
    SceneObject& go = rect.GetSceneObject();
    // This second tween's handle is dropped. The caller receives the anchored-position tween, so
    // an ease set on the returned handle shapes x and y but not z.
    Engine(go).MoveLocalZ(go, to.z, time);
    return platform::UiTweens::AnchoredPosition(Engine(go), rect, {to.x, to.y}, time);
}
platform::Tween TweenExtensions::TweenMoveX(platform::RectTransform& rect, float to, float time)
{
    SceneObject& go = rect.GetSceneObject();
    // The target is a full position, so y is fixed at its value now. A vertical move started
    // alongside would have this tween still aiming at the old y.
    platform::Vector2 target = rect.AnchoredPosition();
    target.x = to;
    return platform::UiTweens::AnchoredPosition(Engine(go), rect, target, time);
}
platform::Tween TweenExtensions::TweenMoveY(platform::RectTransform& rect, float to, float time)
{
    SceneObject& go = rect.GetSceneObject();
    platform::Vector2 target = rect.AnchoredPosition();
    target.y = to;
    return platform::UiTweens::AnchoredPosition(Engine(go), rect, target, time);
}
platform::Tween TweenExtensions::TweenMoveZ(platform::RectTransform& rect, float to, float time)
{
    SceneObject& go = rect.GetSceneObject();
    // The anchored position has no z, so depth is tweened on the transform itself and x and y are
    // left alone.
    return Engine(go).MoveLocalZ(go, to, time);
}
platform::Tween TweenExtensions::TweenScale(platform::RectTransform& rect, Vector3 to, float time)
{
    return TweenScale(rect.GetSceneObject(), to, time);
}
platform::Tween TweenExtensions::TweenScaleX(platform::RectTransform& rect, float to, float time)
{
    // The scene-object version hands the engine a single axis; this one passes a full scale, with
    // y and z taken as they stand at the call.
    Vector3 target = rect.GetTransform().LocalScale();
    target.x = to;
    return TweenScale(rect.GetSceneObject(), target, time);
}
platform::Tween TweenExtensions::TweenScaleY(platform::RectTransform& rect, float to, float time)
{
    Vector3 target = rect.GetTransform().LocalScale();
    target.y = to;
    return TweenScale(rect.GetSceneObject(), target, time);
}
platform::Tween TweenExtensions::TweenScaleZ(platform::RectTransform& rect, float to, float time)
{
    Vector3 target = rect.GetTransform().LocalScale();
    target.z = to;
    return TweenScale(rect.GetSceneObject(), target, time);
}
platform::Tween TweenExtensions::TweenRotate(platform::RectTransform& rect, Vector3 toEuler, float time)
{
    // The angles are local here, relative to the parent, unlike the scene-object TweenRotate,
    // which goes to the engine's Rotate.
    return TweenRotateLocal(rect.GetSceneObject(), toEuler, time);
}
platform::Tween TweenExtensions::TweenRotateAround(platform::RectTransform& rect, Vector3 axis, float degrees, float time)
{
    return TweenRotateAround(rect.GetSceneObject(), axis, degrees, time);
}
platform::Tween TweenExtensions::TweenRotateLocalAround(platform::RectTransform& rect, Vector3 axis, float degrees,
                                                        float time)
{
    return TweenRotateLocalAround(rect.GetSceneObject(), axis, degrees, time);
}
platform::Tween TweenExtensions::TweenSize(platform::RectTransform& rect, platform::Vector2 to, float time)
{
    return platform::UiTweens::SizeDelta(Engine(rect.GetSceneObject()), rect, to, time);
}
platform::Tween TweenExtensions::TweenColor(platform::RectTransform& rect, platform::Color to, float time)
{
    platform::Graphic* graphic = rect.GetComponent<platform::Graphic>();
    if (!graphic) return {};
    return platform::UiTweens::ColorOf(Engine(rect.GetSceneObject()), *graphic, to, time);
}
platform::Tween TweenExtensions::TweenColor(platform::Image& image, platform::Color from, platform::Color to, float time)
{
    // The callback keeps a Ref and looks the image up on every update, so once Get gives null the
    // write is skipped. The tween itself is tied to the scene object, not to the image.
    platform::Ref<platform::Image> target(&image);
    return Engine(image.GetSceneObject()).Value(&image.GetSceneObject(), from, to, time, [target](platform::Color colour) {
        if (platform::Image* live = target.Get()) live->SetColor(colour);
    });
}
platform::Tween TweenExtensions::TweenAlpha(platform::RectTransform& rect, float to, float time)
{
    platform::Graphic* graphic = rect.GetComponent<platform::Graphic>();
    if (!graphic) return {};
    return platform::UiTweens::AlphaOf(Engine(rect.GetSceneObject()), *graphic, to, time);
}
platform::Tween TweenExtensions::TweenAlpha(platform::Label& label, float to, float time)
{
    // The label is looked up on each update as in the image colour tween, and its alpha is read
    // once, at the call, as the starting value.
    platform::Ref<platform::Label> target(&label);
    return Engine(label.GetSceneObject()).Value(&label.GetSceneObject(), label.Alpha(), to, time, [target](float alpha) {
        if (platform::Label* live = target.Get()) live->SetAlpha(alpha);
    });
}
platform::Tween TweenExtensions::TweenAlphaCanvas(platform::CanvasGroup& group, float to, float time)
{
    return platform::UiTweens::AlphaOf(Engine(group.GetSceneObject()), group, to, time);
}
platform::Tween TweenExtensions::ScaleWobbleSimple(platform::RectTransform& rect, float overshoot)
{
    return ScaleWobbleSimple(rect.GetSceneObject(), overshoot);
}

// These three work by object rather than by handle, so a caller need not have kept the handles of
// the tweens it started.
void TweenExtensions::TweenPause(SceneObject& go) { Engine(go).Pause(go); }
void TweenExtensions::TweenResume(SceneObject& go) { Engine(go).Resume(go); }
void TweenExtensions::TweenCancel(SceneObject& go, bool callOnComplete) { Engine(go).Cancel(go, callOnComplete); }

// Each branch stretches its share of prog to a full 0 to 1 run of its ease. At prog 0.1 the rise
// is at 0.1 * 5 = 0.5; at prog 0.6 the fall is at (0.6 - 0.2) * 1.25 = 0.5. Prog 0.2 belongs to
// the fall, which begins at height, where the rise ends.
float TweenExtensions::BounceOffset(float height, float prog)
{
    if (prog < 0.2f) return AnimationUtils::DoTweenFunc(EaseType::easeOutExpo, 0.0f, height, prog * 5.0f, 1.0f);
    return AnimationUtils::DoTweenFunc(EaseType::easeOutBounce, height, 0.0f, (prog - 0.2f) * 1.25f, 1.0f);
}

// An elastic ease from 1.3 toward 1 swings past its end before settling. The clamp limits those
// swings to 0.7 to 1.5, which also keeps the result above zero for the callers that divide by it.
float TweenExtensions::WobbleFactor(float prog)
{
    return std::clamp(AnimationUtils::DoTweenFunc(EaseType::easeOutElastic, 1.3f, 1.0f, prog, 1.0f), 0.7f, 1.5f);
}

platform::Vector2 TweenExtensions::ScaleWobble(platform::Vector2 baseScale, float prog)
{
    const float s = WobbleFactor(prog);
    // Dividing one side and multiplying the other by the same factor keeps the product: a base of
    // (2, 3) with s = 1.25 gives (1.6, 3.75), and both have an area of 6.
    return {baseScale.x / s, baseScale.y * s};
}

platform::Tween TweenExtensions::ScaleWobbleSimple(SceneObject& go, float overshoot)
{
    platform::Transform& transform = go.GetTransform();
    // The resting scale must be read before the enlarged one is set, or the tween would end at the
    // enlarged size. A scale of 2 jumps to 2.4 and returns to 2 over half a second, with z scaled
    // along with x and y.
    const Vector3 rest = transform.LocalScale();
    transform.SetLocalScale(rest * 1.2f);
    return Engine(go).Scale(go, rest, 0.5f).SetEase(static_cast<int>(EaseType::easeOutElastic)).SetOvershoot(overshoot);
}

platform::Tween TweenExtensions::TweenWobble(SceneObject& go, float time)
{
    // The tween ends with its object, so the transform outlives every update.
    platform::Transform* transform = &go.GetTransform();
    // The tweened value is the progress itself, running from 0 to 1 over the given time;
    // OnUpdateWobble turns each step into a scale.
    return Engine(go).Value(&go, 0.0f, 1.0f, time, [transform](float prog) { OnUpdateWobble(prog, *transform); });
}

// Writes x and y outright from a base of 1, so their previous values do not matter, and keeps z as
// found. With s = 1.25 the scale becomes (0.8, 1.25, z).
void TweenExtensions::OnUpdateWobble(float prog, platform::Transform& trans)
{
    const float z = trans.LocalScale().z;
    // The end is set to exactly 1 instead of being taken from the ease, so no small remainder of
    // the swing is left in the scale.
    if (prog >= 1.0f) {
        trans.SetLocalScale({1.0f, 1.0f, z});
        return;
    }
    const float s = WobbleFactor(prog);
    trans.SetLocalScale({1.0f / s, s, z});
}

} // namespace LGF
