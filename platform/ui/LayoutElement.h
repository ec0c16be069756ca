/*
 * Keeps each kind of size as a vector with width in x and height in y, and Pick chooses the
 * component for getters and setters alike. Values are returned as stored, so a negative one
 * reaches the reader as "no opinion".
 */
#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace platform {

class ComponentRegistry;

// Sizes set by hand that override what the object's content reports (-1 leaves it be).
class LayoutElement : public Component, public ILayoutElement {
public:
    static void Register(ComponentRegistry& registry);

    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool on) { m_ignoreLayout = on; }
    void SetMinSize(Axis axis, float size) { Pick(m_min, axis) = size; }
    void SetPreferredSize(Axis axis, float size) { Pick(m_preferred, axis) = size; }
    void SetFlexibleSize(Axis axis, float size) { Pick(m_flexible, axis) = size; }

    float MinSize(Axis axis) const override { return Pick(m_min, axis); }
    float PreferredSize(Axis axis) const override { return Pick(m_preferred, axis); }
    float FlexibleSize(Axis axis) const override { return Pick(m_flexible, axis); }
    // Ranks above the interface's default of 0, so a size set here wins even when the content
    // reports a larger one.
    int LayoutPriority() const override { return 1; }

private:
    // Returns a reference so that the setters can assign through it.
    static float& Pick(Vector2& v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
    static float Pick(const Vector2& v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }

    bool m_ignoreLayout = false;
    Vector2 m_min{-1.0f, -1.0f};
    Vector2 m_preferred{-1.0f, -1.0f};
    Vector2 m_flexible{-1.0f, -1.0f};
};

} // namespace platform
