/*
 * Keeps an on/off state in step with its check graphic and its group. Clicks and setters meet in
 * Apply, which may refuse to switch off, then stores the state, tells the group, shows the check
 * and finally raises the events.
 */
#include "platform/ui/Toggle.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::Register(ComponentRegistry& registry)
{
    auto builder = registry.Register<Toggle>("Toggle");
    RegisterSelectableFields(builder);
    builder.Field("isOn", &Toggle::m_isOn).Field("graphic", &Toggle::m_graphic).Field("group", &Toggle::m_group)
        .Field("onValueChanged", &Toggle::m_onValueChangedBound);
}

void Toggle::Awake()
{
    if (ToggleGroup* group = m_group.Get()) {
        group->Add(*this);
        // A toggle that starts on reports to its group after joining; its own change events are
        // not raised here.
        if (m_isOn) group->NotifyToggleOn(*this);
    }
    ShowCheck();
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* group = m_group.Get()) group->Remove(*this);
}

void Toggle::SetCheckGraphic(Graphic* graphic)
{
    m_graphic.Reset(graphic);
    ShowCheck();
}

void Toggle::SetGroup(ToggleGroup* group)
{
    // Must run before the reference is replaced, or the old group could no longer be reached to
    // remove this toggle.
    if (ToggleGroup* old = m_group.Get()) old->Remove(*this);
    m_group.Reset(group);
    if (group) {
        group->Add(*this);
        if (m_isOn) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify)
{
    if (m_isOn == on) return;
    ToggleGroup* group = m_group.Get();
    // The last toggle on in a group that must keep one stays on.
    if (!on && group && !group->AllowSwitchOff() && !group->AnyOtherOn(*this)) return;
    // Stored before anyone is told, so a listener that sets the same state again stops at the
    // first check.
    m_isOn = on;
    if (on && group) group->NotifyToggleOn(*this);
    ShowCheck();
    if (!notify) return;
    m_onValueChanged.Raise(m_isOn);
    m_onValueChangedBound.Invoke(m_isOn);
}

void Toggle::ShowCheck()
{
    if (Graphic* check = m_graphic.Get()) check->SetEnabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (IsInteractable()) SetIsOn(!m_isOn);
}

} // namespace platform
