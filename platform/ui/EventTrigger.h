#pragma once

#include "platform/data/BoundCalls.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

class ComponentRegistry;

// Hands a pointer's down and up on its object to handlers a template bound (each given the
// pointer's screen point) and to listeners code added.
class EventTrigger : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Register(ComponentRegistry& registry);

    Event<PointerEventData&>& OnDown() { return m_onDown; }
    Event<PointerEventData&>& OnUp() { return m_onUp; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

private:
    Event<PointerEventData&> m_onDown;
    Event<PointerEventData&> m_onUp;
    BoundCalls m_pointerDown;
    BoundCalls m_pointerUp;
};

} // namespace platform
