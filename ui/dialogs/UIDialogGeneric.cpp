/*
 * Fills the one generic dialog from a record each time the manager shows it. Because the same
 * object serves one message after another, SetUpDialog sets the buttons, darkness, sunbursts and
 * texts afresh, so nothing carries over from the message before. SetButton then decides from the
 * text alone which buttons appear.
 */
#include "ui/dialogs/UIDialogGeneric.h"

#include "core/localisation/Localisation.h"
#include "core/toolkit/ExtensionsUI.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/controls/UIButton.h"

void UIDialogGeneric::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UIDialogGeneric>("UIDialogGeneric");
    RegisterDialogFields(builder);
    builder.Field("m_txtButton0", &UIDialogGeneric::m_txtButton0)
        .Field("m_txtButton1", &UIDialogGeneric::m_txtButton1)
        .Field("m_txtButton2", &UIDialogGeneric::m_txtButton2)
        .Field("m_body", &UIDialogGeneric::m_body)
        .Field("m_sunbursts", &UIDialogGeneric::m_sunbursts);
}

void UIDialogGeneric::Init(UIDialogManager& parent)
{
    UIDialogBase::Init(parent);
}

// Each localise flag covers its own part, so a record can mix a title looked up by term with a
// body given as finished text.
void UIDialogGeneric::SetUpDialog(UIDialogSetupGeneric& setup)
{
    SetUpDialogCommon(setup);
    for (int i = 0; i < 3; ++i)
        if (UIButton* button = Button(i)) button->GetSceneObject().SetActive(false);
    if (platform::Image* darkness = Darkness()) {
        platform::RectTransform* rect = darkness->Rect();
        // Only the top edge changes: y becomes -82 to leave room for the top bar, or 0 to undo an
        // earlier inset.
        if (rect) rect->SetOffsetMax({rect->OffsetMax().x, setup.showTopBar ? -TOP_BAR_HEIGHT : 0.0f});
    }
    SetTitleText(setup.title, UIDialogManager::Has(setup.m_localiseFlags, LocaliseFlags::TITLE));
    for (const auto& sunburst : m_sunbursts)
        if (platform::Image* image = sunburst.Get()) image->GetSceneObject().SetActive(false);
    if (platform::Label* body = m_body.Get()) {
        if (UIDialogManager::Has(setup.m_localiseFlags, LocaliseFlags::MESSAGE))
            body->SetText(LGF::Localisation::ReplaceNewLineInString(LGF::Localisation::Localise(setup.body)));
        else
            LGF::ExtensionsUI::SetTextNonLocalised(*body, setup.body);
    }
    const bool localiseButtons = UIDialogManager::Has(setup.m_localiseFlags, LocaliseFlags::BUTTONS);
    SetButton(0, m_txtButton0.Get(), setup.button0, localiseButtons);
    SetButton(1, m_txtButton1.Get(), setup.button1, localiseButtons);
    SetButton(2, m_txtButton2.Get(), setup.button2, localiseButtons);
}

// An empty text hides the button. The test is on the text passed in, not on its translation:
// "GAME/OK" with two empty texts leaves button 0 alone.
void UIDialogGeneric::SetButton(int index, platform::Label* label, const std::string& text, bool localise)
{
    if (label) label->SetText(localise ? LGF::Localisation::Localise(text) : text);
    if (UIButton* button = Button(index)) button->GetSceneObject().SetActive(!text.empty());
}
