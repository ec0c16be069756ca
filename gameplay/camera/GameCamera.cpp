/*
 * Follows a target with two separate movements: the component's own object eases toward a point
 * chosen by the mode, while the child lens takes the shake and nudge as a local offset. Each
 * Update gathers the mode inputs, turns them into zoom, offset and damping through static
 * functions, then eases the field of view and the position. The last zoom and the last target
 * point are kept, so the view holds when the character or the target is gone. A hard cut asked for
 * by SetMode or a screen turn replaces the easing for one update.
 */
#include "gameplay/camera/GameCamera.h"

#include "core/toolkit/ExtensionsFloat.h"
#include "core/toolkit/ExtensionsVector.h"
#include "gameplay/character/Player.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/video/Camera.h"
#include "platform/video/Renderer.h"
#include "ui/root/UI.h"
#include "ui/screens/UICollection.h"

#include <algorithm>
#include <cmath>

using LGF::ExtensionsFloat;
using LGF::ExtensionsVector;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float PLAYING_MIN_VELOCITY = -20.0f;
constexpr float PLAYING_MAX_VELOCITY = 30.0f;

GameCamera::ModeValues PlayingValues(const GameCamera::ModeInputs& in)
{
    // Without a character the zoom stays where it was, so the field of view does not jump between
    // two runs.
    if (!in.hasCharacter) return {in.previousZoom, {}, 0.98f};
    const float v = std::clamp(in.characterVelocity, PLAYING_MIN_VELOCITY, PLAYING_MAX_VELOCITY);
    const float speed = std::abs(v);
    const float zoom = in.landscape ? ExtensionsFloat::Map(speed, 0.0f, 30.0f, GameCamera::ZOOM_LANDSCAPE, 1.0f)
                                    : ExtensionsFloat::Map(speed, 0.0f, 30.0f, GameCamera::ZOOM_PORTRAIT, 1.07f);
    // Portrait screens are narrow, so a run forward looks further ahead.
    const float g = in.landscape ? 10.0f : ExtensionsFloat::Map(v, 0.0f, 15.0f, 10.0f, 20.0f);
    // The lead moves the view ahead of the run. In landscape at aspect 2 a velocity of 30 gives 27
    // + 12 = 39 units; standing still leaves the 12. An inactive character gets no lead.
    const float lead = in.characterActive ? 0.9f * v + g * in.aspect * 0.6f : 0.0f;
    return {zoom, {lead, 4.0f, 0.0f}, 0.98f};
}

GameCamera::ModeValues NewHeadValues(const GameCamera::ModeInputs& in)
{
    // As the egg cracks the view closes in: in landscape the zoom goes from 0.7 * 0.68 = 0.476
    // down to 0.5 * 0.68 = 0.34, and the sideways offset shrinks from 5 to 3.4.
    const float close = ExtensionsFloat::Lerp(0.7f, 0.5f, in.crackProgress);
    if (in.landscape) return {close * 0.68f, {ExtensionsFloat::Lerp(5.0f, 3.4f, in.crackProgress), 1.5f, 0.0f}, 0.98f};
    return {close * 0.7f, {0.0f, 1.0f, 0.0f}, 0.98f};
}

} // namespace

GameCamera::ModeValues GameCamera::GetModeValues(const ModeInputs& in)
{
    const float commonZoom = in.landscape ? ZOOM_LANDSCAPE : ZOOM_PORTRAIT;
    switch (in.mode) {
    case CameraMode::MENU:
        return {commonZoom, in.landscape ? Vector3{10.0f, 6.0f, 0.0f} : Vector3{0.0f, 14.0f, 0.0f}, 0.96f};
    case CameraMode::PRIZE:
        return {in.landscape ? 1.19f : 0.91f, in.landscape ? Vector3{13.0f, 10.0f, 0.0f} : Vector3{0.0f, 13.0f, 0.0f},
                0.8f};
    case CameraMode::PLAYING:
        return PlayingValues(in);
    case CameraMode::NEW_HEAD:
        return NewHeadValues(in);
    case CameraMode::COLLECTION:
        return {commonZoom, {in.scrollOffset, 14.0f, 0.0f}, 0.5f};
    }
    // Reached only by a value outside the enum, since each named mode returns above.
    return {in.previousZoom, {}, 0.0f};
}

