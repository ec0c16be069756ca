/*
 * Turns anchors, pivot, offset and size into the Transform's local x and y, first for an object
 * and then for the rectangles below it. Sizes are worked out on demand from the parent's
 * rectangle, while positions are stored in the Transform. Setters first absorb a direct write to
 * the Transform, then change their fields and run ApplyLayout. The position, anchor point and
 * parent of the last write are remembered, which is how a move made elsewhere is told from the
 * rectangle's own.
 */
#include "platform/ui/RectTransform.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace platform {

void RectTransform::Register(ComponentRegistry& registry)
{
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::m_anchorMin)
        .Field("anchorMax", &RectTransform::m_anchorMax)
        .Field("pivot", &RectTransform::m_pivot)
        .Field("anchoredPosition", &RectTransform::m_anchoredPosition)
        .Field("sizeDelta", &RectTransform::m_sizeDelta);
}

void RectTransform::Awake() { ApplyLayout(); }

// Looks only at the immediate parent. An empty reference under an existing parent is looked up
// again on each call, so a rectangle added to the parent later is still found.
RectTransform* RectTransform::ParentRect() const
{
    const Transform* parent = GetTransform().Parent();
    RectTransform* cached = m_parentRect.Get();
    if (!m_parentLookedUp || parent != m_lookedUpParent || (!cached && parent)) {
        m_lookedUpParent = parent;
        m_parentLookedUp = true;
        m_parentRect.Reset(parent ? parent->GetSceneObject().GetComponent<RectTransform>() : nullptr);
        cached = m_parentRect.Get();
    }
    return cached;
}

Rect RectTransform::ParentRectangle() const
{
    const RectTransform* parent = ParentRect();
    return parent ? parent->GetRect() : Rect{};
}

// The anchor point is the pivot's fraction of the way between the two anchors. With parent x -100,
// width 200 and anchors 0.25 and 0.75, lo is -50 and hi is 50, so a pivot of 0.5 gives 0.
Vector2 RectTransform::AnchorReference(const Rect& parent) const
{
    const Vector2 lo{parent.x + m_anchorMin.x * parent.width, parent.y + m_anchorMin.y * parent.height};
    const Vector2 hi{parent.x + m_anchorMax.x * parent.width, parent.y + m_anchorMax.y * parent.height};
    return {lo.x + (hi.x - lo.x) * m_pivot.x, lo.y + (hi.y - lo.y) * m_pivot.y};
}

void RectTransform::TakeOverExternalMove() const
{
    // Before the first layout write there is nothing to compare with, and the stored anchored
    // position stands.
    if (!m_written) return;
    const Vector3 local = GetTransform().LocalPosition();
    const Transform* parent = GetTransform().Parent();
    if (parent != m_writtenParent) {
        // Moved to another parent: the old anchor point means nothing there.
        m_writtenReference = AnchorReference(ParentRectangle());
        m_writtenParent = parent;
    } else if (local.x == m_writtenLocal.x && local.y == m_writtenLocal.y) {
        return;
    }
    // Measured from the anchor point of the last write, so a parent resized since then does not
    // distort the offset.
    m_anchoredPosition = Vector2{local.x, local.y} - m_writtenReference;
    m_writtenLocal = {local.x, local.y};
}

Vector2 RectTransform::AnchoredPosition() const
{
    TakeOverExternalMove();
    return m_anchoredPosition;
}

