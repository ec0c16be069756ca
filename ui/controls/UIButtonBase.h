#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventHandlers.h"

#include <vector>

namespace platform {
class Image;
class Label;
struct PointerEventData;
} // namespace platform

// The common feel of every tappable control: a pressed look and tap sound on touch-down,
// the normal look and a higher tap on touch-up, a click sound, and a disabled look.
// Enabled decides whether a tap acts; interactive only whether the control looks pressed and
// sounds.
class UIButtonBase : public platform::Component,
                     public platform::IPointerDownHandler,
                     public platform::IPointerUpHandler,
                     public platform::IPointerClickHandler {
public:
    static constexpr float SCALE_FACTOR = 0.95f;
    static constexpr float DARKEN_FACTOR = 0.7f;
    static constexpr float DISABLED_FACTOR = 0.5f;

    void OnPointerDown(platform::PointerEventData& event) override;
    void OnPointerUp(platform::PointerEventData& event) override;
    void OnPointerClick(platform::PointerEventData& event) override;

    void SetEnabled(bool isEnabled);
    void Enable();
    void Disable();
    void SetInteractive(bool interactive);
    // The colour becomes image 0's base colour and shows at once.
    void SetButtonColor(platform::Color color);
    void SetUpdatePressedState(bool update) { m_updatePressedState = update; }
    bool IsInit() const { return m_initialized; }
    bool IsDisabled() const { return !m_enabled; }
    bool IsEnabled() const { return m_enabled; }
    bool IsInteractive() const { return m_interactive; }

    void Awake() override { Initialise(); }

protected:
    // Gathers the subtree's images and labels with their colours, once. An object inactive at
    // creation is gathered at its first call instead.
    void Initialise();

    bool m_enabled = false;

private:
    void ShowPressed();
    void RestoreBaseColours();

    std::vector<platform::Color> m_imageColors;
    std::vector<platform::Color> m_textColors;
    std::vector<platform::Ref<platform::Image>> m_images;
    std::vector<platform::Ref<platform::Label>> m_text;
    bool m_updatePressedState = true;
    bool m_initialized = false;
    bool m_interactive = false;
};