Vector3 GameCamera::GetTargetPoint(Vector3 target, const ModeValues& values, bool landscape, CameraMode mode)
{
    const float lift = landscape ? 2.0f : 5.0f;
    // Only the height is scaled by the zoom. The landscape menu gives 0.85 * (6 - 2) = 3.4 above
    // the target, so a target at height 0 is then raised to the floor of 5.
    Vector3 point{target.x + values.offset.x, target.y + values.zoom * (values.offset.y - lift),
                  target.z + values.offset.z};
    if (mode != CameraMode::NEW_HEAD) point.y = std::max(point.y, MIN_TARGET_HEIGHT);
    return point;
}

float GameCamera::RadiansToEdge(float aspect)
{
    // The landscape angle and an aspect of at least 2.16 are used on every screen, so narrower
    // screens share one result: tan(35 degrees) * 2.16 is about 1.51, an angle of about 0.99
    // radians.
    const float halfVertical = ExtensionsFloat::ToRadians(VERTICAL_FOV_LANDSCAPE * 0.5f);
    return std::atan(std::tan(halfVertical) * std::max(2.16f, aspect));
}

void GameCamera::Register(platform::ComponentRegistry& registry)
{
    registry.Register<GameCamera>("GameCamera").Field("m_uiCamera", &GameCamera::m_uiCamera);
}

void GameCamera::SetMode(CameraMode mode, platform::Transform* target, bool hardCut)
{
    m_mode = mode;
    // Holds the scene object, not the transform, so ComputeTargetPoint can ask whether it is being
    // destroyed. A null target leaves the camera at the last point.
    m_target.Reset(target ? &target->GetSceneObject() : nullptr);
    m_doHardCut = hardCut;
}

void GameCamera::DoCameraShake(float magnitude, float period, float time, LGF::Shake::ShakeFade fade,
                               LGF::Shake::ShakeMovement movement)
{
    m_shake.StartShake(magnitude, period, time, fade, movement);
}

void GameCamera::DoCameraNudge(Vector2 dir, const LGF::CameraNudgeParams* param, float mag)
{
    m_nudge.StartNudge(dir, param, mag);
}

void GameCamera::OnPlayerDeath()
{
    const Vector3 here = GetTransform().Position();
    // Takes the point halfway between the camera and its last target point: 10 and 20 give 15. It
    // lasts only while there is no live target, because ComputeTargetPoint overwrites it
    // otherwise.
    m_prevOffset = {(here.x + m_prevOffset.x) * 0.5f, (here.y + m_prevOffset.y) * 0.5f};
}

void GameCamera::Awake()
{
    for (platform::Camera* camera : GetSceneObject().GetComponentsInChildren<platform::Camera>(true)) {
        // The lens must sit on a child object: its local position is rewritten by the shake each
        // frame, which on the camera's own object would undo the easing.
        if (&camera->GetSceneObject() == &GetSceneObject() || camera == m_uiCamera.Get()) continue;
        m_camera.Reset(camera);
        break;
    }
    if (!m_camera) platform::Logger::Error("GameCamera: the camera template has no child camera");
    m_inLandscape = ScreenIsLandscape();
    m_baseZoom = m_inLandscape ? VERTICAL_FOV_LANDSCAPE : VERTICAL_FOV_PORTRAIT;
    if (m_camera) m_camera->fieldOfView = m_baseZoom;
    UpdateAspect();
}

void GameCamera::Update()
{
    if (!m_camera) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    // Orientation comes first because it may change the base field of view and ask for a cut that
    // the easing below must see. The cut flag is cleared last, after both easing steps have read
    // it.
    UpdateOrientation();
    UpdateAspect();
    UpdateShakeAndNudge();
    const ModeValues values = GetModeValues(ReadModeInputs());
    m_zoomMod = values.zoom;
    EaseFieldOfView(dt);
    EasePosition(ComputeTargetPoint(values), values.damping, dt);
    CopyFieldOfViewToUICamera();
    m_doHardCut = false;
}

