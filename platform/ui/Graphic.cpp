/*
 * Answers drawing and hit queries for a graphic from its scene object's current surroundings; only
 * the rectangle lookup is cached.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* Graphic::Rect() const
{
    RectTransform* rect = m_rect.Get();
    if (!rect) {
        rect = GetComponent<RectTransform>();
        m_rect.Reset(rect);
    }
    return rect;
}

Canvas* Graphic::GetCanvas() const { return GetSceneObject().GetComponentInParent<Canvas>(); }

Color Graphic::DrawColor() const
{
    Color color = m_color;
    color.a *= CanvasGroup::AlphaAt(GetSceneObject());
    return color;
}

bool Graphic::HitTest(Vector3 world) const
{
    const RectTransform* rect = Rect();
    // The graphic's own rectangle is tested before the masks and groups. The raycastTarget flag is
    // not consulted here, so a caller must check it.
    if (!rect || !rect->ContainsWorldPoint(world)) return false;
    return RectMask2D::PassesMasks(GetSceneObject(), world) && CanvasGroup::BlocksRaycastsAt(GetSceneObject());
}

} // namespace platform
