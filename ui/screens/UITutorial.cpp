/*
 * Drives a looping two-pose animation by hand from the per-frame update. Showing the screen
 * restores full opacity and starts in the lifted pose; after that, Update flips between FingerUp
 * and FingerDown, which share one flag and one timer. Each pose method restarts the timer, so it
 * always measures the current pose.
 */
#include "ui/screens/UITutorial.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "ui/controls/UIButton.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

void UITutorial::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UITutorial>("UITutorial");
    RegisterScreenFields(builder);
    builder.Field("m_canvasGroup", &UITutorial::m_canvasGroup)
        .Field("m_finger", &UITutorial::m_finger)
        .Field("m_fingerDownEffect", &UITutorial::m_fingerDownEffect);
}

void UITutorial::Init() { UIScreen::Init(); }

void UITutorial::Show()
{
    UIScreen::Show();
    // Cancelled before the alpha is set, so a tween still running on this object can't overwrite
    // it.
    GetEngine().Tweens().Cancel(GetSceneObject());
    if (platform::CanvasGroup* group = m_canvasGroup.Get()) group->SetAlpha(1.0f);
    GetSceneObject().SetActive(true);
    m_animationTimer = 0.0f;
    FingerUp();
}

void UITutorial::Hide()
{
    UIScreen::Hide();
    GetSceneObject().SetActive(false);
}

void UITutorial::Update()
{
    // The timer is tested before this frame's time is added: with 0.25 s frames after Show, the
    // fourth Update sees 0.75 >= 0.6 and presses.
    if (m_fingerDown && m_animationTimer >= FINGER_DOWN_TIME) FingerUp();
    else if (!m_fingerDown && m_animationTimer >= FINGER_UP_TIME) FingerDown();
    m_animationTimer += GetEngine().GetTime().UnscaledDeltaTime();
}

void UITutorial::FingerUp()
{
    // An unset finger or effect is skipped, but the flag and timer still change, so the rhythm
    // continues.
    if (platform::RectTransform* finger = m_finger.Get()) {
        finger->GetTransform().SetLocalScale(platform::Vector3::One() * FINGER_UP_SCALE);
        finger->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, FINGER_UP_TILT});
    }
    if (platform::SceneObject* effect = m_fingerDownEffect.Get()) effect->SetActive(false);
    m_fingerDown = false;
    m_animationTimer = 0.0f;
}

void UITutorial::FingerDown()
{
    if (platform::RectTransform* finger = m_finger.Get()) {
        finger->GetTransform().SetLocalScale(platform::Vector3::One());
        finger->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
    if (platform::SceneObject* effect = m_fingerDownEffect.Get()) effect->SetActive(true);
    m_fingerDown = true;
    m_animationTimer = 0.0f;
}
