#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/CanvasCamera.h"

namespace platform {

class Camera;

// A scene camera as a canvas sees it. Once the camera is gone it reports a still view at
// the origin, so a canvas that outlives its camera stays harmless.
class SceneCameraView final : public CanvasCamera {
public:
    explicit SceneCameraView(Camera& camera);

    Vector3 Position() const override;
    Quaternion Rotation() const override;
    float VerticalFieldOfView() const override;
    Vector2 PixelSize() const override;
    float Depth() const override;
    Vector3 WorldToScreenPoint(Vector3 world) const override;
    Vector3 ScreenToWorldPoint(Vector3 screen) const override;
    ScreenRay ScreenPointToRay(Vector2 screen) const override;

    Camera* Get() const { return m_camera.Get(); }

private:
    Ref<Camera> m_camera;
};

} // namespace platform
