#pragma once

#include "ui/dialogs/UIDialogBase.h"

namespace platform {
class Toggle;
}

// Asks whether to allow notifications when the head or the coin machine has new prizes, with
// a toggle. The first prompt's answer takes effect once it has closed; later prompts apply
// each change at once.
class UIDialogPromptForNotifications : public UIDialogBase {
public:
    static constexpr int NOTIFY_ID_NEW_ITEMS = 1;
    static constexpr int NOTIFY_ID_NEW_COINS = 2;

    struct Setup : UIDialogManager::UIDialogSetupCustom {
        int notificationId = NOTIFY_ID_NEW_ITEMS;
        bool isFirstPrompt = false;
    };

    static void Register(platform::ComponentRegistry& registry);

    void Init(UIDialogManager& parent) override { UIDialogBase::Init(parent); }
    void SetUpDialog(Setup& setup);

    void ToggleNotification();
    void OnToggleDown();
    void OnToggleUp();

    platform::Toggle* NotificationToggle() const { return m_toggle.Get(); }
    platform::Image* Bird() const { return m_bird.Get(); }
    platform::Label* Body() const { return m_body.Get(); }

protected:
    void OnClosed() override;

private:
    bool IsFirstPrompt() const { return m_promptSetup && m_promptSetup->isFirstPrompt; }
    bool ToggleIsOn() const;

    platform::Ref<platform::Label> m_txtButton0;
    platform::Ref<platform::Label> m_txtButton1;
    platform::Ref<platform::Label> m_txtButton2;
    platform::Ref<platform::Label> m_body;
    platform::Ref<platform::Image> m_bird;
    std::string m_headBirdSprite;
    std::string m_coinBirdSprite;
    platform::Ref<platform::Toggle> m_toggle;
    // A copy of the record shown: the close comes after the queue may have moved on.
    std::unique_ptr<Setup> m_promptSetup;
};
