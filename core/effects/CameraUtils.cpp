/*
 * The two functions are inverses built on half the view angle: at distance 10, a height of 20
 * gives 90 degrees, and 90 degrees gives 20.
 */
#include "core/effects/CameraUtils.h"

#include "core/toolkit/ExtensionsFloat.h"

#include <cmath>

namespace LGF {

float CameraUtils::GetVerticalFovInDegrees(float cameraDistance, float viewableHeight)
{
    return 2.0f * std::atan(viewableHeight * 0.5f / cameraDistance) * ExtensionsFloat::RAD_TO_DEG;
}

float CameraUtils::GetViewableHeightFromFovInDegrees(float fovDegrees, float cameraDistance)
{
    return 2.0f * cameraDistance * std::tan(fovDegrees * 0.5f * ExtensionsFloat::DEG_TO_RAD);
}

} // namespace LGF
