#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Canvas;
class CanvasCamera;
class RectTransform;

// Between the world a camera sees and a canvas, for interface items that follow world objects.
class CanvasMapping {
public:
    // The canvas position (from its pivot, in canvas units) over a world point seen by camera.
    static Vector2 WorldToCanvasPosition(const Canvas& canvas, const CanvasCamera& camera, Vector3 world);
    // The world point at `distance` in front of the camera under a canvas position.
    static Vector3 CanvasToWorldPosition(const Canvas& canvas, const CanvasCamera& camera, Vector2 canvasPosition,
                                         float distance);
    // The point in `parent`'s own space over a world point seen by camera; false when the
    // point is behind the camera or the canvas cannot map the screen.
    static bool WorldToLocalIn(const RectTransform& parent, const CanvasCamera& camera, Vector3 world, Vector2& local);
};

} // namespace platform
