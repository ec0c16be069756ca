#pragma once

#include "core/toolkit/MapDirection.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace platform {
class Camera;
}

namespace LGF {

// The camera of a 2D view: background flashes, screen bounds and random on-screen points.
// The engine's cameras are perspective, so the half-height is what the camera sees on the
// z = 0 plane (its field of view at its distance from that plane).
class Camera2D : public platform::Component {
public:
    void Awake() override;
    void Update() override;

    void BackgroundFlash(float time, platform::Color col, float amount);

    float BoundWest() const;
    float BoundEast() const;
    float BoundSouth() const;
    float BoundNorth() const;
    float Height() const { return 2.0f * HalfHeight(); }
    float Width() const { return 2.0f * HalfHeight() * Aspect(); }

    // Strictly inside: a point on an edge is outside.
    bool InBounds2D(platform::Vector2 pos) const;
    bool InBoundsPadded2D(platform::Vector2 pos, float padding) const;
    // The sides the point is beyond; a point on an edge counts as inside.
    bool InBounds2D(platform::Vector2 pos, MapDirection::Bits& violatingDir) const;
    // x first, then y, from the shared generator, both ends included.
    platform::Vector2 RandomPosOnScreen() const;

    platform::Camera* GetCamera() const { return m_camera; }

private:
    float HalfHeight() const;
    float Aspect() const;
    platform::Vector2 Centre() const;

    platform::Camera* m_camera = nullptr;
    platform::Transform* m_transform = nullptr;
    float m_z = 0.0f;
    platform::Color m_baseBgCol{};
    platform::Color m_flashCol{};
    float m_flashTime = 0.0f;
    float m_flashAmount = 0.0f;
    float m_flashTicker = 0.0f;
};

} // namespace LGF
