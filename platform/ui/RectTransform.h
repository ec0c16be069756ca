#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiTypes.h"

#include <array>

namespace platform {

class ComponentRegistry;

// The rectangle of an interface object inside its parent's rectangle: anchors (fractions of
// the parent), a pivot (fraction of itself), the pivot's offset from the anchor point and the
// size beyond the anchors' span. It drives the object's Transform local x and y; a direct
// write to the Transform (a world position, a tween) is taken over as the new anchored
// position the next time the rectangle is read.
class RectTransform : public Component {
public:
    enum class Edge { Left, Right, Top, Bottom };

    static void Register(ComponentRegistry& registry);

    Vector2 AnchorMin() const { return m_anchorMin; }
    Vector2 AnchorMax() const { return m_anchorMax; }
    Vector2 Pivot() const { return m_pivot; }
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);

    // Corners relative to the anchor corners.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // Makes the rectangle this wide (or tall) whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the rectangle to one parent edge at an inset with a size (what layouts use).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // In the object's own space: the pivot is the origin.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // World corners: lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> WorldCorners() const;
    // The x/y bounds of the world corners.
    Rect WorldRect() const;
    // Whether a world point (its x and y, on this object's plane) lies inside the rectangle.
    bool ContainsWorldPoint(Vector3 world) const;
    Vector2 WorldToLocal(Vector3 world) const;

    RectTransform* ParentRect() const;
    // The parent's rectangle in the parent's space (a zero rectangle at the root).
    Rect ParentRectangle() const;

    // Writes the local x/y of this object and of every rectangle below it.
    void ApplyLayout();
    // A canvas sets its root rectangle's size directly.
    void SetDrivenSize(Vector2 size);

    void Awake() override;

private:
    Vector2 AnchorReference(const Rect& parent) const;
    void TakeOverExternalMove() const;
    void ApplySelf();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    mutable Vector2 m_anchoredPosition{};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    // What this rectangle last wrote to the Transform, and the anchor point it used then.
    mutable Vector2 m_writtenLocal{};
    mutable Vector2 m_writtenReference{};
    mutable bool m_written = false;
    mutable const Transform* m_writtenParent = nullptr;
    // The parent's rectangle component, looked up again only when the parent changes.
    mutable const Transform* m_lookedUpParent = nullptr;
    mutable Ref<RectTransform> m_parentRect;
    mutable bool m_parentLookedUp = false;
};

} // namespace platform
