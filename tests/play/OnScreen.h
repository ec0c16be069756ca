#pragma once

#include "platform/math/Rect.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace platform {
class Camera;
class RectTransform;
class SceneObject;
} // namespace platform

namespace play {

// The screen sizes a player meets: a phone held upright and on its side.
struct ScreenSize {
    const char* name;
    int width;
    int height;
};
inline void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }
inline auto PhoneScreens() { return ::testing::Values(ScreenSize{"Upright", 540, 960}, ScreenSize{"OnItsSide", 960, 540}); }
inline std::string ScreenName(const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.name; }

// Where an interface rectangle is drawn, in screen pixels.
platform::Rect ScreenRect(const platform::RectTransform& rect);
// The screen pixels that the sprites drawn under `object` cover, as `camera` sees them; empty
// when nothing under it is drawn.
platform::Rect DrawnScreenRect(const platform::SceneObject& object, const platform::Camera& camera);
// Edges that only meet are no overlap.
bool Overlap(const platform::Rect& a, const platform::Rect& b);
// `inner` lies within `outer`, give or take a pixel.
bool Within(const platform::Rect& inner, const platform::Rect& outer);
std::string Describe(const platform::Rect& rect);

} // namespace play
