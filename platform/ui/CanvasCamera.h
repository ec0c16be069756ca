#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

struct ScreenRay {
    Vector3 origin;
    Vector3 direction; // unit length
};

// A camera as the interface sees it: enough to place a canvas in front of it, to map world
// points to screen pixels (origin bottom left) and to cast the pointer into the world.
class CanvasCamera {
public:
    virtual ~CanvasCamera() = default;
    virtual Vector3 Position() const = 0;
    virtual Quaternion Rotation() const = 0;
    virtual float VerticalFieldOfView() const = 0; // degrees
    virtual Vector2 PixelSize() const = 0;
    // Cameras draw in depth order; canvases over a deeper camera draw later.
    virtual float Depth() const { return 0.0f; }

    // x, y in pixels; z the distance in front of the camera along its view direction.
    virtual Vector3 WorldToScreenPoint(Vector3 world) const;
    // The inverse for a point at distance z in front of the camera.
    virtual Vector3 ScreenToWorldPoint(Vector3 screen) const;
    virtual ScreenRay ScreenPointToRay(Vector2 screen) const;
    // x, y from 0 to 1 across the view.
    Vector3 WorldToViewportPoint(Vector3 world) const;
};

} // namespace platform
