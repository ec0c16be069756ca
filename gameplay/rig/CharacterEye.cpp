/*
 * Runs an eye on three timers: blinking, choice of target and pupil steps. Init picks the
 * parameters and InitTemplate resets the timers, after which UpdateEye does the work in a fixed
 * order: blink, target, pupil. An eye with a parent copies the parent's target and blink state
 * instead of choosing its own, but still moves its own pupil. Closing the eye deactivates its own
 * scene object, which is why an outside caller has to keep driving it.
 */
#include "gameplay/rig/CharacterEye.h"

#include "core/toolkit/ExtensionsVector.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/level/Level.h"
#include "gameplay/root/Game.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/video/Camera.h"

#include <cmath>

using platform::Vector3;

void CharacterEye::Register(platform::ComponentRegistry& registry)
{
    registry.Register<CharacterEye>("CharacterEye")
        .Field("m_movingPart", &CharacterEye::m_movingPart)
        .Field("m_blink", &CharacterEye::m_blink)
        .Field("m_moveRadius", &CharacterEye::m_moveRadius)
        .Field("m_moveYScale", &CharacterEye::m_moveYScale)
        .Field("m_moveYClamp", &CharacterEye::m_moveYClamp)
        .Field("m_paramsId", &CharacterEye::m_paramsId)
        .Field("m_parent", &CharacterEye::m_parent);
}

void CharacterEye::Init(const std::string& defaultParams)
{
    m_transform = &GetTransform();
    if (platform::SceneObject* pupil = m_movingPart.Get()) {
        const Vector3 local = pupil->GetTransform().LocalPosition();
        m_basePupilPos = {local.x, local.y};
    }
    // The eye's own m_paramsId wins over the default passed in.
    const std::string id = m_paramsId.empty() ? defaultParams : m_paramsId;
    if (::Level* level = Game::Level()) {
        InitTemplate(&level->GetEyeParams(id));
        return;
    }
    // No level (a stage without the game): the behaviour a level with no eye templates gives.
    static const CharacterEyeParams defaults;
    InitTemplate(&defaults);
}

void CharacterEye::InitTemplate(const CharacterEyeParams* tpl)
{
    if (!m_transform) m_transform = &GetTransform();
    if (tpl) m_tpl = *tpl;
    else m_tpl.reset();
    GetSceneObject().SetActive(tpl != nullptr);
    // Set directly, without touching the lid, so that the first UpdateEye of an eye without a
    // parent sees a change: with the timers at zero it opens the eye and hides the lid at once.
    m_blinking = true;
    m_nextTargetTime = 0.0;
    m_nextBlinkTime = 0.0;
    m_nextStaccadeTime = 0.0;
}

bool CharacterEye::IsEnabled() const
{
    // Also false during a blink, because SetIsBlinking deactivates this object.
    return GetSceneObject().ActiveInHierarchy() && m_tpl.has_value();
}

void CharacterEye::SetIsBlinking(bool blinking)
{
    if (blinking == m_blinking) return;
    m_blinking = blinking;
    GetSceneObject().SetActive(!blinking);
    if (platform::SceneObject* lid = m_blink.Get()) lid->SetActive(blinking);
}

void CharacterEye::ClearTarget()
{
    // A following eye takes its target from its parent, so clearing here would not last. For
    // others the zeroed blink time makes the next update toggle the lid.
    if (m_parent) return;
    m_nextBlinkTime = 0.0;
    m_targetPosition.reset();
}

double CharacterEye::Now() const
{
    return GetEngine().GetTime().SinceStart();
}

void CharacterEye::UpdateEye(std::optional<Vector3> suggested)
{
    if (!m_tpl) return;
    const double now = Now();
    // Update the parent first in a frame, or this eye copies the state of the frame before.
    if (CharacterEye* parent = m_parent.Get()) {
        m_targetPosition = parent->m_targetPosition;
        SetIsBlinking(parent->m_blinking);
    } else {
        UpdateBlink(now);
        UpdateTarget(now, suggested);
    }
    UpdatePupil(now);
}

void CharacterEye::UpdateBlink(double now)
{
    if (now < m_nextBlinkTime) return;
    SetIsBlinking(!m_blinking);
    // m_blinking already holds the new state here: with the default parameters a closed eye waits
    // 0.1 s and an open one a drawn time from 0.5 to 1 s.
    m_nextBlinkTime = now + (m_blinking ? m_tpl->m_blinkCloseTime : m_tpl->m_blinkOpenTimeRange.GetValue());
}

void CharacterEye::UpdateTarget(double now, std::optional<Vector3> suggested)
{
    if (now < m_nextTargetTime) {
        // A lock fixes the kind of target, not its position: a suggested one is still followed as
        // it moves, and stays at its last position when no suggestion comes.
        if (m_targetType == CurrentTarget::SUGGESTED_TARGET && suggested) m_targetPosition = suggested;
        return;
    }
    // Lets UpdatePupil, which runs next, move an open eye to the new target without waiting out
    // the current step.
    m_nextStaccadeTime = now;
    m_nextTargetTime = now + m_tpl->m_targetLockTimeRange.GetValue();
    if (suggested && platform::Random::Value() <= m_tpl->m_chanceOfWatchingTarget) {
        m_targetType = CurrentTarget::SUGGESTED_TARGET;
        m_targetPosition = suggested;
        return;
    }
    m_targetType = CurrentTarget::WANDER;
    m_targetPosition = WanderPoint();
}

Vector3 CharacterEye::WanderPoint() const
{
    if (platform::Random::Value() < m_tpl->m_chanceOfLookingAtCamera) {
        // Without a camera this falls through to a random point.
        if (GameCamera* gameCamera = Game::Camera())
            if (platform::Camera* lens = gameCamera->Camera()) return lens->GetTransform().Position();
    }
    const float r1 = platform::Random::Range(-20.0f, 20.0f);
    const float r2 = platform::Random::Range(-20.0f, 20.0f);
    return m_transform->Position() + Vector3{r1, r2, -20.0f};
}

void CharacterEye::UpdatePupil(double now)
{
    if (m_blinking || now < m_nextStaccadeTime) return;
    m_nextStaccadeTime = now + SACCADE_TIME;
    platform::SceneObject* pupil = m_movingPart.Get();
    if (!m_targetPosition || !pupil) return;
    const Vector3 eye = m_transform->Position();
    const Vector3 d = LGF::ExtensionsVector::Clamp(*m_targetPosition - eye, m_moveRadius);
    // The cap limits upward movement, and x shrinks by the same ratio to keep the direction. With
    // radius 0.15, scale 1 and clamp 0.5, an offset of (0.1, 0.1) becomes (0.075, 0.075). The
    // check on d.y avoids dividing by almost zero.
    const float y = std::min(d.y * m_moveYScale, m_moveYClamp * m_moveRadius);
    const float x = std::abs(d.y) > 1e-6f ? d.x * y / d.y : d.x;
    platform::Transform& pupilTransform = pupil->GetTransform();
    const Vector3 current = pupilTransform.Position();
    const platform::Vector2 lazy = m_tpl->m_lazyEyeOffset;
    // The lazy offset comes after the clamp, so it can carry the pupil past m_moveRadius. Depth
    // stays as it was.
    pupilTransform.SetPosition({eye.x + x + lazy.x, eye.y + y + lazy.y, current.z});
}
