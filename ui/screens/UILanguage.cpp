/*
 * Builds one button per language code from a template and moves the highlight to the one tapped.
 * The buttons are made on the first Show and reused after that, with handles to them kept in
 * m_buttons. Each click carries its button's own code to OnTapLanguage, which switches the
 * language and repaints the whole set.
 */
#include "ui/screens/UILanguage.h"

#include "core/localisation/Localisation.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/controls/UIButton.h"
#include "ui/root/UI.h"

#include <map>

void UILanguage::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UILanguage>("UILanguage");
    RegisterScreenFields(builder);
    builder.Field("m_buttonTemplate", &UILanguage::m_buttonTemplate)
        .Field("m_holder", &UILanguage::m_holder)
        .Field("m_defaultButtonColor", &UILanguage::m_defaultButtonColor)
        .Field("m_selectedButtonColor", &UILanguage::m_selectedButtonColor)
        .Handler("OnTapBack", &UILanguage::OnTapBack);
}

std::string UILanguage::LanguageLabel(const std::string& code)
{
    // Fixed texts, not translations: each language under its own name.
    static const std::map<std::string, std::string, std::less<>> labels = {
        {"en", "English"}, {"ko", "한국어"},     {"zh", "简体中文"}, {"es", "Español"},   {"it", "Italiano"},  {"ru", "Pусский"},
        {"fr", "Français"}, {"de", "Deutsche"}, {"pt", "Português"}, {"ja", "日本語"}, {"zh-TW", "繁體中文"}};
    auto found = labels.find(code);
    return found == labels.end() ? "?" : found->second;
}

void UILanguage::Show()
{
    if (!m_initialized) BuildButtons();
    UIScreen::Show();
}

void UILanguage::BuildButtons()
{
    // Set before the holder check, so a missing holder is logged once and not tried again on later
    // shows.
    m_initialized = true;
    platform::RectTransform* holder = m_holder.Get();
    if (!holder) {
        platform::Logger::Error("UILanguage: no holder for the language buttons on " + GetSceneObject().Name());
        return;
    }
    for (const std::string& code : LGF::Localisation::GetAllLanguageCodes()) {
        platform::SceneObject* made = GetEngine().GetTemplates().Instantiate(m_buttonTemplate, &holder->GetSceneObject());
        UIButton* button = made ? made->GetComponent<UIButton>() : nullptr;
        // Without a UIButton there is nothing to colour or tap, so this code gets no entry in
        // m_buttons.
        if (!button) continue;
        // Switched on explicitly, so the template itself may be kept inactive.
        made->SetActive(true);
        m_buttons.emplace_back(button);
        SetUpLanguageButton(*button, code);
    }
}

// Meant to run once per button, as each call adds another click subscription.
void UILanguage::SetUpLanguageButton(UIButton& button, const std::string& langCode)
{
    if (auto* label = button.GetSceneObject().GetComponentInChildren<platform::Label>()) label->SetText(LanguageLabel(langCode));
    button.SetButtonColor(langCode == LGF::Localisation::GetLanguageCode() ? m_selectedButtonColor : m_defaultButtonColor);
    platform::Ref<UIButton> handle(&button);
    // The code is captured by value because a tap comes after the reference passed in may have
    // gone.
    button.OnClick().Subscribe([this, langCode, handle] {
        if (UIButton* tapped = handle.Get()) OnTapLanguage(langCode, *tapped);
    });
}

void UILanguage::OnTapLanguage(const std::string& code, UIButton& tapped)
{
    LGF::Localisation::SetLanguage(code);
    // The tapped button is normally in this list too, so its own colour has to be set after the
    // loop.
    for (const auto& entry : m_buttons)
        if (UIButton* button = entry.Get()) button->SetButtonColor(m_defaultButtonColor);
    tapped.SetButtonColor(m_selectedButtonColor);
}

void UILanguage::OnTapBack()
{
    if (UI* root = Root()) root->LanguageToOptions();
}
