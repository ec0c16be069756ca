#pragma once

#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class ComponentRegistry;

// A control that raises its click event when tapped while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    static void Register(ComponentRegistry& registry);

    Event<>& OnClick() { return m_onClick; }
    void OnPointerClick(PointerEventData& event) override;

private:
    Event<> m_onClick;
};

} // namespace platform