// Needs no position, only sizes, and climbs the parents on each call. With a parent 200 wide,
// anchors 0 and 1, a size delta of -20 and pivot 0.5, the width is 180 and x is -90. Without a
// parent rectangle the size is just the size delta.
Rect RectTransform::GetRect() const
{
    const Rect parent = ParentRectangle();
    const Vector2 size{(m_anchorMax.x - m_anchorMin.x) * parent.width + m_sizeDelta.x,
                       (m_anchorMax.y - m_anchorMin.y) * parent.height + m_sizeDelta.y};
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetDrivenSize(Vector2 size)
{
    const Rect parent = ParentRectangle();
    const Vector2 span{(m_anchorMax.x - m_anchorMin.x) * parent.width, (m_anchorMax.y - m_anchorMin.y) * parent.height};
    // An unchanged size stops here and spares the subtree a new layout.
    if (m_sizeDelta == size - span) return;
    m_sizeDelta = size - span;
    ApplyLayout();
}

void RectTransform::ApplySelf()
{
    // Must come before the write below, which would otherwise erase a move made directly on the
    // Transform.
    TakeOverExternalMove();
    const Vector2 reference = AnchorReference(ParentRectangle());
    const Vector2 local = reference + m_anchoredPosition;
    Transform& transform = GetTransform();
    const Vector3 current = transform.LocalPosition();
    // Only x and y belong to the rectangle, so the current z is written back.
    if (current.x != local.x || current.y != local.y) transform.SetLocalPosition({local.x, local.y, current.z});
    // Recorded even when nothing was written, because the anchor point or parent may have changed
    // while the position came out the same.
    m_writtenLocal = local;
    m_writtenReference = reference;
    m_writtenParent = transform.Parent();
    m_written = true;
}

void RectTransform::ApplyLayout()
{
    // A canvas's own rectangle is placed by the canvas, not by a parent.
    if (ParentRect()) ApplySelf();
    // The parent is placed before its children. A child without a RectTransform ends the walk on
    // its branch.
    for (Transform* child : GetTransform().Children())
        if (auto* rect = child->GetSceneObject().GetComponent<RectTransform>()) rect->ApplyLayout();
}

void RectTransform::SetAnchorMin(Vector2 value) { SetAnchors(value, m_anchorMax); }
void RectTransform::SetAnchorMax(Vector2 value) { SetAnchors(m_anchorMin, value); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    TakeOverExternalMove();
    m_anchorMin = min;
    m_anchorMax = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 value)
{
    TakeOverExternalMove();
    m_pivot = value;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    // Without this, ApplySelf would find the Transform moved and replace the new value with the
    // old move.
    TakeOverExternalMove();
    m_anchoredPosition = value;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    TakeOverExternalMove();
    m_sizeDelta = value;
    ApplyLayout();
}

// With position 10, size delta 100 and pivot 0.5, this is 10 - 50 = -40 and OffsetMax is 60.
Vector2 RectTransform::OffsetMin() const
{
    const Vector2 position = AnchoredPosition();
    return {position.x - m_sizeDelta.x * m_pivot.x, position.y - m_sizeDelta.y * m_pivot.y};
}

Vector2 RectTransform::OffsetMax() const
{
    const Vector2 position = AnchoredPosition();
    return {position.x + m_sizeDelta.x * (1.0f - m_pivot.x), position.y + m_sizeDelta.y * (1.0f - m_pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 value)
{
    // OffsetMin also takes over an external move, so the fields below are up to date before they
    // change.
    const Vector2 shift = value - OffsetMin();
    m_sizeDelta -= shift;
    // Keeps the opposite corner still. Moving the minimum from -40 to -20 at pivot 0.5 makes the
    // size 80 and the position 20, so the maximum stays at 60.
    m_anchoredPosition += Vector2{shift.x * (1.0f - m_pivot.x), shift.y * (1.0f - m_pivot.y)};
    ApplyLayout();
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    const Vector2 shift = value - OffsetMax();
    m_sizeDelta += shift;
    // The mirror of SetOffsetMin: growth moves the pivot by its own fraction, and the minimum
    // corner stays.
    m_anchoredPosition += Vector2{shift.x * m_pivot.x, shift.y * m_pivot.y};
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    // The anchors' span is subtracted because the size delta is added to it: for a width of 150
    // over a span of 200, the delta is -50.
    const Rect parent = ParentRectangle();
    Vector2 delta = m_sizeDelta;
    if (axis == Axis::Horizontal) delta.x = size - (m_anchorMax.x - m_anchorMin.x) * parent.width;
    else delta.y = size - (m_anchorMax.y - m_anchorMin.y) * parent.height;
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    // The comparison further down needs the real current position, or a rectangle moved from
    // outside would look unchanged.
    TakeOverExternalMove();
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 anchorMin = m_anchorMin;
    Vector2 anchorMax = m_anchorMax;
    Vector2 sizeDelta = m_sizeDelta;
    Vector2 position = m_anchoredPosition;
    if (horizontal) {
        anchorMin.x = anchorMax.x = anchor;
        sizeDelta.x = size;
        // Both anchors sit on the edge, so the position is the distance from there to the pivot.
        // For the right edge, inset 10, size 100 and pivot 0.5 it is -10 - 50 = -60.
        position.x = fromEnd ? -inset - size * (1.0f - m_pivot.x) : inset + size * m_pivot.x;
    } else {
        anchorMin.y = anchorMax.y = anchor;
        sizeDelta.y = size;
        position.y = fromEnd ? -inset - size * (1.0f - m_pivot.y) : inset + size * m_pivot.y;
    }
    // Layouts set the same values every frame: only a change moves the subtree.
    if (anchorMin == m_anchorMin && anchorMax == m_anchorMax && sizeDelta == m_sizeDelta && position == m_anchoredPosition)
        return;
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_sizeDelta = sizeDelta;
    m_anchoredPosition = position;
    ApplyLayout();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const
{
    const Rect r = GetRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0.0f}), t.TransformPoint({r.xMin(), r.yMax(), 0.0f}),
            t.TransformPoint({r.xMax(), r.yMax(), 0.0f}), t.TransformPoint({r.xMax(), r.yMin(), 0.0f})};
}

// For a rotated rectangle the result is larger than the rectangle itself, so hits are tested with
// ContainsWorldPoint instead.
Rect RectTransform::WorldRect() const
{
    const auto corners = WorldCorners();
    Vector2 lo{corners[0].x, corners[0].y};
    Vector2 hi = lo;
    for (const Vector3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::MinMax(lo, hi);
}

Vector2 RectTransform::WorldToLocal(Vector3 world) const
{
    const Vector3 local = GetTransform().InverseTransformPoint(world);
    return {local.x, local.y};
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const
{
    const Rect r = GetRect();
    // Testing in local space lets rotation and scale of the object count.
    const Vector2 p = WorldToLocal(world);
    // Closed on every edge, so a point on the shared edge of two tiles hits the topmost.
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

} // namespace platform
