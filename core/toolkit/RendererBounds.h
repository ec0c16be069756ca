#pragma once

#include "platform/math/Bounds.h"

namespace platform {
class RenderComponent;
} // namespace platform

namespace LGF {

// The world box a renderer draws into, worked out from what it draws: a sprite's rectangle
// (its drawn size about its pivot), a mesh's vertices, a world text's line. A renderer with
// nothing to draw, and any other kind (particles), gives a zero-size box at its position.
class RendererBounds {
public:
    static platform::Bounds Of(platform::RenderComponent& renderer);
};

} // namespace LGF
