#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/video/Texture.h"

#include <memory>
#include <string>

namespace platform {

// A rectangle of a texture drawn at a world size. Rects and borders are in texture pixels
// with y down (as in the image file); `pixelsPerUnit` maps them to world units, so a sprite
// re-rasterised at a higher resolution keeps its world size.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                    // texture pixels, top-left origin
    Vector2 pivot{0.5f, 0.5f};    // fraction of the rect from its bottom-left corner
    float pixelsPerUnit = 100.0f;
    Vector4 border;               // 9-slice borders in pixels: left, bottom, right, top

    Vector2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f,
                                               std::string name = {});
};

} // namespace platform
