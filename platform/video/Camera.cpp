/*
 * Projects between world space and target pixels, and adds or removes the camera from the renderer
 * as it is enabled, disabled or destroyed. View() gathers the transform, lens and pixel size into
 * one CameraView, and both point conversions start from it. The pixel size comes from the target
 * texture if there is one, then from the renderer's screen, then from fixed fallbacks.
 */
#include "platform/video/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/video/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {
constexpr int FALLBACK_WIDTH = 540;
constexpr int FALLBACK_HEIGHT = 960;
}

Camera::~Camera()
{
    if (m_registeredWith) m_registeredWith->RemoveCamera(*this);
}

Renderer* Camera::FindRenderer() const
{
    Engine* engine = GetScene().GetEngine();
    return engine ? &engine->Renderer() : nullptr;
}

void Camera::OnEnable()
{
    if (Renderer* renderer = FindRenderer()) renderer->AddCamera(*this);
}

void Camera::OnDisable()
{
    // Removal goes through the stored renderer instead of looking one up through the scene and
    // engine.
    if (m_registeredWith) m_registeredWith->RemoveCamera(*this);
}

int Camera::PixelWidth() const
{
    if (m_target) return m_target->Width();
    Renderer* renderer = FindRenderer();
    return renderer ? renderer->ScreenWidth() : FALLBACK_WIDTH;
}

int Camera::PixelHeight() const
{
    if (m_target) return m_target->Height();
    Renderer* renderer = FindRenderer();
    return renderer ? renderer->ScreenHeight() : FALLBACK_HEIGHT;
}

float Camera::Aspect() const
{
    return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(1, PixelHeight()));
}

CameraView Camera::View() const
{
    CameraView view;
    const Transform& transform = GetTransform();
    view.position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    // w is the cosine of half the angle, so turns below roughly 0.16 degrees count as none and
    // ToView skips the rotation. The absolute value is needed because q and -q are the same
    // rotation.
    view.rotated = std::fabs(rotation.w) < 0.999999f;
    view.inverseRotation = rotation.Inverse();
    // Dividing by 360 both halves the angle and converts it to radians: 60 degrees gives a focal
    // of about 1.732. The clamp keeps the tangent away from zero and from its pole at 90 degrees.
    const float halfFov = std::clamp(fieldOfView, 0.01f, 179.0f) * std::numbers::pi_v<float> / 360.0f;
    view.focal = 1.0f / std::tan(halfFov);
    view.width = static_cast<float>(PixelWidth());
    view.height = static_cast<float>(PixelHeight());
    view.aspect = view.width / std::max(1.0f, view.height);
    view.nearClip = nearClip;
    view.farClip = farClip;
    return view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    const CameraView view = View();
    const Vector3 local = view.ToView(world);
    // A point level with the lens has no projection, so this avoids dividing by zero. Points
    // behind the camera still yield mirrored coordinates; callers must check that z is positive.
    if (std::fabs(local.z) < 1e-6f) return {0.0f, 0.0f, local.z};
    const float scale = view.focal / local.z;
    return {(local.x * scale / view.aspect * 0.5f + 0.5f) * view.width, (local.y * scale * 0.5f + 0.5f) * view.height,
            local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    const CameraView view = View();
    const float ndcX = screen.x / view.width * 2.0f - 1.0f;
    const float ndcY = screen.y / view.height * 2.0f - 1.0f;
    const Vector3 local{ndcX * view.aspect * screen.z / view.focal, ndcY * screen.z / view.focal, screen.z};
    return view.position + GetTransform().Rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const
{
    const Vector3 origin = GetTransform().Position();
    // Any positive depth gives the same direction, but depth 0 would collapse every pixel onto the
    // origin.
    const Vector3 through = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return {origin, (through - origin).Normalized()};
}

} // namespace platform
