#pragma once

#include "platform/data/BoundCalls.h"
#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class ComponentRegistry;

// A control that raises its click event when tapped while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    static void Register(ComponentRegistry& registry);

    // Listeners added by code; the template's bound calls run after them.
    Event<>& OnClick() { return m_onClick; }
    const BoundCalls& OnClickBound() const { return m_onClickBound; }
    void OnPointerClick(PointerEventData& event) override;

private:
    Event<> m_onClick;
    BoundCalls m_onClickBound;
};

} // namespace platform
