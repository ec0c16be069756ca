#pragma once

#include "platform/scene/Component.h"

#include <vector>

namespace platform {

class ComponentRegistry;
class Toggle;

// At most one of its toggles is on; with switch-off disallowed, exactly one once any is.
class ToggleGroup : public Component {
public:
    static void Register(ComponentRegistry& registry);

    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_allowSwitchOff = on; }
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    bool AnyOtherOn(const Toggle& toggle) const;
    void SetAllTogglesOff();

    // Toggles join and leave as they are assigned.
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);

private:
    bool m_allowSwitchOff = false;
    std::vector<Toggle*> m_toggles;
};

} // namespace platform
