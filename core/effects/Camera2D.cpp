/*
 * Fades a background flash each frame and derives the visible rectangle from the camera's field of
 * view, aspect and position. Awake() caches the camera, transform and resting colour that the rest
 * relies on. The bounds are recomputed on each call, so they follow a moving camera.
 */
#include "core/effects/Camera2D.h"

#include "core/effects/CameraUtils.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/video/Camera.h"

#include <algorithm>
#include <cmath>

namespace LGF {

void Camera2D::Awake()
{
    m_transform = &GetTransform();
    m_z = m_transform->LocalPosition().z;
    m_camera = GetComponent<platform::Camera>();
    if (m_camera) m_baseBgCol = m_camera->backgroundColor;
}

void Camera2D::Update()
{
    if (!m_camera) return;
    // The tint fades linearly: a flash of 2 seconds and amount 0.5 has a share of 0.25 after 1
    // second. The last step can take the ticker below zero, which the clamp turns into the plain
    // base colour.
    if (m_flashTicker > 0.0f) {
        m_flashTicker -= GetEngine().GetTime().DeltaTime();
        const float share = m_flashTime > 0.0f ? m_flashAmount * m_flashTicker / m_flashTime : 0.0f;
        m_camera->backgroundColor = platform::Color::Lerp(m_baseBgCol, m_flashCol, std::clamp(share, 0.0f, 1.0f));
        return;
    }
    // Written on every frame without a flash, so a background colour set elsewhere lasts only
    // until the next update.
    m_camera->backgroundColor = m_baseBgCol;
}

// Replaces any running flash; the colour itself changes in the next Update().
void Camera2D::BackgroundFlash(float time, platform::Color col, float amount)
{
    m_flashCol = col;
    m_flashTime = time;
    m_flashTicker = time;
    m_flashAmount = amount;
}

float Camera2D::HalfHeight() const
{
    if (!m_camera || !m_transform) return 0.0f;
    // The absolute value lets the camera sit on either side of the plane. At z = -10 with a 90
    // degree field of view the half-height is 10.
    return 0.5f * CameraUtils::GetViewableHeightFromFovInDegrees(m_camera->fieldOfView, std::fabs(m_transform->LocalPosition().z));
}

float Camera2D::Aspect() const { return m_camera ? m_camera->Aspect() : 1.0f; }

platform::Vector2 Camera2D::Centre() const
{
    if (!m_transform) return {};
    const platform::Vector3 p = m_transform->LocalPosition();
    return {p.x, p.y};
}

float Camera2D::BoundWest() const { return Centre().x - HalfHeight() * Aspect(); }
float Camera2D::BoundEast() const { return Centre().x + HalfHeight() * Aspect(); }
float Camera2D::BoundSouth() const { return Centre().y - HalfHeight(); }
float Camera2D::BoundNorth() const { return Centre().y + HalfHeight(); }

bool Camera2D::InBounds2D(platform::Vector2 pos) const
{
    return pos.x > BoundWest() && pos.x < BoundEast() && pos.y > BoundSouth() && pos.y < BoundNorth();
}

bool Camera2D::InBoundsPadded2D(platform::Vector2 pos, float padding) const
{
    return pos.x > BoundWest() - padding && pos.x < BoundEast() + padding && pos.y > BoundSouth() - padding
        && pos.y < BoundNorth() + padding;
}

// Opposite sides exclude each other but the axes are independent, so a point past the upper left
// corner reports WEST and NORTH together.
bool Camera2D::InBounds2D(platform::Vector2 pos, MapDirection::Bits& violatingDir) const
{
    int bits = 0;
    if (pos.x < BoundWest()) bits |= static_cast<int>(MapDirection::Bits::WEST);
    else if (pos.x > BoundEast()) bits |= static_cast<int>(MapDirection::Bits::EAST);
    if (pos.y < BoundSouth()) bits |= static_cast<int>(MapDirection::Bits::SOUTH);
    else if (pos.y > BoundNorth()) bits |= static_cast<int>(MapDirection::Bits::NORTH);
    violatingDir = static_cast<MapDirection::Bits>(bits);
    return bits == 0;
}

platform::Vector2 Camera2D::RandomPosOnScreen() const
{
    const float x = platform::Random::Range(BoundWest(), BoundEast());
    const float y = platform::Random::Range(BoundSouth(), BoundNorth());
    return {x, y};
}

} // namespace LGF
