/*
 * Passes each pointer down or up to the code listeners first, with the whole event, then to the
 * bound calls with the position alone. A listener that changes the position changes what the bound
 * calls receive.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

void EventTrigger::Register(ComponentRegistry& registry)
{
    registry.Register<EventTrigger>("EventTrigger")
        .Field("pointerDown", &EventTrigger::m_pointerDown)
        .Field("pointerUp", &EventTrigger::m_pointerUp);
}

void EventTrigger::OnPointerDown(PointerEventData& event)
{
    m_onDown.Raise(event);
    m_pointerDown.Invoke(event.position);
}

void EventTrigger::OnPointerUp(PointerEventData& event)
{
    m_onUp.Raise(event);
    m_pointerUp.Invoke(event.position);
}

} // namespace platform
