#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <SDL.h>

namespace platform {

// A camera frozen for one draw: everything needed to take world points to target pixels.
// View space has x right, y up and z forward (the distance in front of the lens).
struct CameraView {
    Vector3 position;
    Quaternion inverseRotation;
    bool rotated = false;
    float focal = 1.0f; // 1 / tan(half the vertical field of view)
    float aspect = 1.0f;
    float width = 1.0f;  // target pixels
    float height = 1.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    Vector3 ToView(Vector3 world) const
    {
        Vector3 offset = world - position;
        return rotated ? inverseRotation * offset : offset;
    }
    bool InDepthRange(float depth) const { return depth >= nearClip && depth <= farClip; }
    // Pixels with y down, as SDL draws them. The depth must be in front of the lens.
    SDL_FPoint ToPixels(Vector3 view) const
    {
        const float scale = focal / view.z;
        return {(view.x * scale / aspect * 0.5f + 0.5f) * width, (0.5f - view.y * scale * 0.5f) * height};
    }
};

} // namespace platform
