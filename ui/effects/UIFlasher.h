#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class CanvasGroup;
class ComponentRegistry;
} // namespace platform

// Blinks part of the interface: on for 0.75 s, off for 0.15 s, starting on at every activation.
class UIFlasher : public platform::Component {
public:
    static void Register(platform::ComponentRegistry& registry);

    void OnEnable() override;
    void Update() override;

    bool IsVisible() const { return m_enabled; }
    void SetCanvasGroup(platform::CanvasGroup& group);

private:
    void SetVisible(bool visible);

    platform::Ref<platform::CanvasGroup> m_canvasGroup;
    float m_flashTimeOn = 0.75f;
    float m_flashTimeOff = 0.15f;
    float m_timer = 0.0f;
    bool m_enabled = true;
};
