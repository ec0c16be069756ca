/*
 * Shows either an age slider or a consent question on one set of widgets and writes the answer to
 * the consent manager. SetUpDialog resets the shared buttons, then hands over to SetUpAge or
 * SetUpQuestion, which fill the texts and attach a confirm handler to button 0. A confirm handler
 * stores the answer first and then calls OnClick with YES, so a refusal also closes the dialog as
 * YES and the real answer has to be read from the consent manager. Init must run before
 * SetUpDialog, because it gives the slider its range.
 */
#include "ui/dialogs/UIDialogConsent.h"

#include "core/host/GameLGF.h"
#include "core/localisation/Localisation.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "services/consent/ConsentManager.h"
#include "services/server/LarkspireCentralClient.h"
#include "gameplay/root/MiscDefines.h"
#include "ui/controls/UIButton.h"

#include <algorithm>
#include <cmath>

namespace {

using Variations = UIDialogConsent::Setup::Variations;

// Unset (-1) without a consent manager, so the gate cannot be confirmed by accident.
int StoredAge()
{
    const LGF::ConsentManager* consent = LGF::GameLGF::ConsentManager();
    return consent ? consent->GetAge() : -1;
}

void StoreAge(int age)
{
    if (LGF::ConsentManager* consent = LGF::GameLGF::ConsentManager()) consent->SetAge(age);
}

// Without a consent manager the answer reads as no, so the tick box starts unticked.
bool StoredAnswer(Variations variation)
{
    const LGF::ConsentManager* consent = LGF::GameLGF::ConsentManager();
    if (!consent) return false;
    return variation == Variations::SERVER_TRACKING ? consent->IsTrackingAllowed() : consent->IsTargetedAdsAllowed();
}

// Any variation other than SERVER_TRACKING is stored as the adverts answer, so AGE must not be
// passed here. Without a consent manager the answer is dropped.
void StoreAnswer(Variations variation, bool yes)
{
    LGF::ConsentManager* consent = LGF::GameLGF::ConsentManager();
    if (!consent) return;
    const LGF::ConsentStateType answer = yes ? LGF::ConsentStateType::YES : LGF::ConsentStateType::NO;
    if (variation == Variations::SERVER_TRACKING) consent->SetConsentServerConnect(answer);
    else consent->SetConsentTargettedAds(answer);
}

void OpenPrivacyPolicy()
{
    LarkspireCentralClient::OpenPrivacyPolicyLink(MiscDefines::PRIVACY_URL());
}

} // namespace

// The strings are the registered names and are separate from the C++ identifiers, so renaming a
// member does not rename its entry. RegisterDialogFields adds the fields shared with the other
// dialogs.
void UIDialogConsent::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UIDialogConsent>("UIDialogConsent");
    RegisterDialogFields(builder);
    builder.Field("useAutoButtonCallback", &UIDialogConsent::useAutoButtonCallback)
        .Field("m_ageSlider", &UIDialogConsent::m_ageSlider)
        .Field("m_ageValue", &UIDialogConsent::m_ageValue)
        .Field("m_panelAge", &UIDialogConsent::m_panelAge)
        .Field("m_panelTickbox", &UIDialogConsent::m_panelTickbox)
        .Field("m_tickbox", &UIDialogConsent::m_tickbox)
        .Field("m_body", &UIDialogConsent::m_body)
        .Field("m_handleTop", &UIDialogConsent::m_handleTop)
        .Field("m_tickbacking", &UIDialogConsent::m_tickbacking)
        .Field("m_question", &UIDialogConsent::m_question)
        .Field("m_privacyPolicy", &UIDialogConsent::m_privacyPolicy)
        .Handler("AddAge", &UIDialogConsent::AddAge)
        .Handler("SubtractAge", &UIDialogConsent::SubtractAge)
        .Handler("OnPrivacyButtonPressed", &UIDialogConsent::OnPrivacyButtonPressed)
        .Handler("OnTapPrivacyPolicy", &UIDialogConsent::OnTapPrivacyPolicy)
        .Handler("OnServerConnectYes", &UIDialogConsent::OnServerConnectYes)
        .Handler("OnServerConnectNo", &UIDialogConsent::OnServerConnectNo);
}

// The checks run upwards, so each needs only its upper bound: 24 gives "16-24" and 25 gives
// "25-34". The unset age of -1 falls into "<16".
std::string UIDialogConsent::CategoriseAge(int age)
{
    if (age < 16) return "<16";
    if (age < 25) return "16-24";
    if (age < 35) return "25-34";
    if (age < 45) return "35-44";
    if (age < 55) return "45 - 54";
    if (age < 65) return "55-64";
    return "65+";
}

void UIDialogConsent::Init(UIDialogManager& parent)
{
    UIDialogBase::Init(parent);
    if (platform::Slider* slider = m_ageSlider.Get()) {
        slider->SetRange(MIN_AGE_VALUE, MAX_AGE_VALUE);
        // Whole years, so the label, the confirm button and the stored age agree.
        slider->SetWholeNumbers(true);
    }
    if (platform::Image* handle = m_handleTop.Get()) m_origColor = handle->GetColor();
}

