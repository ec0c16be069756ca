#pragma once

#include "platform/math/Color.h"
#include "ui/root/UIScreen.h"

#include <string>
#include <vector>

namespace platform {
class RectTransform;
}

// Every language the localisation package holds, each under its own name; a tap switches
// the game to it.
class UILanguage : public UIScreen {
public:
    static void Register(platform::ComponentRegistry& registry);
    // A language's own name, as the buttons show it; "?" for a code not listed.
    static std::string LanguageLabel(const std::string& code);

    void Show() override;
    void SetUpLanguageButton(UIButton& button, const std::string& langCode);
    void OnTapBack();

    const std::vector<platform::Ref<UIButton>>& Buttons() const { return m_buttons; }

private:
    void BuildButtons();
    void OnTapLanguage(const std::string& code, UIButton& tapped);

    std::string m_buttonTemplate;
    platform::Ref<platform::RectTransform> m_holder;
    platform::Color m_defaultButtonColor = platform::Color::White();
    platform::Color m_selectedButtonColor = platform::Color::White();
    std::vector<platform::Ref<UIButton>> m_buttons;
    bool m_initialized = false;
};
