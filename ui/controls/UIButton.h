#pragma once

#include "platform/data/BoundCalls.h"
#include "platform/events/Event.h"
#include "ui/controls/UIButtonBase.h"

namespace platform {
class ComponentRegistry;
}

// A tappable button: while enabled, a tap sounds the click and fires its on-click event —
// first the listeners code added, then the calls the template bound.
class UIButton : public UIButtonBase {
public:
    static void Register(platform::ComponentRegistry& registry);

    void OnPointerClick(platform::PointerEventData& event) override;
    // A click as a touch would make it (the Back key presses buttons this way).
    void Click();

    // Listeners added by code; clearing it leaves the template's bound calls in place.
    platform::Event<>& OnClick() { return m_onClick; }

private:
    platform::Event<> m_onClick;
    platform::BoundCalls m_onClickBound;
};