// The order matters: button 1 is hidden here and SetUpQuestion shows it again for a first-time
// question, so the hiding has to come before that call.
void UIDialogConsent::SetUpDialog(Setup& setup)
{
    SetUpDialogCommon(setup);
    // Drops the listeners button 0 already has, so that the confirm handler added below is the one
    // that answers a tap.
    if (UIButton* button0 = m_button0.Get()) button0->OnClick().Clear();
    if (UIButton* privacy = m_privacyPolicy.Get()) privacy->GetSceneObject().SetActive(!setup.firstTime);
    if (UIButton* button1 = m_button1.Get()) button1->GetSceneObject().SetActive(false);
    if (setup.variation == Variations::AGE) SetUpAge(setup.firstTime);
    else SetUpQuestion(setup.variation, setup.firstTime);
}

void UIDialogConsent::SetUpAge(bool firstTime)
{
    const int storedAge = StoredAge();
    if (platform::Slider* slider = m_ageSlider.Get()) {
        // An unset age of -1 becomes 0, the bottom of the slider's range. The listener is not told
        // of this change, so OnAgeSliderMove is called by hand further down.
        slider->SetValueWithoutNotify(static_cast<float>(std::max(storedAge, 0)));
        // Subscribes once per dialog object; a second set-up would otherwise run OnAgeSliderMove
        // twice for each move.
        if (!m_sliderListening) {
            m_sliderToken = slider->OnValueChanged().Subscribe([this](float value) { OnAgeSliderMove(value); });
            m_sliderListening = true;
        }
    }
    ShowObject(m_panelAge.Get(), true);
    ShowObject(m_panelTickbox.Get(), false);
    if (UIButton* button0 = m_button0.Get()) {
        button0->GetSceneObject().SetActive(true);
        // Confirming needs an age above 0: a stored 30 enables the button, while 0 and the unset
        // -1 leave it disabled until the slider moves.
        button0->SetEnabled(storedAge > 0);
        button0->OnClick().Subscribe([this] { OnAgeConfirmButtonPressed(); });
    }
    if (platform::Image* handle = m_handleTop.Get()) m_origColor = handle->GetColor();
    if (platform::Label* body = m_body.Get())
        body->SetText(LGF::Localisation::Localise(firstTime ? "CONSENT/CONSENT_AGE_MESSAGE" : "CONSENT/AGE_CONSENT_DISCLAIMER"));
    SetTitleText("CONSENT/CONSENT_AGE_TITLE", true);
    // Brings the age label and the confirm button into line with the value set silently above.
    // Without a slider the label reads 0.
    OnAgeSliderMove(m_ageSlider ? m_ageSlider->Value() : 0.0f);
    if (platform::Label* question = m_question.Get()) question->GetSceneObject().SetActive(false);
}

// The first time, button 0 accepts and button 1 declines, with the tick backing hidden. Later,
// button 0 alone confirms whatever the tick box holds.
void UIDialogConsent::SetUpQuestion(Setup::Variations variation, bool firstTime)
{
    ShowObject(m_panelAge.Get(), false);
    ShowObject(m_panelTickbox.Get(), true);
    // Replaces the handle colour taken in Init, since Update pulses the tick backing from this
    // same field when the handle is not active.
    if (platform::Image* backing = m_tickbacking.Get()) m_origColor = backing->GetColor();
    if (firstTime) {
        if (platform::Image* backing = m_tickbacking.Get()) backing->GetSceneObject().SetActive(false);
        if (UIButton* button1 = m_button1.Get()) button1->GetSceneObject().SetActive(true);
        if (UIButton* button0 = m_button0.Get())
            if (auto* caption = button0->GetSceneObject().GetComponentInChildren<platform::Label>())
                caption->SetText(LGF::Localisation::Localise("CONSENT/CONSENT_ACCEPT"));
        if (platform::Label* question = m_question.Get()) {
            // Only x is set to zero; the question keeps its height and depth.
            platform::Vector3 position = question->GetTransform().LocalPosition();
            position.x = 0.0f;
            question->GetTransform().SetLocalPosition(position);
        }
    }
    if (UIButton* button0 = m_button0.Get())
        button0->OnClick().Subscribe([this, variation, firstTime] {
            Confirm(variation, firstTime || (m_tickbox && m_tickbox->IsOn()));
        });
    if (UIButton* button1 = m_button1.Get()) {
        // SetUpDialog clears button 0 only, so button 1's listeners are cleared here before the
        // decline handler is added.
        button1->OnClick().Clear();
        button1->OnClick().Subscribe([this, variation] { Confirm(variation, false); });
    }
    const bool tracking = variation == Variations::SERVER_TRACKING;
    if (platform::Label* body = m_body.Get())
        body->SetText(LGF::Localisation::Localise(tracking ? "CONSENT/CONSENT_TRACKING_MESSAGE" : "CONSENT/CONSENT_ADS_MESSAGE"));
    SetTitleText(tracking ? "CONSENT/CONSENT_TRACKING_TITLE" : "CONSENT/CONSENT_ADS_TITLE", true);
    if (platform::Label* question = m_question.Get()) {
        question->SetText(LGF::Localisation::Localise(tracking ? "CONSENT/CONSENT_TRACKING_QUESTION" : "CONSENT/CONSENT_ADS_QUESTION"));
        question->GetSceneObject().SetActive(true);
    }
    // Starts from the stored answer, so confirming without touching the box stores the same answer
    // again.
    if (platform::Toggle* tickbox = m_tickbox.Get()) tickbox->SetIsOnWithoutNotify(StoredAnswer(variation));
    if (UIButton* button0 = m_button0.Get()) button0->GetSceneObject().SetActive(true);
}

