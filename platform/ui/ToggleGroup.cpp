/*
 * Keeps a set of toggles mutually exclusive. Toggles enter and leave through Add and Remove, and
 * NotifyToggleOn, given the one that went on, calls SetIsOn(false) on the others, so those that
 * change raise their events. The queries scan the same list, which holds plain pointers: a toggle
 * must leave before it is destroyed.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace platform {

void ToggleGroup::Register(ComponentRegistry& registry)
{
    registry.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::m_allowSwitchOff);
}

void ToggleGroup::Add(Toggle& toggle)
{
    if (std::find(m_toggles.begin(), m_toggles.end(), &toggle) == m_toggles.end()) m_toggles.push_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) { std::erase(m_toggles, &toggle); }

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const
{
    for (Toggle* toggle : m_toggles)
        if (toggle->IsOn()) return toggle;
    return nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const
{
    for (Toggle* other : m_toggles)
        if (other != &toggle && other->IsOn()) return true;
    return false;
}

void ToggleGroup::NotifyToggleOn(Toggle& on)
{
    const auto toggles = m_toggles; // a change handler may leave the group
    for (Toggle* toggle : toggles)
        if (toggle != &on) toggle->SetIsOn(false);
}

void ToggleGroup::SetAllTogglesOff()
{
    const bool allowed = m_allowSwitchOff;
    // A toggle that checks AllowSwitchOff() during the loop sees true; the saved setting returns
    // afterwards.
    m_allowSwitchOff = true;
    const auto toggles = m_toggles;
    for (Toggle* toggle : toggles) toggle->SetIsOn(false);
    m_allowSwitchOff = allowed;
}

} // namespace platform
