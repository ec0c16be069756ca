#pragma once

#include "ui/dialogs/UIDialogBase.h"

#include <vector>

// The one persistent dialog with a title, a body and up to three buttons: the quit question,
// messages with an OK button, the rating prompt and the advert offer.
class UIDialogGeneric : public UIDialogBase {
public:
    static constexpr float TOP_BAR_HEIGHT = 82.0f;

    struct UIDialogSetupGeneric : UIDialogManager::UIDialogSetupBase {
        std::string body;
        std::string button0;
        std::string button1;
        std::string button2;
        std::string image; // a sprite name; nothing reads it
        bool showTopBar = false;
    };

    static void Register(platform::ComponentRegistry& registry);

    void Init(UIDialogManager& parent) override;
    void SetUpDialog(UIDialogSetupGeneric& setup);

    platform::Label* Body() const { return m_body.Get(); }

private:
    void SetButton(int index, platform::Label* label, const std::string& text, bool localise);

    platform::Ref<platform::Label> m_txtButton0;
    platform::Ref<platform::Label> m_txtButton1;
    platform::Ref<platform::Label> m_txtButton2;
    platform::Ref<platform::Label> m_body;
    std::vector<platform::Ref<platform::Image>> m_sunbursts;
};
