/*
 * Sets up a camera that renders into a texture shown by an interface image, and brings an object
 * to that camera's place in the world. SetTarget runs Init on first use, wakes the camera, and
 * moves the target to the camera's x and onto the RenderTexture layer. Disable puts the camera
 * back to sleep, destroys the target and wipes the texture. A missing camera or texture is logged
 * and the remaining steps go on without it.
 */
#include "ui/effects/UICameraRenderController.h"

#include "core/scene/Layers.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/root/Game.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/JsonField.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RawImage.h"
#include "platform/video/Camera.h"
#include "platform/video/RenderTexture.h"
#include "platform/video/Renderer.h"
#include "platform/video/SpriteRenderer.h"

#include <tuple>

namespace {

// The "renderTexture" resource: the portrait texture's size in pixels.
struct RenderTextureSize {
    int width = 0;
    int height = 0;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("width", &RenderTextureSize::width),
                          platform::Field("height", &RenderTextureSize::height));
    }
};

// Sprites below the object are moved one by one, inactive ones included, so one switched on later
// is already on the layer.
void PutOnRenderLayer(platform::SceneObject& object)
{
    const int layer = LGF::Layers::ToInt(LGF::Layers::LayerIds::RenderTexture);
    object.SetLayer(layer);
    for (platform::SpriteRenderer* sprite : object.GetComponentsInChildren<platform::SpriteRenderer>(true))
        sprite->GetSceneObject().SetLayer(layer);
}

} // namespace

void UICameraRenderController::Register(platform::ComponentRegistry& registry)
{
    registry.Register<UICameraRenderController>("UICameraRenderController")
        .Field("m_rawImage", &UICameraRenderController::m_rawImage);
}

void UICameraRenderController::Init()
{
    if (m_initialized) return;
    // Set before the work, so a camera or texture that cannot be made is logged once and not tried
    // again.
    m_initialized = true;
    MakeCamera();
    MakeTexture();
    platform::Camera* camera = m_camera.Get();
    if (camera && m_renderTexture) camera->SetTargetTexture(m_renderTexture);
    if (platform::RawImage* image = m_rawImage.Get()) image->SetTexture(m_renderTexture);
    // Left off until SetTarget, so the camera does not render while there is no object to show.
    if (camera) camera->GetSceneObject().SetActive(false);
}

void UICameraRenderController::MakeCamera()
{
    platform::SceneObject* made = GetEngine().GetTemplates().Instantiate(CAMERA_RESOURCE);
    platform::Camera* camera = made ? made->GetComponentInChildren<platform::Camera>(true) : nullptr;
    if (!camera) {
        // A template without a camera must not leave its instance behind in the scene.
        if (made) GetScene().Destroy(*made);
        platform::Logger::Error("UICameraRenderController: no render camera \"" + std::string(CAMERA_RESOURCE) + "\"");
        return;
    }
    m_camera.Reset(camera);
    GameCamera* gameCamera = Game::Camera();
    // Takes the shared count as it was before this camera: a count of 2 gives index 2 and x = 10 *
    // 2 = 20, and leaves 3 for the next controller. Without a game camera the index is 0.
    const int index = gameCamera ? gameCamera->NumRenderCameras++ : 0;
    platform::Transform& transform = made->GetTransform();
    const platform::Vector3 position = transform.Position();
    transform.SetPosition({CAMERA_SPACING * static_cast<float>(index), position.y, position.z});
}

void UICameraRenderController::MakeTexture()
{
    const auto size = GetEngine().Assets().LoadSettings<RenderTextureSize>(TEXTURE_RESOURCE);
    if (!size) {
        platform::Logger::Error("UICameraRenderController: no render texture \"" + std::string(TEXTURE_RESOURCE) + "\"");
        return;
    }
    m_renderTexture = platform::RenderTexture::Create(GetEngine().Renderer(), size->width, size->height);
}

void UICameraRenderController::SetTarget(platform::SceneObject& target)
{
    Init();
    platform::Camera* camera = m_camera.Get();
    if (camera) camera->GetSceneObject().SetActive(true);
    // From here the target's life is in this controller's hands: Disable destroys it.
    m_target.Reset(&target);
    const float x = camera ? camera->GetTransform().Position().x : 0.0f;
    target.GetTransform().SetPosition({x, 0.0f, 0.0f});
    PutOnRenderLayer(target);
}

void UICameraRenderController::Disable()
{
    if (platform::Camera* camera = m_camera.Get()) camera->GetSceneObject().SetActive(false);
    platform::SceneObject* target = m_target.Get();
    if (target && !target->IsPendingDestroy()) GetScene().Destroy(*target);
    m_target.Reset();
    // Otherwise the image would keep showing the last picture rendered.
    if (m_renderTexture) GetEngine().Renderer().ClearTexture(*m_renderTexture->GetTexture(), platform::Color::Clear());
}
