/*
 * Turns a pointer click into two rounds of calls, code listeners and then the bound field,
 * provided the control is interactable.
 */
#include "platform/ui/Button.h"

#include "platform/data/ComponentRegistry.h"

namespace platform {

void Button::Register(ComponentRegistry& registry)
{
    auto builder = registry.Register<Button>("Button");
    RegisterSelectableFields(builder);
    builder.Field("onClick", &Button::m_onClickBound);
}

void Button::OnPointerClick(PointerEventData&)
{
    if (!IsInteractable()) return;
    m_onClick.Raise();
    m_onClickBound.Invoke();
}

} // namespace platform