void UIDialogConsent::Confirm(Setup::Variations variation, bool accept)
{
    if (variation == Variations::SERVER_TRACKING) OnTrackingConfirmButtonPressed(accept);
    else OnTargettedAdsConfirmButtonPressed(accept);
}

// Runs on slider moves and once from SetUpAge. The top value stands for that age or more: 42 shows
// "42" and 80 shows "80+".
void UIDialogConsent::OnAgeSliderMove(float value)
{
    const int age = std::clamp(static_cast<int>(value), static_cast<int>(MIN_AGE_VALUE), static_cast<int>(MAX_AGE_VALUE));
    if (platform::Label* label = m_ageValue.Get())
        label->SetText(age == static_cast<int>(MAX_AGE_VALUE) ? std::to_string(age) + "+" : std::to_string(age));
    // Until the button is initialised, the enabled state chosen in SetUpAge stands.
    if (UIButton* button0 = m_button0.Get(); button0 && button0->IsInit()) button0->SetEnabled(value > MIN_AGE_VALUE);
}

// A step that would pass the maximum is ignored: 79 goes to 80, and 80 stays. SetValue, unlike the
// silent setter in SetUpAge, lets the listener refresh the label and button.
void UIDialogConsent::AddAge()
{
    platform::Slider* slider = m_ageSlider.Get();
    if (slider && slider->Value() + 1.0f <= MAX_AGE_VALUE) slider->SetValue(slider->Value() + 1.0f);
}

// The same step downwards, stopping at 0, where the confirm button is disabled again.
void UIDialogConsent::SubtractAge()
{
    platform::Slider* slider = m_ageSlider.Get();
    if (slider && slider->Value() - 1.0f >= MIN_AGE_VALUE) slider->SetValue(slider->Value() - 1.0f);
}

void UIDialogConsent::OnAgeConfirmButtonPressed()
{
    // The answer that closed the dialog is the one stored.
    if (IsHiding()) return;
    // Without a slider 0 is stored, which the next set-up treats like an unset age because it asks
    // for more than 0.
    StoreAge(m_ageSlider ? static_cast<int>(m_ageSlider->Value()) : 0);
    OnClick(static_cast<int>(DialogResult::YES));
}

// YES closes the dialog for both answers; accept reaches only the consent manager. The hiding
// check keeps a second tap during the scale-out from overwriting the first answer.
void UIDialogConsent::OnTrackingConfirmButtonPressed(bool accept)
{
    if (IsHiding()) return;
    StoreAnswer(Variations::SERVER_TRACKING, accept);
    OnClick(static_cast<int>(DialogResult::YES));
}

void UIDialogConsent::OnTargettedAdsConfirmButtonPressed(bool accept)
{
    if (IsHiding()) return;
    StoreAnswer(Variations::TARGETTED_ADS, accept);
    OnClick(static_cast<int>(DialogResult::YES));
}

void UIDialogConsent::OnTapPrivacyPolicy() { OpenPrivacyPolicy(); }
void UIDialogConsent::OnPrivacyButtonPressed() { OpenPrivacyPolicy(); }
// These two store the tracking answer without closing the dialog, unlike the confirm handlers.
void UIDialogConsent::OnServerConnectYes() { StoreAnswer(Variations::SERVER_TRACKING, true); }
void UIDialogConsent::OnServerConnectNo() { StoreAnswer(Variations::SERVER_TRACKING, false); }

// Pulses the active control towards white. The wave runs from 0 to 2 about once a second, so the
// handle moves up to 0.5 of the way and the tick backing up to 0.2. Each frame starts from
// m_origColor, so the tint does not build up, and unscaled time keeps it going while game time is
// paused.
void UIDialogConsent::Update()
{
    const float t = static_cast<float>(GetEngine().GetTime().UnscaledSinceStart());
    const float wave = std::sin(6.0f * t) + 1.0f;
    if (platform::Image* handle = m_handleTop.Get(); handle && handle->GetSceneObject().ActiveInHierarchy())
        handle->SetColor(platform::Color::Lerp(m_origColor, platform::Color::White(), wave * 0.25f));
    else if (platform::Image* backing = m_tickbacking.Get(); backing && backing->GetSceneObject().ActiveInHierarchy())
        backing->SetColor(platform::Color::Lerp(m_origColor, platform::Color::White(), wave * 0.1f));
}

void UIDialogConsent::ShowObject(platform::SceneObject* object, bool show)
{
    if (object) object->SetActive(show);
}
