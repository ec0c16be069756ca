#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Scene;
class SceneObject;
namespace detail {
struct TweenState;
}

// Moves, scales, turns and value tweens, stepped once a frame. A tween belongs to an object:
// it ends when the object is destroyed and never touches it afterwards.
class TweenEngine final : public EngineSystem {
public:
    // Gives the eased fraction of `t` for an ease id; installed by the framework.
    using EaseEvaluator = float (*)(int easeId, float t, float overshoot);

    explicit TweenEngine(Scene& scene);
    ~TweenEngine() override;

    // Without an evaluator every tween is linear.
    void SetEaseEvaluator(EaseEvaluator evaluator, int defaultEaseId);

    Tween Move(SceneObject& target, Vector3 to, float time);
    Tween MoveX(SceneObject& target, float to, float time);
    Tween MoveY(SceneObject& target, float to, float time);
    Tween MoveZ(SceneObject& target, float to, float time);
    Tween MoveLocal(SceneObject& target, Vector3 to, float time);
    Tween MoveLocalX(SceneObject& target, float to, float time);
    Tween MoveLocalY(SceneObject& target, float to, float time);
    Tween MoveLocalZ(SceneObject& target, float to, float time);
    Tween Scale(SceneObject& target, Vector3 to, float time);
    Tween ScaleX(SceneObject& target, float to, float time);
    Tween ScaleY(SceneObject& target, float to, float time);
    Tween ScaleZ(SceneObject& target, float to, float time);
    // World rotation to Euler angles (each angle takes its shortest way round).
    Tween Rotate(SceneObject& target, Vector3 toEuler, float time);
    Tween RotateLocal(SceneObject& target, Vector3 toEuler, float time);
    // A turn by `degrees` about a world axis (or a local one).
    Tween RotateAround(SceneObject& target, Vector3 axis, float degrees, float time);
    Tween RotateAroundLocal(SceneObject& target, Vector3 axis, float degrees, float time);

    Tween Value(SceneObject* owner, float from, float to, float time, std::function<void(float)> onUpdate);
    Tween Value(SceneObject* owner, Vector3 from, Vector3 to, float time, std::function<void(Vector3)> onUpdate);
    Tween Value(SceneObject* owner, Color from, Color to, float time, std::function<void(Color)> onUpdate);
    // Any property: `begin` runs when the delay is over (capture the start there), `apply`
    // receives the eased fraction each frame. Colour and alpha tweens of sprites, labels,
    // images and canvas groups are built on this.
    Tween Custom(SceneObject* owner, float time, std::function<void()> begin, std::function<void(float)> apply);
    Tween DelayedCall(SceneObject* owner, float delay, std::function<void()> call);

    void Cancel(SceneObject& owner, bool callOnComplete = false);
    void Pause(SceneObject& owner);
    void Resume(SceneObject& owner);
    bool IsTweening(const SceneObject& owner) const;
    void CancelAll(bool callOnComplete = false);
    std::size_t ActiveCount() const;

    void FrameUpdate(float scaledDelta, float unscaledDelta) override;

private:
    Tween Add(SceneObject* owner, float time, std::function<void()> begin, std::function<void(float)> apply);
    void Step(detail::TweenState& tween, float delta);
    float Ease(const detail::TweenState& tween, float t) const;
    template <typename Visit>
    void ForOwner(std::uint64_t ownerId, Visit visit);

    Scene& m_scene;
    EventToken m_destroyToken;
    std::vector<std::shared_ptr<detail::TweenState>> m_tweens;
    EaseEvaluator m_evaluator = nullptr;
    int m_defaultEase = 0;
};

} // namespace platform
