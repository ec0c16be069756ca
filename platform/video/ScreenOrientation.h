/*
 * Names the four screen orientations and tells the two landscape ones from the two portrait ones.
 */
#pragma once

namespace platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

constexpr bool IsLandscape(ScreenOrientation orientation)
{
    return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
}

} // namespace platform
