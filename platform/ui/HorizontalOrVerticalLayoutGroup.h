/*
 * Keeps the settings of a row or column together with the totals its last calculation produced.
 * The public size getters only read those totals, which start at zero and change when
 * CalculateLayoutInput runs for the axis. The private helpers turn an axis into the matching
 * setting, so the layout code is written once for both directions. Setters just store values,
 * which take effect when the layout is next calculated and set.
 */
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/UiTypes.h"

#include <vector>

namespace platform {

class ComponentRegistry;
class RectTransform;

// Places the active children of its rectangle in a row or a column with padding and spacing,
// aligned inside the free space; it can also size them from their preferred sizes and
// stretch them to fill. It reports the size of its content, which a size fitter can adopt.
class HorizontalOrVerticalLayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset Padding() const { return m_padding; }
    void SetPadding(RectOffset padding) { m_padding = padding; }
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    Alignment ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(Alignment alignment) { m_childAlignment = alignment; }
    // When control is off for an axis, children keep their own size there and are only positioned.
    void SetChildControlSize(bool width, bool height)
    {
        m_controlWidth = width;
        m_controlHeight = height;
    }
    // Expansion hands spare space to children that report no flexible size of their own.
    void SetChildForceExpand(bool width, bool height)
    {
        m_expandWidth = width;
        m_expandHeight = height;
    }
    bool ReverseArrangement() const { return m_reverse; }
    // Reverses the order of placement only; the order of the children in the scene tree stays as
    // it is.
    void SetReverseArrangement(bool on) { m_reverse = on; }

    void CalculateLayoutInput(Axis axis) override;
    float MinSize(Axis axis) const override { return m_totalMin[Index(axis)]; }
    float PreferredSize(Axis axis) const override { return m_totalPreferred[Index(axis)]; }
    float FlexibleSize(Axis axis) const override { return m_totalFlexible[Index(axis)]; }
    void SetLayout(Axis axis) override;

protected:
    // The direction is fixed at construction: false gives a row, true a column.
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}
    // A template, so that each concrete group can pass the builder of its own type. The direction
    // is not registered, as the concrete type decides it.
    template <typename T>
    static void RegisterGroupFields(T& builder)
    {
        builder.Field("padding", &HorizontalOrVerticalLayoutGroup::m_padding)
            .Field("spacing", &HorizontalOrVerticalLayoutGroup::m_spacing)
            .Field("childAlignment", &HorizontalOrVerticalLayoutGroup::m_childAlignment)
            .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::m_controlWidth)
            .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::m_controlHeight)
            .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_expandWidth)
            .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_expandHeight)
            .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::m_reverse);
    }

private:
    // Minimum and preferred are lengths, while flexible is a weight for sharing out the surplus.
    struct ChildSizes {
        float min;
        float preferred;
        float flexible;
    };

    static int Index(Axis axis) { return axis == Axis::Horizontal ? 0 : 1; }
    std::vector<RectTransform*> LayoutChildren() const;
    ChildSizes SizesOf(const RectTransform& child, Axis axis) const;
    bool Controls(Axis axis) const { return axis == Axis::Horizontal ? m_controlWidth : m_controlHeight; }
    bool Expands(Axis axis) const { return axis == Axis::Horizontal ? m_expandWidth : m_expandHeight; }
    float PaddingAlong(Axis axis) const { return axis == Axis::Horizontal ? m_padding.Horizontal() : m_padding.Vertical(); }
    float LeadingPadding(Axis axis) const { return axis == Axis::Horizontal ? m_padding.left : m_padding.top; }
    // The vertical share is measured from the top because children are inset from the top edge.
    float AlignmentAlong(Axis axis) const
    {
        return axis == Axis::Horizontal ? AlignmentX(m_childAlignment) : AlignmentFromTop(m_childAlignment);
    }
    // For a row m_vertical is false, so the vertical axis gives false != true and counts as
    // across, while the horizontal one does not.
    bool IsAcross(Axis axis) const { return m_vertical != (axis == Axis::Vertical); }
    float StartOffset(Axis axis, float contentSize) const;
    void Place(RectTransform& child, Axis axis, float position, float size) const;

    bool m_vertical;
    RectOffset m_padding;
    float m_spacing = 0.0f;
    Alignment m_childAlignment = Alignment::UpperLeft;
    bool m_controlWidth = true;
    bool m_controlHeight = true;
    bool m_expandWidth = true;
    bool m_expandHeight = true;
    bool m_reverse = false;
    // The three arrays are indexed by Index, 0 for width and 1 for height. Minimum and preferred
    // include the padding.
    float m_totalMin[2] = {0.0f, 0.0f};
    float m_totalPreferred[2] = {0.0f, 0.0f};
    float m_totalFlexible[2] = {0.0f, 0.0f};
};

} // namespace platform
