/*
 * Builds the key from two canvases: render mode and camera depth come from the root, while layer,
 * order and creation index come from the canvas that governs sorting. Overlays use depth 0
 * whatever their camera.
 */
#include "platform/ui/CanvasOrder.h"

#include "platform/ui/Canvas.h"

namespace platform {

CanvasOrderKey CanvasOrderOf(Canvas& canvas)
{
    Canvas* sorting = canvas.SortingCanvas();
    const Canvas* root = canvas.RootCanvas();
    const bool overlay = root->GetRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
    const CanvasCamera* camera = root->WorldCamera();
    return {overlay ? 1 : 0, camera && !overlay ? camera->Depth() : 0.0f, sorting->SortingLayerRank(),
            sorting->SortingOrder(), sorting->CreationIndex()};
}

} // namespace platform
