#include "platform/ui/Button.h"

#include "platform/data/ComponentRegistry.h"

namespace platform {

void Button::Register(ComponentRegistry& registry)
{
    auto builder = registry.Register<Button>("Button");
    RegisterSelectableFields(builder);
}

void Button::OnPointerClick(PointerEventData&)
{
    if (IsInteractable()) m_onClick.Raise();
}

} // namespace platform
