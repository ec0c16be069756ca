/*
 * Switches a canvas group's alpha between 1 and 0 on a timer that SetVisible restarts at each
 * change.
 */
#include "ui/effects/UIFlasher.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"

void UIFlasher::Register(platform::ComponentRegistry& registry)
{
    registry.Register<UIFlasher>("UIFlasher").Field("m_canvasGroup", &UIFlasher::m_canvasGroup);
}

void UIFlasher::SetCanvasGroup(platform::CanvasGroup& group)
{
    m_canvasGroup.Reset(&group);
}

void UIFlasher::OnEnable()
{
    SetVisible(true);
}

void UIFlasher::Update()
{
    // The timer is tested before this frame is added: with 0.1 s frames the ninth update after
    // activation sees 0.8 and hides the group.
    if (m_enabled && m_timer > m_flashTimeOn) SetVisible(false);
    else if (!m_enabled && m_timer > m_flashTimeOff) SetVisible(true);
    m_timer += GetEngine().GetTime().DeltaTime();
}

void UIFlasher::SetVisible(bool visible)
{
    if (platform::CanvasGroup* group = m_canvasGroup.Get()) group->SetAlpha(visible ? 1.0f : 0.0f);
    m_enabled = visible;
    m_timer = 0.0f;
}
