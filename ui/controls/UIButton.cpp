/*
 * Turns a pointer click on an enabled button into its click events, after the base class has
 * played the sound.
 */
#include "ui/controls/UIButton.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/PointerEventData.h"

void UIButton::Register(platform::ComponentRegistry& registry)
{
    registry.Register<UIButton>("UIButton").Field("onClick", &UIButton::m_onClickBound);
}

void UIButton::OnPointerClick(platform::PointerEventData& event)
{
    // Comes before the check because m_enabled is false until the first initialisation.
    Initialise();
    if (!m_enabled) return;
    UIButtonBase::OnPointerClick(event);
    m_onClick.Raise();
    m_onClickBound.Invoke();
}

void UIButton::Click()
{
    platform::PointerEventData fresh;
    OnPointerClick(fresh);
}
