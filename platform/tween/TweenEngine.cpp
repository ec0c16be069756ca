/*
 * Runs timed changes of transforms, values and arbitrary callbacks. The public starters wrap their
 * work in closures, and Add stores these with timing and owner data in a shared state that the
 * returned handle also holds. FrameUpdate hands unfinished, unpaused states to Step, which uses up
 * the delay, calls begin once, then feeds eased fractions to apply until the legs are done.
 * Cancelling by owner just marks a state as finished; the sweep at the end of FrameUpdate removes
 * it, so callbacks can start or cancel tweens in the middle of a pass.
 */
#include "platform/tween/TweenEngine.h"

#include "platform/scene/Scene.h"
#include "platform/tween/TweenState.h"

#include <cmath>

namespace platform {
namespace {

// fmod leaves a value between -360 and 360, and one correction by a full turn brings it into -180
// to 180. From 350 to 10 the raw -340 becomes 20; from 10 to 350 the raw 340 becomes -20.
float ShortestDelta(float from, float to)
{
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

Vector3 EulerDelta(Vector3 from, Vector3 to)
{
    return {ShortestDelta(from.x, to.x), ShortestDelta(from.y, to.y), ShortestDelta(from.z, to.z)};
}

// Keeps one axis of a vector moving while the others stay as they are at each frame.
template <typename Get, typename Set>
auto AxisTween(Get get, Set set, int axis, float to)
{
    // Begin and apply are stored as separate closures, so the start value sits in shared memory
    // that both copies point to.
    auto start = std::make_shared<float>(0.0f);
    auto begin = [=] {
        Vector3 v = get();
        *start = axis == 0 ? v.x : axis == 1 ? v.y : v.z;
    };
    auto apply = [=](float t) {
        // Reads the vector again each frame and replaces one component, so tweens on the other
        // axes of the same object can run alongside.
        Vector3 v = get();
        const float value = *start + (to - *start) * t;
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
        set(v);
    };
    return std::make_pair(begin, apply);
}

} // namespace

TweenEngine::TweenEngine(Scene& scene) : m_scene(scene)
{
    // The transform closures hold plain references into the object, so its tweens must stop when
    // it goes; their completion callbacks are not called.
    m_destroyToken = m_scene.ObjectDestroying.Subscribe([this](SceneObject& object) { Cancel(object, false); });
}

// The subscribed lambda captures this, so it must not outlive the engine.
TweenEngine::~TweenEngine() { m_scene.ObjectDestroying.Unsubscribe(m_destroyToken); }

void TweenEngine::SetEaseEvaluator(EaseEvaluator evaluator, int defaultEaseId)
{
    m_evaluator = evaluator;
    m_defaultEase = defaultEaseId;
}

Tween TweenEngine::Add(SceneObject* owner, float time, std::function<void()> begin, std::function<void(float)> apply)
{
    auto state = std::make_shared<detail::TweenState>();
    // An owner's lifetime and generation are recorded now, for OwnerAlive to compare on later
    // frames; with no owner the tween runs until it finishes or is cancelled.
    if (owner) {
        state->ownerId = owner->Id();
        state->ownerLife = owner->GetLifetime();
        state->ownerGeneration = owner->Generation();
    }
    // A negative time counts as zero, which makes Step complete a leg the first time it gets past
    // the delay.
    state->duration = time < 0.0f ? 0.0f : time;
    state->begin = std::move(begin);
    state->apply = std::move(apply);
    m_tweens.push_back(state);
    return Tween(state);
}

Tween TweenEngine::Custom(SceneObject* owner, float time, std::function<void()> begin, std::function<void(float)> apply)
{
    return Add(owner, time, std::move(begin), std::move(apply));
}

// The call travels as the completion of a zero-length tween: once the delay is used up, Step ends
// the leg at once and runs it. Cancelling by owner with callOnComplete set therefore runs it
// early.
Tween TweenEngine::DelayedCall(SceneObject* owner, float delay, std::function<void()> call)
{
    Tween tween = Add(owner, 0.0f, nullptr, nullptr);
    tween.SetDelay(delay).SetOnComplete(std::move(call));
    return tween;
}

// The start is read in begin, after any delay, so movement during the delay is taken into account.
// The unclamped lerp lets an ease go past either end.
Tween TweenEngine::Move(SceneObject& target, Vector3 to, float time)
{
    Transform& transform = target.GetTransform();
    auto start = std::make_shared<Vector3>();
    return Add(&target, time, [&transform, start] { *start = transform.Position(); },
               [&transform, start, to](float t) { transform.SetPosition(Vector3::LerpUnclamped(*start, to, t)); });
}

Tween TweenEngine::MoveLocal(SceneObject& target, Vector3 to, float time)
{
    Transform& transform = target.GetTransform();
    auto start = std::make_shared<Vector3>();
    return Add(&target, time, [&transform, start] { *start = transform.LocalPosition(); },
               [&transform, start, to](float t) { transform.SetLocalPosition(Vector3::LerpUnclamped(*start, to, t)); });
}

#define BOPPLE_AXIS_TWEEN(NAME, GET, SET, AXIS)                                                           \
    Tween TweenEngine::NAME(SceneObject& target, float to, float time)                                     \
    {                                                                                                      \
        Transform& transform = target.GetTransform();                                                      \
        auto [begin, apply] = AxisTween([&transform] { return transform.GET(); },                          \
                                        [&transform](Vector3 v) { transform.SET(v); }, AXIS, to);         \
        return Add(&target, time, begin, apply);                                                           \
    }

BOPPLE_AXIS_TWEEN(MoveX, Position, SetPosition, 0)
BOPPLE_AXIS_TWEEN(MoveY, Position, SetPosition, 1)
BOPPLE_AXIS_TWEEN(MoveZ, Position, SetPosition, 2)
BOPPLE_AXIS_TWEEN(MoveLocalX, LocalPosition, SetLocalPosition, 0)
BOPPLE_AXIS_TWEEN(MoveLocalY, LocalPosition, SetLocalPosition, 1)
BOPPLE_AXIS_TWEEN(MoveLocalZ, LocalPosition, SetLocalPosition, 2)
BOPPLE_AXIS_TWEEN(ScaleX, LocalScale, SetLocalScale, 0)
BOPPLE_AXIS_TWEEN(ScaleY, LocalScale, SetLocalScale, 1)
BOPPLE_AXIS_TWEEN(ScaleZ, LocalScale, SetLocalScale, 2)
#undef BOPPLE_AXIS_TWEEN

Tween TweenEngine::Scale(SceneObject& target, Vector3 to, float time)
{
    Transform& transform = target.GetTransform();
    auto start = std::make_shared<Vector3>();
    return Add(&target, time, [&transform, start] { *start = transform.LocalScale(); },
               [&transform, start, to](float t) { transform.SetLocalScale(Vector3::LerpUnclamped(*start, to, t)); });
}

// The angle differences are fixed once in begin and then scaled. Going from 350 to 10 on one axis
// gives a delta of 20, so halfway the angle set is 360.
Tween TweenEngine::Rotate(SceneObject& target, Vector3 toEuler, float time)
{
    Transform& transform = target.GetTransform();
    auto start = std::make_shared<Vector3>();
    auto delta = std::make_shared<Vector3>();
    return Add(&target, time,
               [&transform, start, delta, toEuler] {
                   *start = transform.EulerAngles();
                   *delta = EulerDelta(*start, toEuler);
               },
               [&transform, start, delta](float t) { transform.SetEulerAngles(*start + *delta * t); });
}

Tween TweenEngine::RotateLocal(SceneObject& target, Vector3 toEuler, float time)
{
    Transform& transform = target.GetTransform();
    auto start = std::make_shared<Vector3>();
    auto delta = std::make_shared<Vector3>();
    return Add(&target, time,
               [&transform, start, delta, toEuler] {
                   *start = transform.LocalEulerAngles();
                   *delta = EulerDelta(*start, toEuler);
               },
               [&transform, start, delta](float t) { transform.SetLocalEulerAngles(*start + *delta * t); });
}

Tween TweenEngine::RotateAround(SceneObject& target, Vector3 axis, float degrees, float time)
{
    Transform& transform = target.GetTransform();
    auto start = std::make_shared<Quaternion>();
    return Add(&target, time, [&transform, start] { *start = transform.Rotation(); },
               [&transform, start, axis, degrees](float t) {
                   // Multiplying on the left turns about the world axis. Starting from the saved
                   // rotation each time avoids accumulated error, and the degrees are not reduced,
                   // so 720 makes two full turns.
                   transform.SetRotation(Quaternion::AngleAxis(degrees * t, axis) * *start);
               });
}

Tween TweenEngine::RotateAroundLocal(SceneObject& target, Vector3 axis, float degrees, float time)
{
    Transform& transform = target.GetTransform();
    auto start = std::make_shared<Quaternion>();
    return Add(&target, time, [&transform, start] { *start = transform.LocalRotation(); },
               [&transform, start, axis, degrees](float t) {
                   // Here the turn is on the right, so the axis is taken in the object's own
                   // frame.
                   transform.SetLocalRotation(*start * Quaternion::AngleAxis(degrees * t, axis));
               });
}

Tween TweenEngine::Value(SceneObject* owner, float from, float to, float time, std::function<void(float)> onUpdate)
{
    return Add(owner, time, nullptr, [=, onUpdate = std::move(onUpdate)](float t) { onUpdate(from + (to - from) * t); });
}

Tween TweenEngine::Value(SceneObject* owner, Vector3 from, Vector3 to, float time, std::function<void(Vector3)> onUpdate)
{
    return Add(owner, time, nullptr,
               [=, onUpdate = std::move(onUpdate)](float t) { onUpdate(Vector3::LerpUnclamped(from, to, t)); });
}

Tween TweenEngine::Value(SceneObject* owner, Color from, Color to, float time, std::function<void(Color)> onUpdate)
{
    return Add(owner, time, nullptr,
               [=, onUpdate = std::move(onUpdate)](float t) { onUpdate(Color::LerpUnclamped(from, to, t)); });
}

template <typename Visit>
void TweenEngine::ForOwner(std::uint64_t ownerId, Visit visit)
{
    // Index loop over a snapshot: a completion may start or cancel tweens.
    const auto snapshot = m_tweens;
    for (const auto& tween : snapshot)
        if (tween->ownerId == ownerId && !tween->finished) visit(*tween);
}

void TweenEngine::Cancel(SceneObject& owner, bool callOnComplete)
{
    ForOwner(owner.Id(), [&](detail::TweenState& tween) {
        // Set before the callback, so a nested Cancel skips this tween; moving the callback out
        // keeps it intact even if the state's own one is replaced while it runs.
        tween.finished = true;
        if (callOnComplete && tween.onComplete) {
            auto onComplete = std::move(tween.onComplete);
            onComplete();
        }
    });
}

void TweenEngine::Pause(SceneObject& owner)
{
    // A paused tween is skipped before Step, so its delay stands still too. Tweens added later are
    // not affected.
    ForOwner(owner.Id(), [](detail::TweenState& tween) { tween.paused = true; });
}

void TweenEngine::Resume(SceneObject& owner)
{
    ForOwner(owner.Id(), [](detail::TweenState& tween) { tween.paused = false; });
}

bool TweenEngine::IsTweening(const SceneObject& owner) const
{
    for (const auto& tween : m_tweens)
        if (tween->ownerId == owner.Id() && !tween->finished) return true;
    return false;
}

void TweenEngine::CancelAll(bool callOnComplete)
{
    const auto snapshot = m_tweens;
    for (const auto& tween : snapshot) Tween(tween).Cancel(callOnComplete);
}

std::size_t TweenEngine::ActiveCount() const
{
    std::size_t count = 0;
    for (const auto& tween : m_tweens) count += !tween->finished;
    return count;
}

float TweenEngine::Ease(const detail::TweenState& tween, float t) const
{
    if (!m_evaluator) return t;
    return m_evaluator(tween.easeId < 0 ? m_defaultEase : tween.easeId, t, tween.overshoot);
}

void TweenEngine::FrameUpdate(float scaledDelta, float unscaledDelta)
{
    // Tweens started during this pass wait for the next frame.
    const std::size_t count = m_tweens.size();
    // Callbacks may append and make the vector reallocate, which would break iterators; indices
    // stay valid because removal waits until after the loop.
    for (std::size_t i = 0; i < count; ++i) {
        auto tween = m_tweens[i]; // keep it alive through its own callbacks
        if (tween->finished || tween->paused) continue;
        if (!tween->OwnerAlive()) {
            tween->finished = true;
            continue;
        }
        Step(*tween, tween->unscaled ? unscaledDelta : scaledDelta);
    }
    std::erase_if(m_tweens, [](const auto& tween) { return tween->finished; });
}

void TweenEngine::Step(detail::TweenState& tween, float delta)
{
    if (tween.delay > 0.0f) {
        // Time left over after the delay counts towards the tween: a delay of 0.1 and a delta of
        // 0.25 leave 0.15 to play.
        tween.delay -= delta;
        if (tween.delay > 0.0f) return;
        delta = -tween.delay;
        tween.delay = 0.0f;
    }
    // Begin runs once, not once per leg, so each repeat starts from the same captured value.
    if (!tween.started) {
        tween.started = true;
        if (tween.begin) tween.begin();
    }
    tween.elapsed += delta;
    // One long frame can end several legs. With a duration of 1, three legs and 2.5 elapsed, two
    // passes apply the end value, then the third leg is shown at 0.5.
    for (;;) {
        // Summed frame times fall a hair short of the duration; that still ends the leg.
        const bool legOver = tween.elapsed >= tween.duration - 1e-5f;
        const float t = tween.duration > 0.0f ? std::min(tween.elapsed / tween.duration, 1.0f) : 1.0f;
        // Odd legs run back. The fraction is flipped before easing, so the return retraces the
        // same curve.
        const bool backwards = tween.pingPong && tween.legsDone % 2 == 1;
        if (tween.apply) tween.apply(Ease(tween, backwards ? 1.0f - t : t));
        if (!legOver) return;
        ++tween.legsDone;
        if (tween.legs >= 0 && tween.legsDone >= tween.legs) break;
        tween.elapsed -= tween.duration;
        // A zero-length looping tween would spin here for ever.
        if (tween.duration <= 0.0f) return;
        // Shows the new leg in this same frame, so a loop doesn't rest on the end value until the
        // next one.
        if (tween.elapsed < tween.duration) {
            const float next = tween.elapsed / tween.duration;
            const bool nextBackwards = tween.pingPong && tween.legsDone % 2 == 1;
            if (tween.apply) tween.apply(Ease(tween, nextBackwards ? 1.0f - next : next));
            return;
        }
    }
    tween.finished = true;
    if (tween.onComplete) {
        auto onComplete = std::move(tween.onComplete);
        onComplete();
    }
}

} // namespace platform
