/*
 * Scrolls a content rectangle behind a viewport by drag, glide and spring. The drag handlers place
 * the content from where the drag began, and Tick measures the speed meanwhile, then uses it for
 * the glide after release. CalculateOffset gives the correction that brings content back to the
 * view's edges, and drag, spring and clamping all build on it. Bounds are compared in the
 * viewport's local space, while movement is written to the content's anchored position. Listeners
 * hear of a move after it has been applied.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Lets one loop serve both axes; this overload returns a reference so the component can be
// written.
float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A critically damped spring towards target that reaches it in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // The lower limit prevents a division by zero when the smoothing time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap approximation of exp(-x). With smoothTime 0.1 and deltaTime 0.05, x is 1 and decay
    // is about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        // Output already equals the target here, so the velocity becomes 0.
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

// Dragging past an edge moves the content less and less, never more than the view's size.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f) return 0.0f;
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // For a view of 100, pulling 100 too far gives about 35.5. The result nears 100 as the pull
    // grows.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

} // namespace

void ScrollRect::Register(ComponentRegistry& registry)
{
    registry.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::m_content)
        .Field("viewport", &ScrollRect::m_viewport)
        .Field("horizontal", &ScrollRect::m_horizontal)
        .Field("vertical", &ScrollRect::m_vertical)
        .Field("movementType", &ScrollRect::m_movementType)
        .Field("elasticity", &ScrollRect::m_elasticity)
        .Field("inertia", &ScrollRect::m_inertia)
        .Field("decelerationRate", &ScrollRect::m_decelerationRate)
        .Field("onValueChanged", &ScrollRect::m_onValueChangedBound);
}

RectTransform* ScrollRect::Viewport() const
{
    // Without a viewport of its own choosing, the object's own rectangle serves as the view.
    return m_viewport.Get() ? m_viewport.Get() : GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const
{
    const RectTransform* view = Viewport();
    return view ? view->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const
{
    const RectTransform* content = m_content.Get();
    const RectTransform* view = Viewport();
    if (!content || !view) return {};
    // Starting from infinities makes the first corner set both bounds.
    Vector2 lo{INFINITY, INFINITY};
    Vector2 hi{-INFINITY, -INFINITY};
    for (const Vector3& corner : content->WorldCorners()) {
        const Vector2 p = view->WorldToLocal(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Rect bounds = Rect::MinMax(lo, hi);
    // Content smaller than the view is treated as view-sized around its pivot, so it rests
    // where its pivot says instead of wobbling between the edges.
    const Rect viewBounds = ViewBounds();
    const Vector2 pivot = content->Pivot();
    if (bounds.width < viewBounds.width) {
        // With a view 100 wide, content 60 wide and pivot 0.5, x moves down by 20 and the width
        // becomes 100, so 20 is added on each side.
        bounds.x -= (viewBounds.width - bounds.width) * pivot.x;
        bounds.width = viewBounds.width;
    }
    if (bounds.height < viewBounds.height) {
        bounds.y -= (viewBounds.height - bounds.height) * pivot.y;
        bounds.height = viewBounds.height;
    }
    return bounds;
}

// The correction needed if the content moved by delta; zero means it would still cover the view.
// For a view from 0 to 100 and content from -50 to 150, a delta of 70 puts the minimum at 20, so
// the offset is -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset{};
    if (m_movementType == MovementType::Unrestricted) return offset;
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        // A locked axis gets no correction.
        if (!Moves(axis == 0 ? Axis::Horizontal : Axis::Vertical)) continue;
        const float min = Along(content.Min(), axis) + Along(delta, axis);
        const float max = Along(content.Max(), axis) + Along(delta, axis);
        if (min > Along(view.Min(), axis)) Along(offset, axis) = Along(view.Min(), axis) - min;
        else if (max < Along(view.Max(), axis)) Along(offset, axis) = Along(view.Max(), axis) - max;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position)
{
    RectTransform* content = m_content.Get();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    // A locked axis keeps its present value, whatever the caller asked for.
    if (!m_horizontal) position.x = current.x;
    if (!m_vertical) position.y = current.y;
    // No movement, no event.
    if (position == current) return;
    content->SetAnchoredPosition(position);
    m_onValueChanged.Raise(NormalizedPosition());
    m_onValueChangedBound.Invoke(NormalizedPosition());
}

bool ScrollRect::PointerInViewport(Vector2 screen, Vector2& local) const
{
    const RectTransform* view = Viewport();
    const Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    Vector3 world;
    // The screen point is projected onto the viewport's depth. On failure local is not written, so
    // callers must check the result.
    if (!view || !canvas || !canvas->ScreenToWorldAtZ(screen, view->GetTransform().Position().z, world)) return false;
    local = view->WorldToLocal(world);
    return true;
}

// A new press stops a glide that is still running.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { m_velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& event)
{
    if (!IsActiveAndEnabled() || !m_content.Get()) return;
    // From the press point, so the content follows the finger exactly once the drag starts.
    if (!PointerInViewport(event.pressPosition, m_pointerStart)) return;
    m_contentStart = m_content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& event)
{
    if (!m_dragging || !IsActiveAndEnabled() || !m_content.Get()) return;
    Vector2 local;
    if (!PointerInViewport(event.position, local)) return;
    // Always measured from the start of the drag, so errors and rubber-band resistance do not
    // build up from one event to the next.
    Vector2 position = m_contentStart + (local - m_pointerStart);
    const Vector2 offset = CalculateOffset(position - m_content->AnchoredPosition());
    // Puts the content exactly on the edge; for elastic movement the damped part of the pull is
    // then added back. A pull 100 too far in a view of 100 has offset -100 and ends about 35.5
    // past the edge.
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::OnDisable()
{
    m_dragging = false;
    // Keeps an old glide from resuming when the component is enabled again.
    m_velocity = {};
}

void ScrollRect::LateUpdate()
{
    Engine* engine = GetScene().GetEngine();
    // Unscaled time keeps scrolling alive while game time is slowed or paused.
    if (engine) Tick(engine->GetTime().UnscaledDeltaTime());
}

void ScrollRect::Tick(float deltaTime)
{
    RectTransform* content = m_content.Get();
    // Also guards the division by deltaTime below.
    if (!content || deltaTime <= 0.0f) return;
    const Vector2 offset = CalculateOffset({});
    if (!m_dragging && (!(offset == Vector2{}) || !(m_velocity == Vector2{}))) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Along(m_velocity, axis);
            float& at = Along(position, axis);
            if (m_movementType == MovementType::Elastic && Along(offset, axis) != 0.0f) {
                // The spring aims at the edge and takes over the glide's speed, so release past an
                // edge has no jolt. It runs even with inertia off.
                at = SmoothDamp(at, at + Along(offset, axis), speed, m_elasticity, deltaTime);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
            } else if (m_inertia) {
                // The rate is the share of speed left after one second, so frame rate does not
                // matter: at 0.25, two ticks of half a second each halve the speed.
                speed *= std::pow(m_decelerationRate, deltaTime);
                // Ends the slow tail of the glide, which would otherwise keep sending change
                // events.
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                at += speed * deltaTime;
            } else {
                speed = 0.0f;
            }
        }
        // Clamping corrects the new position before it is written, so listeners do not see one
        // beyond the edge.
        if (m_movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
        SetContentPosition(position);
    }
    const Vector2 now = content->AnchoredPosition();
    if (m_dragging && m_inertia && m_hasPrevious) {
        const Vector2 measured = (now - m_previousPosition) / deltaTime;
        // Blending evens out jerky pointer input. At 0.02 seconds a fifth of the measured speed is
        // taken in; from 0.1 seconds up, all of it.
        m_velocity = Vector2::LerpUnclamped(m_velocity, measured, std::min(deltaTime * 10.0f, 1.0f));
    }
    // Stored on idle ticks too, so the first measurement of a drag spans a single tick.
    m_previousPosition = now;
    m_hasPrevious = true;
}

Vector2 ScrollRect::NormalizedPosition() const
{
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    Vector2 normalized{};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Along(content.Size(), axis) - Along(view.Size(), axis);
        const float shown = Along(view.Min(), axis) - Along(content.Min(), axis);
        // With 100 units hidden and 50 of them below the view's minimum, the result is 0.5.
        // Content pulled past an edge gives values outside 0 to 1. When nothing is hidden the
        // division is avoided and the answer is 0 or 1.
        Along(normalized, axis) = std::fabs(hidden) < 1e-4f ? (shown > 0.0f ? 1.0f : 0.0f) : shown / hidden;
    }
    return normalized;
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    SetNormalizedPosition(Axis::Horizontal, position.x);
    SetNormalizedPosition(Axis::Vertical, position.y);
}

void ScrollRect::SetNormalizedPosition(Axis axis, float value)
{
    RectTransform* content = m_content.Get();
    if (!content) return;
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float hidden = Along(bounds.Size(), i) - Along(view.Size(), i);
    // The inverse of NormalizedPosition: for a view starting at 0 with 100 hidden, 0.5 puts the
    // content's minimum at -50.
    const float wantedMin = Along(view.Min(), i) - value * hidden;
    Vector2 position = content->AnchoredPosition();
    const float shift = wantedMin - Along(bounds.Min(), i);
    if (std::fabs(shift) < 1e-4f) return;
    Along(position, i) += shift;
    // Written directly and not through SetContentPosition, so code can also scroll an axis that is
    // locked for the user.
    content->SetAnchoredPosition(position);
    // Stops the glide on both axes, or the next tick would carry the content away from the
    // position just set.
    m_velocity = {};
    m_onValueChanged.Raise(NormalizedPosition());
    m_onValueChangedBound.Invoke(NormalizedPosition());
}

} // namespace platform
