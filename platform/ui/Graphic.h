#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

class Canvas;
class ComponentRegistry;
class RectTransform;

// Something drawn on a canvas: a colour, and whether the pointer can hit it.
class Graphic : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    RectTransform* Rect() const;
    // The nearest canvas at or above the object.
    Canvas* GetCanvas() const;
    // The colour times the alpha of the canvas groups above it.
    Color DrawColor() const;
    // Whether a world point on this graphic's plane hits it: inside its rectangle, inside
    // every mask above it, and no canvas group above it lets hits through.
    virtual bool HitTest(Vector3 world) const;

protected:
    template <typename T>
    static void RegisterGraphicFields(T& builder)
    {
        builder.Field("color", &Graphic::m_color).Field("raycastTarget", &Graphic::m_raycastTarget);
    }

private:
    Color m_color = Color::White();
    mutable Ref<RectTransform> m_rect; // looked up again while missing
    bool m_raycastTarget = true;
};

} // namespace platform
