#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>

namespace platform {
class Camera;
class ComponentRegistry;
class RawImage;
class RenderTexture;
class SceneObject;
} // namespace platform

// Draws an object (a head) into an interface image through a camera of its own that renders
// into a texture. Each controller films its own stretch of the world, 10 units apart.
class UICameraRenderController : public platform::Component {
public:
    static constexpr const char* CAMERA_RESOURCE = "renderCamera";
    static constexpr const char* TEXTURE_RESOURCE = "renderTexture";
    static constexpr float CAMERA_SPACING = 10.0f;

    static void Register(platform::ComponentRegistry& registry);

    // Once: the camera and its texture; the camera is left inactive.
    void Init();
    void SetTarget(platform::SceneObject& target);
    void Disable();

    platform::Camera* RenderCamera() const { return m_camera.Get(); }
    const std::shared_ptr<platform::RenderTexture>& Texture() const { return m_renderTexture; }
    platform::SceneObject* Target() const { return m_target.Get(); }
    bool IsInitialized() const { return m_initialized; }

private:
    void MakeCamera();
    void MakeTexture();

    platform::Ref<platform::Camera> m_camera;
    std::shared_ptr<platform::RenderTexture> m_renderTexture;
    platform::Ref<platform::RawImage> m_rawImage;
    platform::Ref<platform::SceneObject> m_target;
    bool m_initialized = false;
};