bool GameCamera::ScreenIsLandscape() const
{
    return platform::IsLandscape(GetEngine().Renderer().Orientation());
}

void GameCamera::UpdateOrientation()
{
    const bool landscape = ScreenIsLandscape();
    if (landscape == m_inLandscape) return;
    m_inLandscape = landscape;
    m_baseZoom = landscape ? VERTICAL_FOV_LANDSCAPE : VERTICAL_FOV_PORTRAIT;
    // Base angles of 70 and 125 degrees are too far apart to ease between while the screen turns,
    // so the view jumps.
    m_doHardCut = true;
}

void GameCamera::UpdateAspect()
{
    const platform::Renderer& renderer = GetEngine().Renderer();
    // A height of zero would divide by zero, so the last good aspect stays in use.
    if (renderer.ScreenHeight() > 0)
        m_aspect = static_cast<float>(renderer.ScreenWidth()) / static_cast<float>(renderer.ScreenHeight());
}

void GameCamera::UpdateShakeAndNudge()
{
    // Unscaled, so a paused game still shakes.
    const float dt = GetEngine().GetTime().UnscaledDeltaTime();
    m_shake.UpdateShake(dt);
    m_nudge.UpdateNudge(dt);
    const Vector2 offset = m_shake.Offset() + m_nudge.Offset();
    platform::Transform& lens = m_camera->GetTransform();
    const Vector3 local = lens.LocalPosition();
    // Replaces x and y instead of adding to them, so offsets never pile up from frame to frame;
    // the depth is kept.
    lens.SetLocalPosition({offset.x, offset.y, local.z});
}

GameCamera::ModeInputs GameCamera::ReadModeInputs() const
{
    ModeInputs inputs;
    inputs.mode = m_mode;
    inputs.landscape = m_inLandscape;
    inputs.aspect = m_aspect;
    inputs.previousZoom = m_zoomMod;
    if (const Player* player = Game::Player()) {
        inputs.hasCharacter = true;
        inputs.characterActive = player->GetSceneObject().ActiveInHierarchy();
        inputs.characterVelocity = player->GetVelocity().x;
    }
    if (const auto* home = dynamic_cast<const Game::GameStateHome*>(Game::StateCurrent()))
        inputs.crackProgress = home->GetEggCrackProgress();
    if (const UI* ui = Game::Ui())
        if (const UICollection* collection = ui->Collection()) inputs.scrollOffset = collection->GetOffset();
    return inputs;
}

void GameCamera::EaseFieldOfView(float dt)
{
    // The mode's zoom is a factor on the orientation's angle: 0.85 * 70 = 59.5 degrees in
    // landscape, 0.7 * 125 = 87.5 in portrait.
    const float target = m_zoomMod * m_baseZoom;
    // A cut sets the value outright: easing by s = 0 over a zero frame would not move.
    m_camera->fieldOfView =
        m_doHardCut ? target : ExtensionsFloat::DampToTarget(m_camera->fieldOfView, target, FOV_SMOOTHING, dt);
}

Vector3 GameCamera::ComputeTargetPoint(const ModeValues& values)
{
    // A target on its way out counts as gone already, so the death midpoint holds.
    platform::SceneObject* target = m_target.Get();
    if (target && !target->IsPendingDestroy()) {
        const Vector3 point = GetTargetPoint(target->GetTransform().Position(), values, m_inLandscape, m_mode);
        // Remembered each frame so the camera has a place to stay once the target goes.
        m_prevOffset = {point.x, point.y};
        return point;
    }
    return {m_prevOffset.x, m_prevOffset.y, 0.0f};
}

void GameCamera::EasePosition(Vector3 targetPoint, float damping, float dt)
{
    platform::Transform& own = GetTransform();
    own.SetPosition(m_doHardCut ? targetPoint
                                : ExtensionsVector::DampToTarget(own.Position(), targetPoint, damping, dt));
}

void GameCamera::CopyFieldOfViewToUICamera()
{
    if (platform::Camera* ui = m_uiCamera.Get()) ui->fieldOfView = m_camera->fieldOfView;
}
