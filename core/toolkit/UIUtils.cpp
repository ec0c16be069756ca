/*
 * Projects the world point to camera pixels, turns that into a fraction of the view, then scales
 * it by the canvas size and shifts it by the pivot.
 */
#include "core/toolkit/UIUtils.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/Camera.h"

#include <algorithm>

namespace LGF {

platform::Vector2 UIUtils::WorldToCanvasPosition(const platform::Canvas& canvas, const platform::Camera& camera,
                                                 platform::Vector3 position)
{
    const platform::Vector3 screen = camera.WorldToScreenPoint(position);
    // The floor of 1 keeps the division defined when the camera reports a size of 0.
    const platform::Vector2 viewport{screen.x / static_cast<float>(std::max(1, camera.PixelWidth())),
                                     screen.y / static_cast<float>(std::max(1, camera.PixelHeight()))};
    const platform::Vector2 size = canvas.Size();
    const platform::RectTransform* rect = canvas.Rect();
    const platform::Vector2 pivot = rect ? rect->Pivot() : platform::Vector2{0.5f, 0.5f};
    // On an 800 x 600 canvas with a centre pivot, viewport (0.75, 0.5) gives (200, 0).
    return {viewport.x * size.x - size.x * pivot.x, viewport.y * size.y - size.y * pivot.y};
}

} // namespace LGF
