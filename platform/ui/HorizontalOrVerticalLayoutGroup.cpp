/*
 * Works on one axis at a time in two steps: CalculateLayoutInput gathers the children's sizes into
 * totals, and SetLayout divides the rectangle's actual size among them. Along the row or column
 * the children share the space, while across it each is placed by itself. The totals for an axis
 * must be calculated before SetLayout runs for it, because the shared branch reads them back.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().Children()) {
        SceneObject& object = child->GetSceneObject();
        if (!object.ActiveInHierarchy() || LayoutUtility::IgnoresLayout(object)) continue;
        if (auto* rect = object.GetComponent<RectTransform>()) children.push_back(rect);
    }
    if (m_reverse) std::reverse(children.begin(), children.end());
    return children;
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child,
                                                                                       Axis axis) const
{
    ChildSizes sizes{};
    if (Controls(axis)) {
        sizes = {LayoutUtility::MinSize(child, axis), LayoutUtility::PreferredSize(child, axis),
                 LayoutUtility::FlexibleSize(child, axis)};
    } else {
        // A child whose size is not controlled offers its current size as both minimum and
        // preferred, so its cell never shrinks below it.
        const Vector2 size = child.Size();
        const float own = axis == Axis::Horizontal ? size.x : size.y;
        sizes = {own, own, 0.0f};
    }
    // Expansion guarantees a weight of at least 1 but keeps a larger one. It applies to
    // uncontrolled children too: their cell grows and they are aligned inside it.
    if (Expands(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(Axis axis)
{
    const int i = Index(axis);
    const float padding = PaddingAlong(axis);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    const auto children = LayoutChildren();
    for (const RectTransform* child : children) {
        const ChildSizes sizes = SizesOf(*child, axis);
        if (IsAcross(axis)) {
            totalMin = std::max(totalMin, sizes.min + padding);
            totalPreferred = std::max(totalPreferred, sizes.preferred + padding);
            totalFlexible = std::max(totalFlexible, sizes.flexible);
        } else {
            totalMin += sizes.min + m_spacing;
            totalPreferred += sizes.preferred + m_spacing;
            totalFlexible += sizes.flexible;
        }
    }
    if (!IsAcross(axis) && !children.empty()) {
        // The loop adds a gap after every child, so the last one comes off. Two children of 100
        // with spacing 10 and padding 20 give 20 + 110 + 110 - 10 = 230.
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    m_totalMin[i] = totalMin;
    m_totalPreferred[i] = std::max(totalMin, totalPreferred);
    m_totalFlexible[i] = totalFlexible;
}

float HorizontalOrVerticalLayoutGroup::StartOffset(Axis axis, float contentSize) const
{
    const Vector2 size = GetComponent<RectTransform>()->Size();
    const float available = axis == Axis::Horizontal ? size.x : size.y;
    // With 300 available, content of 200 and padding of 20, the surplus is 80, and an alignment of
    // 0.5 moves the start 40 past the leading padding. Content that is too large makes the surplus
    // negative.
    const float surplus = available - (contentSize + PaddingAlong(axis));
    return LeadingPadding(axis) + surplus * AlignmentAlong(axis);
}

void HorizontalOrVerticalLayoutGroup::Place(RectTransform& child, Axis axis, float position, float size) const
{
    const auto edge = axis == Axis::Horizontal ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    child.SetInsetAndSizeFromParentEdge(edge, position, size);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(Axis axis)
{
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    const Vector2 ownSize = own->Size();
    const float size = axis == Axis::Horizontal ? ownSize.x : ownSize.y;
    const int i = Index(axis);
    const auto children = LayoutChildren();
    auto childSize = [axis](const RectTransform& child) {
        const Vector2 s = child.Size();
        return axis == Axis::Horizontal ? s.x : s.y;
    };

    if (IsAcross(axis)) {
        const float inner = size - PaddingAlong(axis);
        for (RectTransform* child : children) {
            const ChildSizes sizes = SizesOf(*child, axis);
            // The minimum wins even when it overflows. For an inner space of 180, minimum 50 and
            // preferred 120, the child gets 120, or 180 if it is flexible.
            const float space = std::clamp(inner, sizes.min, sizes.flexible > 0.0f ? std::max(size, sizes.min) : sizes.preferred);
            const float start = StartOffset(axis, space);
            if (Controls(axis)) Place(*child, axis, start, space);
            else Place(*child, axis, start + (space - childSize(*child)) * AlignmentAlong(axis), childSize(*child));
        }
        return;
    }

    float position = LeadingPadding(axis);
    float flexibleShare = 0.0f;
    const float surplus = size - m_totalPreferred[i];
    if (surplus > 0.0f) {
        // StartOffset adds the padding itself, so it is taken off here to avoid counting it twice.
        if (m_totalFlexible[i] == 0.0f) position = StartOffset(axis, m_totalPreferred[i] - PaddingAlong(axis));
        else flexibleShare = surplus / m_totalFlexible[i];
    }
    float minToPreferred = 0.0f;
    // Equal totals would divide by zero. With a minimum of 100, a preferred total of 200 and a
    // size of 150 the result is 0.5, so every child gets half of its own range.
    if (m_totalMin[i] != m_totalPreferred[i])
        minToPreferred = std::clamp((size - m_totalMin[i]) / (m_totalPreferred[i] - m_totalMin[i]), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        const ChildSizes sizes = SizesOf(*child, axis);
        // Flexible weights of 1 and 3 with a surplus of 80 give a share of 20, adding 20 and 60 to
        // the cells.
        const float cell = sizes.min + (sizes.preferred - sizes.min) * minToPreferred + sizes.flexible * flexibleShare;
        if (Controls(axis)) Place(*child, axis, position, cell);
        else Place(*child, axis, position + (cell - childSize(*child)) * AlignmentAlong(axis), childSize(*child));
        position += cell + m_spacing;
    }
}

} // namespace platform
