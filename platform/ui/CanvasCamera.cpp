/*
 * Converts between world points and screen pixels with a perspective projection built from the
 * position, rotation, vertical field of view and pixel size that a subclass supplies. Rays and
 * viewport points are derived from the two point conversions.
 */
#include "platform/ui/CanvasCamera.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

float HalfHeightAtUnitDistance(const CanvasCamera& camera)
{
    return std::tan(camera.VerticalFieldOfView() * 0.5f * std::numbers::pi_v<float> / 180.0f);
}

} // namespace

Vector3 CanvasCamera::WorldToScreenPoint(Vector3 world) const
{
    const Vector3 local = Rotation().Inverse() * (world - Position());
    const Vector2 pixels = PixelSize();
    const float halfHeight = HalfHeightAtUnitDistance(*this);
    const float aspect = pixels.y > 0.0f ? pixels.x / pixels.y : 1.0f;
    // A point level with or behind the camera has no projection; it gets -1, -1 and keeps its z so
    // callers can tell.
    if (local.z <= 0.0f || halfHeight <= 0.0f) return {-1.0f, -1.0f, local.z};
    // With a 90 degree field and 200 by 100 pixels, halfHeight is 1 and aspect 2, so local (2, 0,
    // 2) gives nx 0.5 and lands at pixel (150, 50).
    const float nx = local.x / (local.z * halfHeight * aspect);
    const float ny = local.y / (local.z * halfHeight);
    return {(nx + 1.0f) * 0.5f * pixels.x, (ny + 1.0f) * 0.5f * pixels.y, local.z};
}

Vector3 CanvasCamera::ScreenToWorldPoint(Vector3 screen) const
{
    const Vector2 pixels = PixelSize();
    const float halfHeight = HalfHeightAtUnitDistance(*this);
    const float aspect = pixels.y > 0.0f ? pixels.x / pixels.y : 1.0f;
    const float nx = pixels.x > 0.0f ? screen.x / pixels.x * 2.0f - 1.0f : 0.0f;
    const float ny = pixels.y > 0.0f ? screen.y / pixels.y * 2.0f - 1.0f : 0.0f;
    const Vector3 local{nx * halfHeight * aspect * screen.z, ny * halfHeight * screen.z, screen.z};
    return Position() + Rotation() * local;
}

ScreenRay CanvasCamera::ScreenPointToRay(Vector2 screen) const
{
    const Vector3 origin = Position();
    // Distance 1 just picks a second point on the ray; the normalising below removes its length.
    const Vector3 through = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    Vector3 direction = through - origin;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (length > 0.0f) direction = direction * (1.0f / length);
    return {origin, direction};
}

Vector3 CanvasCamera::WorldToViewportPoint(Vector3 world) const
{
    const Vector3 screen = WorldToScreenPoint(world);
    const Vector2 pixels = PixelSize();
    return {pixels.x > 0.0f ? screen.x / pixels.x : 0.0f, pixels.y > 0.0f ? screen.y / pixels.y : 0.0f, screen.z};
}

} // namespace platform
