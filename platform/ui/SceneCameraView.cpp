/*
 * Answers a canvas's questions about its view by asking a scene camera each time, so changes to
 * the camera show at once. The camera is held through a Ref, and each method checks it before use.
 * Without a camera, the getters return fixed defaults and the conversions fall back to the
 * CanvasCamera versions.
 */
#include "platform/ui/SceneCameraView.h"

#include "platform/video/Camera.h"

namespace platform {

SceneCameraView::SceneCameraView(Camera& camera) : m_camera(&camera) {}

Vector3 SceneCameraView::Position() const
{
    const Camera* camera = m_camera.Get();
    return camera ? camera->GetTransform().Position() : Vector3{};
}

Quaternion SceneCameraView::Rotation() const
{
    const Camera* camera = m_camera.Get();
    return camera ? camera->GetTransform().Rotation() : Quaternion{};
}

float SceneCameraView::VerticalFieldOfView() const
{
    const Camera* camera = m_camera.Get();
    return camera ? camera->fieldOfView : 60.0f;
}

Vector2 SceneCameraView::PixelSize() const
{
    const Camera* camera = m_camera.Get();
    // One by one and not zero, so dividing by the size stays finite.
    return camera ? Vector2{float(camera->PixelWidth()), float(camera->PixelHeight())} : Vector2{1.0f, 1.0f};
}

float SceneCameraView::Depth() const
{
    const Camera* camera = m_camera.Get();
    return camera ? camera->depth : 0.0f;
}

Vector3 SceneCameraView::WorldToScreenPoint(Vector3 world) const
{
    const Camera* camera = m_camera.Get();
    // A live camera does its own conversion, so canvas and scene agree on where a point lies.
    return camera ? camera->WorldToScreenPoint(world) : CanvasCamera::WorldToScreenPoint(world);
}

Vector3 SceneCameraView::ScreenToWorldPoint(Vector3 screen) const
{
    const Camera* camera = m_camera.Get();
    return camera ? camera->ScreenToWorldPoint(screen) : CanvasCamera::ScreenToWorldPoint(screen);
}

ScreenRay SceneCameraView::ScreenPointToRay(Vector2 screen) const
{
    const Camera* camera = m_camera.Get();
    if (!camera) return CanvasCamera::ScreenPointToRay(screen);
    const Ray ray = camera->ScreenPointToRay(screen);
    // Repacks the camera's ray into the type the canvas interface uses.
    return {ray.origin, ray.direction};
}

} // namespace platform
