/*
 * Converts points between a camera's view and a canvas by way of viewport fractions or screen
 * pixels. The first two methods are inverses in the canvas plane, both measuring from the canvas
 * pivot, while the third goes through the canvas's own screen mapping to reach a rectangle's local
 * space.
 */
#include "platform/ui/CanvasMapping.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasCamera.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Vector2 CanvasMapping::WorldToCanvasPosition(const Canvas& canvas, const CanvasCamera& camera, Vector3 world)
{
    const Vector3 viewport = camera.WorldToViewportPoint(world);
    const Vector2 size = canvas.Size();
    const RectTransform* rect = canvas.Rect();
    const Vector2 pivot = rect ? rect->Pivot() : Vector2{0.5f, 0.5f};
    // The viewport runs from 0 to 1, so on a 1080 wide canvas with pivot 0.5, viewport x 0.75
    // gives 810 - 540 = 270.
    return {viewport.x * size.x - size.x * pivot.x, viewport.y * size.y - size.y * pivot.y};
}

Vector3 CanvasMapping::CanvasToWorldPosition(const Canvas& canvas, const CanvasCamera& camera, Vector2 position,
                                             float distance)
{
    const Vector2 size = canvas.Size();
    const RectTransform* rect = canvas.Rect();
    const Vector2 pivot = rect ? rect->Pivot() : Vector2{0.5f, 0.5f};
    // A canvas with no width or height maps to viewport 0 on that axis instead of dividing by
    // zero.
    const Vector2 viewport{size.x > 0.0f ? (position.x + size.x * pivot.x) / size.x : 0.0f,
                           size.y > 0.0f ? (position.y + size.y * pivot.y) / size.y : 0.0f};
    const Vector2 pixels = camera.PixelSize();
    return camera.ScreenToWorldPoint({viewport.x * pixels.x, viewport.y * pixels.y, distance});
}

bool CanvasMapping::WorldToLocalIn(const RectTransform& parent, const CanvasCamera& camera, Vector3 world, Vector2& local)
{
    const Vector3 screen = camera.WorldToScreenPoint(world);
    // On either false return, local keeps the caller's value.
    if (screen.z <= 0.0f) return false;
    const Canvas* canvas = parent.GetSceneObject().GetComponentInParent<Canvas>();
    Vector3 onCanvas;
    if (!canvas || !canvas->ScreenToWorldAtZ({screen.x, screen.y}, parent.GetTransform().Position().z, onCanvas)) return false;
    local = parent.WorldToLocal(onCanvas);
    return true;
}

} // namespace platform
