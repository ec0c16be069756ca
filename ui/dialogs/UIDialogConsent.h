/*
 * Declares one dialog with two layouts, an age panel and a tick box panel, and the record that
 * chooses between them. The manager makes the dialog from a template, calls Init and then
 * SetUpDialog with a Setup, and the widget handlers take over from there until one of the confirm
 * methods closes it.
 */
#pragma once

#include "platform/math/Color.h"
#include "ui/dialogs/UIDialogBase.h"

namespace platform {
class SceneObject;
class Slider;
class Toggle;
} // namespace platform

// The privacy dialog: an age gate with a slider, or a question about tracking or targeted
// adverts, answered by accept/decline the first time and by a tick box later. Its answers go
// to the consent manager.
class UIDialogConsent : public UIDialogBase {
public:
    static constexpr float MIN_AGE_VALUE = 0.0f;
    // The top of the slider, shown with a plus sign because it also covers older ages.
    static constexpr float MAX_AGE_VALUE = 80.0f;

    struct Setup : UIDialogManager::UIDialogSetupCustom {
        // The manager's ShowConsentDialog casts a plain int to this type, so the numbers are part
        // of its interface and must not be reordered.
        enum class Variations : int { AGE = 0, SERVER_TRACKING = 1, TARGETTED_ADS = 2 };
        bool firstTime = false;
        Variations variation = Variations::AGE;
    };

    static void Register(platform::ComponentRegistry& registry);
    static std::string CategoriseAge(int age);

    void Init(UIDialogManager& parent) override;
    // Hides the base SetUpDialog and does not override it, so it must be called through a
    // UIDialogConsent pointer.
    void SetUpDialog(Setup& setup);

    void OnAgeSliderMove(float value);
    void AddAge();
    void SubtractAge();
    void OnAgeConfirmButtonPressed();
    void OnTrackingConfirmButtonPressed(bool accept);
    void OnTargettedAdsConfirmButtonPressed(bool accept);
    void OnTapPrivacyPolicy();
    void OnPrivacyButtonPressed();
    void OnServerConnectYes();
    void OnServerConnectNo();

    void Update() override;

    platform::Slider* AgeSlider() const { return m_ageSlider.Get(); }
    platform::Label* AgeValue() const { return m_ageValue.Get(); }
    platform::Toggle* Tickbox() const { return m_tickbox.Get(); }

    bool useAutoButtonCallback = true;

private:
    void SetUpAge(bool firstTime);
    void SetUpQuestion(Setup::Variations variation, bool firstTime);
    void Confirm(Setup::Variations variation, bool accept);
    void ShowObject(platform::SceneObject* object, bool show);

    platform::Ref<platform::Slider> m_ageSlider;
    platform::Ref<platform::Label> m_ageValue;
    platform::Ref<platform::SceneObject> m_panelAge;
    platform::Ref<platform::SceneObject> m_panelTickbox;
    platform::Ref<platform::Toggle> m_tickbox;
    platform::Ref<platform::Label> m_body;
    platform::Ref<platform::Image> m_handleTop;
    platform::Ref<platform::Image> m_tickbacking;
    platform::Ref<platform::Label> m_question;
    platform::Ref<UIButton> m_privacyPolicy;
    // The resting colour of the image that Update pulses: the slider handle for the age gate, the
    // tick backing for a question.
    platform::Color m_origColor = platform::Color::White();
    platform::EventToken m_sliderToken{};
    // Keeps SetUpAge from subscribing to the slider a second time.
    bool m_sliderListening = false;
};
