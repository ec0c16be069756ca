#pragma once

#include "platform/data/BoundCalls.h"
#include "platform/events/Event.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"

namespace platform {

class ComponentRegistry;
class Graphic;
class ToggleGroup;

// An on/off control: a tap flips it, its check graphic shows while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void Register(ComponentRegistry& registry);

    bool IsOn() const { return m_isOn; }
    // Raises the change event when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* CheckGraphic() const { return m_graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);
    Event<bool>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerClick(PointerEventData& event) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(bool on, bool notify);
    void ShowCheck();

    bool m_isOn = true;
    Ref<Graphic> m_graphic;
    Ref<ToggleGroup> m_group;
    Event<bool> m_onValueChanged;
    BoundCalls m_onValueChangedBound; // the template's, after the listeners code added
};

} // namespace platform
