#pragma once

namespace LGF {

// Field of view and visible height of a perspective camera at a distance.
struct CameraUtils {
    static float GetVerticalFovInDegrees(float cameraDistance, float viewableHeight);
    static float GetViewableHeightFromFovInDegrees(float fovDegrees, float cameraDistance);
};

} // namespace LGF
