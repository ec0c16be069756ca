/*
 * Resizes the object's own rectangle to its minimum or preferred size, one axis per call. An axis
 * left unconstrained, or an object without a rectangle, is not touched.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void ContentSizeFitter::Register(ComponentRegistry& registry)
{
    registry.Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::m_horizontal)
        .Field("verticalFit", &ContentSizeFitter::m_vertical);
}

void ContentSizeFitter::SetLayout(Axis axis)
{
    RectTransform* rect = GetComponent<RectTransform>();
    const FitMode mode = axis == Axis::Horizontal ? m_horizontal : m_vertical;
    if (!rect || mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::MinSize(*rect, axis) : LayoutUtility::PreferredSize(*rect, axis);
    const Vector2 current = rect->Size();
    // Writes only on an exact difference, so a rectangle already at its size is not set again; the
    // anchors stay as they are.
    if ((axis == Axis::Horizontal ? current.x : current.y) != size) rect->SetSizeWithCurrentAnchors(axis, size);
}

} // namespace platform
