/*
 * Tests a point against the mask rectangles found from an object up to its root, where one miss is
 * enough to reject it.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void RectMask2D::Register(ComponentRegistry& registry) { registry.Register<RectMask2D>("RectMask2D"); }

bool RectMask2D::PassesMasks(const SceneObject& object, Vector3 world)
{
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        const RectMask2D* mask = at->GetComponent<RectMask2D>();
        // A disabled or inactive mask is skipped, but the walk goes on above it.
        if (!mask || !mask->IsActiveAndEnabled()) continue;
        const RectTransform* rect = at->GetComponent<RectTransform>();
        if (rect && !rect->ContainsWorldPoint(world)) return false;
    }
    return true;
}

} // namespace platform
