#pragma once

#include "platform/scene/Ref.h"
#include "ui/controls/OptionsDefines.h"
#include "ui/controls/UIButtonBase.h"

namespace platform {
class ComponentRegistry;
class Image;
} // namespace platform

// The options screen's check box: bound to one player option, it shows the option's state
// when the screen opens and writes it when tapped.
class UIToggle : public UIButtonBase {
public:
    using OptionToggle = OptionsDefines::OptionToggle;

    static constexpr float SAMPLE_DELAY = 0.05f;

    static void Register(platform::ComponentRegistry& registry);

    // Shows the bound option's current state; the notifications toggle hides itself until the
    // player has been asked about notifications.
    void Init();
    void OnPointerClick(platform::PointerEventData& event) override;
    // Re-reads the state without touching the check mark.
    void SetupInitialState();

    bool IsOn() const { return m_isOn; }
    OptionToggle Option() const { return m_option; }
    platform::Image* Check() const { return m_check.Get(); }

private:
    void OnValueChanged(bool on);
    bool ReadState() const;
    void WriteState(bool on);
    void PlaySampleLater(const char* sound);
    void ShowCheck(bool on);

    platform::Ref<platform::Image> m_check;
    OptionToggle m_option = OptionToggle::SFX;
    bool m_isOn = false;
    bool m_initialSetup = false;
};
