/*
 * Gates a control's presses on its own flag, its enabled state and its canvas groups; a release
 * clears the press unconditionally.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace platform {

bool Selectable::IsInteractable() const
{
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetSceneObject());
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (IsInteractable()) m_pressed = true;
}

void Selectable::OnPointerUp(PointerEventData&) { m_pressed = false; }

} // namespace platform
