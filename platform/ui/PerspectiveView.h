/*
 * Holds a view's pose, lens and screen size as plain values and answers the CanvasCamera getters
 * from them. Position and pixel size have setters; rotation, field of view and depth are given at
 * construction and have none.
 */
#pragma once

#include "platform/ui/CanvasCamera.h"

namespace platform {

// A perspective camera given by its numbers: looks along +z of its rotation, y up.
class PerspectiveView final : public CanvasCamera {
public:
    PerspectiveView(Vector3 position, float verticalFov, Vector2 pixelSize, Quaternion rotation = {}, float depth = 0.0f)
        : m_position(position), m_rotation(rotation), m_fov(verticalFov), m_pixels(pixelSize), m_depth(depth) {}

    Vector3 Position() const override { return m_position; }
    Quaternion Rotation() const override { return m_rotation; }
    float VerticalFieldOfView() const override { return m_fov; }
    Vector2 PixelSize() const override { return m_pixels; }
    // Zero unless the constructor was given a depth.
    float Depth() const override { return m_depth; }

    void SetPosition(Vector3 position) { m_position = position; }
    void SetPixelSize(Vector2 pixels) { m_pixels = pixels; }

private:
    Vector3 m_position;
    Quaternion m_rotation;
    float m_fov;
    Vector2 m_pixels;
    float m_depth;
};

} // namespace platform
