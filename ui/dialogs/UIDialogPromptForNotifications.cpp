/*
 * Fills in the notification prompt and turns its toggle into a notification setting. SetUpDialog
 * picks the coin or head version and keeps a copy of the record, whose isFirstPrompt decides when
 * the answer is applied. On the first prompt a toggle change only clicks, and OnClosed hands the
 * final position to the notification manager; on later prompts ToggleNotification hands it over at
 * each change and OnClosed does nothing.
 */
#include "ui/dialogs/UIDialogPromptForNotifications.h"

#include "core/host/GameLGF.h"
#include "core/localisation/Localisation.h"
#include "core/sound/Sound.h"
#include "gameplay/root/Game.h"
#include "progress/prizes/PrizeManager.h"
#include "platform/data/ComponentRegistry.h"
#include "services/notifications/NotificationManager.h"
#include "platform/ui/RectTransform.h"
#include "ui/controls/UIButton.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

namespace {

// Until the prize scheduler exists (a lone dialog in a test), the scheduler's own default.
constexpr float FALLBACK_COIN_HOURS = 8.0f;

// Without a prize manager the fallback still gives the coin message a number of hours.
float CoinRefillHours()
{
    const PrizeManager* prizes = Game::Prizes();
    return prizes ? prizes->GetPrizeIntervalHours(PrizeManager::PrizeBirdType::COIN) : FALLBACK_COIN_HOURS;
}

// Missing player options count as not accepted, as does any state other than ACCEPTED.
bool NotificationsAccepted()
{
    const LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions();
    return options && options->Notifications() == LGF::NotificationState::ACCEPTED;
}

} // namespace

void UIDialogPromptForNotifications::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UIDialogPromptForNotifications>("UIDialogPromptForNotifications");
    RegisterDialogFields(builder);
    builder.Field("m_txtButton0", &UIDialogPromptForNotifications::m_txtButton0)
        .Field("m_txtButton1", &UIDialogPromptForNotifications::m_txtButton1)
        .Field("m_txtButton2", &UIDialogPromptForNotifications::m_txtButton2)
        .Field("m_body", &UIDialogPromptForNotifications::m_body)
        .Field("m_bird", &UIDialogPromptForNotifications::m_bird)
        .Field("m_headBirdSprite", &UIDialogPromptForNotifications::m_headBirdSprite)
        .Field("m_coinBirdSprite", &UIDialogPromptForNotifications::m_coinBirdSprite)
        .Field("m_toggle", &UIDialogPromptForNotifications::m_toggle)
        .Handler("ToggleNotification", &UIDialogPromptForNotifications::ToggleNotification)
        .Handler("OnToggleDown", &UIDialogPromptForNotifications::OnToggleDown)
        .Handler("OnToggleUp", &UIDialogPromptForNotifications::OnToggleUp);
}

void UIDialogPromptForNotifications::SetUpDialog(Setup& setup)
{
    // The default flags, ALL, are 7, and 7 & TITLE (1) is not zero, so the title is translated
    // unless the caller clears that bit.
    SetTitleText(setup.title, UIDialogManager::Has(setup.m_localiseFlags, LocaliseFlags::TITLE));
    m_promptSetup = std::make_unique<Setup>(setup);
    // Any id other than NOTIFY_ID_NEW_COINS gets the head's sprite and text.
    const bool coins = setup.notificationId == NOTIFY_ID_NEW_COINS;
    if (platform::Image* bird = m_bird.Get()) bird->SetSpriteName(coins ? m_coinBirdSprite : m_headBirdSprite);
    if (platform::Label* body = m_body.Get())
        body->SetText(coins ? LGF::Localisation::LocaliseWithInsertions("GAME/NOTIFY_PROMPT_1_COIN", CoinRefillHours())
                            : LGF::Localisation::Localise("GAME/NOTIFY_PROMPT_1_HEAD"));
    // The first prompt starts switched on whatever the stored choice; later ones show that choice.
    // Setting it without notifying keeps this from counting as a player's change.
    if (platform::Toggle* toggle = m_toggle.Get())
        toggle->SetIsOnWithoutNotify(setup.isFirstPrompt || NotificationsAccepted());
    SetUpDialogCommon(setup);
}

// A missing toggle reads as off.
bool UIDialogPromptForNotifications::ToggleIsOn() const
{
    return m_toggle && m_toggle->IsOn();
}

void UIDialogPromptForNotifications::ToggleNotification()
{
    LGF::Sound::Play("event:/General/uiButtonClick", 0.5f, 1.0f);
    // The click sounds either way, but the first prompt's answer waits for OnClosed, so flipping
    // back and forth applies nothing until then.
    if (IsFirstPrompt()) return;
    if (LGF::NotificationManager* notifications = LGF::GameLGF::Notifications())
        notifications->SetNotificationsEnabledFromToggle(ToggleIsOn());
}

void UIDialogPromptForNotifications::OnToggleDown()
{
    LGF::Sound::Play("event:/General/uiButtonTap", 0.5f, 1.0f);
}

void UIDialogPromptForNotifications::OnToggleUp()
{
    LGF::Sound::Play("event:/General/uiButtonTap", 0.25f, 1.5f);
}

void UIDialogPromptForNotifications::OnClosed()
{
    if (!IsFirstPrompt()) return;
    if (LGF::NotificationManager* notifications = LGF::GameLGF::Notifications())
        notifications->SetNotificationsEnabledFromPrompt(ToggleIsOn());
}
