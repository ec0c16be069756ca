/*
 * Declares a follow camera as a table of framings plus the state that carries over between frames.
 * SetMode picks the mode and target; each Update then passes ModeInputs through GetModeValues and
 * GetTargetPoint. Both are static and take what they need as arguments, so a framing can be worked
 * out without a scene. Awake has to find the child lens before Update does any work.
 */
#pragma once

#include "core/effects/CameraNudge.h"
#include "core/effects/Shake.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace platform {
class Camera;
class ComponentRegistry;
} // namespace platform

// Carries the game's perspective camera and the screen layer's camera: eases toward a target
// plus an offset of the current mode, zooms by the mode, and adds a shake and a nudge.
class GameCamera : public platform::Component {
public:
    enum class CameraMode : std::int32_t { MENU = 0, PRIZE = 1, PLAYING = 2, NEW_HEAD = 3, COLLECTION = 4 };

    // Zooms are factors on the vertical field of view, so a smaller value shows less of the scene.
    static constexpr float ZOOM_PORTRAIT = 0.7f;
    static constexpr float ZOOM_LANDSCAPE = 0.85f;
    // Vertical angles in degrees, before the zoom factor.
    static constexpr float VERTICAL_FOV_PORTRAIT = 125.0f;
    static constexpr float VERTICAL_FOV_LANDSCAPE = 70.0f;
    static constexpr float FOV_SMOOTHING = 0.98f;
    // The view never aims lower than this, except at a cracking egg.
    static constexpr float MIN_TARGET_HEIGHT = 5.0f;

    // What the mode table reads besides the mode itself.
    struct ModeInputs {
        CameraMode mode = CameraMode::MENU;
        bool landscape = true;
        float aspect = 1.0f;
        bool hasCharacter = false;
        bool characterActive = false;
        // Horizontal velocity only, negative when moving back.
        float characterVelocity = 0.0f;
        float crackProgress = 0.0f;
        float scrollOffset = 0.0f;
        // Handed back as the zoom when the mode has no character to measure.
        float previousZoom = 1.0f;
    };
    struct ModeValues {
        float zoom = 1.0f;
        // x and z are added to the target as they are; y is first lowered by the orientation's
        // lift and then scaled by the zoom.
        platform::Vector3 offset{};
        float damping = 0.0f;
    };

    static ModeValues GetModeValues(const ModeInputs& inputs);
    // The point the camera eases toward for a target at `target`.
    static platform::Vector3 GetTargetPoint(platform::Vector3 target, const ModeValues& values, bool landscape,
                                            CameraMode mode);
    static float RadiansToEdge(float aspect);

    static void Register(platform::ComponentRegistry& registry);

    // The target may be null. The cut applies to the next update that has a lens, and then easing
    // resumes.
    void SetMode(CameraMode mode, platform::Transform* target, bool hardCut);
    void DoCameraShake(float magnitude, float period, float time, LGF::Shake::ShakeFade fade,
                       LGF::Shake::ShakeMovement movement);
    void DoCameraNudge(platform::Vector2 dir, const LGF::CameraNudgeParams* param, float mag);
    void OnPlayerDeath();
    float GetRadiansToEdge() const { return RadiansToEdge(m_aspect); }

    platform::Camera* Camera() const { return m_camera.Get(); }
    platform::Camera* UICamera() const { return m_uiCamera.Get(); }
    CameraMode Mode() const { return m_mode; }
    bool InLandscape() const { return m_inLandscape; }
    float ZoomMod() const { return m_zoomMod; }
    float BaseZoom() const { return m_baseZoom; }
    float Aspect() const { return m_aspect; }
    platform::Vector2 PrevOffset() const { return m_prevOffset; }

    void Awake() override;
    void Update() override;

    std::int32_t NumRenderCameras = 0;

private:
    void UpdateOrientation();
    void UpdateAspect();
    void UpdateShakeAndNudge();
    ModeInputs ReadModeInputs() const;
    void EaseFieldOfView(float dt);
    platform::Vector3 ComputeTargetPoint(const ModeValues& values);
    void EasePosition(platform::Vector3 targetPoint, float damping, float dt);
    void CopyFieldOfViewToUICamera();
    bool ScreenIsLandscape() const;

    LGF::Shake m_shake;
    LGF::CameraNudge m_nudge;
    // The child lens found by Awake; while it is empty, Update returns at once.
    platform::Ref<platform::Camera> m_camera;
    platform::Ref<platform::Camera> m_uiCamera;
    bool m_inLandscape = true;
    // The zoom of the last update, read back as previousZoom in the next one.
    float m_zoomMod = 1.0f;
    float m_baseZoom = 1.0f;
    float m_aspect = 1.0f;
    bool m_doHardCut = false;
    platform::Ref<platform::SceneObject> m_target;
    // A world point despite the name: the last target point, or the midpoint set by OnPlayerDeath.
    platform::Vector2 m_prevOffset{};
    CameraMode m_mode = CameraMode::MENU;
};
