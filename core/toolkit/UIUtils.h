#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {
class Camera;
class Canvas;
} // namespace platform

namespace LGF {

class UIUtils {
public:
    // Where a world point seen by camera lies on the canvas, in canvas units measured from
    // the canvas's pivot: the anchored position that puts a centre-anchored child of the
    // canvas over that point.
    static platform::Vector2 WorldToCanvasPosition(const platform::Canvas& canvas, const platform::Camera& camera,
                                                   platform::Vector3 position);
};

} // namespace LGF
