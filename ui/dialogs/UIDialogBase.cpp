/*
 * Runs a dialog through its life: wired once by Init, shown by a set-up call, closed by an answer
 * or by Dismiss, then switched off and reported to its manager. Showing and hiding are tweens of
 * the backing's scale and the darkness's colour, and the two flags m_isShowing and m_isHiding say
 * which phase the dialog is in. An answer runs the caller's action as the hide starts, while the
 * manager hears of completion only when the hide has ended. While shown, the dialog also lends the
 * UI one of its buttons for the Back key.
 */
#include "ui/dialogs/UIDialogBase.h"

#include "core/localisation/Localisation.h"
#include "core/sound/Sound.h"
#include "core/toolkit/EaseType.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "ui/controls/UIButton.h"
#include "ui/root/UI.h"

using platform::Color;

void UIDialogBase::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UIDialogBase>("UIDialogBase");
    RegisterDialogFields(builder);
}

// Must run once per dialog, before the first show, because each run adds another listener to each
// button. Buttons the template leaves out are skipped. The dialog ends up inactive until
// ShowDialog wakes it.
void UIDialogBase::Init(UIDialogManager& parent)
{
    m_parent = &parent;
    const std::pair<UIButton*, DialogResult> wiring[] = {
        {m_button0.Get(), DialogResult::YES}, {m_button1.Get(), DialogResult::NO}, {m_button2.Get(), DialogResult::OTHER}};
    for (auto [button, result] : wiring)
        if (button) button->OnClick().Subscribe([this, result] { OnClick(static_cast<int>(result)); });
    m_isShowing = false;
    m_isHiding = false;
    if (platform::Image* darkness = m_darkness.Get()) darkness->SetAlpha(0.0f);
    GetSceneObject().SetActive(false);
}

void UIDialogBase::SetUpDialog(UIDialogManager::UIDialogSetupCustom& setup)
{
    SetTitleText(setup.title, UIDialogManager::Has(setup.m_localiseFlags, LocaliseFlags::TITLE));
    SetUpDialogCommon(setup);
}

void UIDialogBase::SetUpDialogCommon(UIDialogManager::UIDialogSetupBase& setup)
{
    ShowDialog(setup.showDarkness);
    // Only the address is kept, and GetDialogId reads through it later, so the caller must keep
    // the setup alive for as long as the dialog may be asked for its id.
    m_setup = &setup;
    m_action = setup.action;
    SetButtonsInteractive(false);
    // Back stands for button 1 when that is enabled, so a yes/no dialog is answered NO. If button
    // 1 is missing or disabled, Back presses button 0 and the answer is YES. Button 2 is never
    // chosen.
    if (UIButton* button1 = m_button1.Get(); button1 && button1->IsEnabled()) m_backButton.Reset(button1);
    else if (UIButton* button0 = m_button0.Get()) m_backButton.Reset(button0);
    if (UIButton* back = m_backButton.Get(); back && m_parent) m_parent->Ui().PushBackButton(*back);
}

// An empty title hides the label, and the next non-empty one has to switch it on again, since the
// same dialog is reused with different setups.
void UIDialogBase::SetTitleText(const std::string& titleTerm, bool localise)
{
    platform::Label* title = m_title.Get();
    if (!title) return;
    if (titleTerm.empty()) {
        title->GetSceneObject().SetActive(false);
        return;
    }
    title->GetSceneObject().SetActive(true);
    title->SetText(localise ? LGF::Localisation::Localise(titleTerm) : titleTerm);
}

void UIDialogBase::OnClick(int button)
{
    // One answer per show: a second tap while the hide runs is absorbed.
    if (m_isHiding) return;
    // Hiding starts before the action is called, so the answer reaches the caller while the panel
    // is still shrinking.
    HideDialog();
    // The action is called through a local copy, which stays alive even if the action sets this
    // dialog up again and so replaces m_action.
    if (UIDialogManager::DialogCallback action = m_action) action(static_cast<DialogResult>(button));
}

// Closes without an answer: the stored action isn't called, though the manager is still notified
// at the end.
void UIDialogBase::Dismiss()
{
    if (m_isHiding) return;
    HideDialog();
}

// The setup pointer isn't cleared on hiding here, so after a close this still gives the last
// setup's id; NONE means no setup has been stored.
UIDialogManager::DialogIds UIDialogBase::GetDialogId() const
{
    return m_setup ? m_setup->id : UIDialogManager::DialogIds::NONE;
}

UIButton* UIDialogBase::Button(int index) const
{
    switch (index) {
    case 0: return m_button0.Get();
    case 1: return m_button1.Get();
    case 2: return m_button2.Get();
    default: return nullptr;
    }
}

// Disabled buttons are passed over, so that making the rest interactive doesn't give a disabled
// one its press look and sounds. Non-interactive buttons still act on a tap, so an answer can
// arrive during the show animation.
void UIDialogBase::SetButtonsInteractive(bool interactive)
{
    for (int i = 0; i < 3; ++i)
        if (UIButton* button = Button(i); button && button->IsEnabled()) button->SetInteractive(interactive);
}

void UIDialogBase::ShowDialog(bool showDarkness)
{
    platform::TweenEngine& tweens = GetEngine().Tweens();
    // Showing may interrupt a hide. Its pending completion would otherwise call OnHidden and
    // switch off the dialog that has just been shown.
    CancelTweens();
    if (platform::RectTransform* backing = m_backing.Get()) backing->GetTransform().SetLocalScale(platform::Vector3::Zero());
    SetButtonsInteractive(false);
    GetSceneObject().SetActive(true);
    LGF::Sound::Play("event:/showPanel", 1.0f, 1.0f);
    if (platform::Image* darkness = m_darkness.Get()) {
        darkness->SetColor(Color::Clear());
        // The tween runs even when no darkness is wanted, but then its target alpha is 0 and the
        // image stays invisible. Ignoring the time scale keeps the dialog moving while game time
        // is slowed or stopped.
        platform::UiTweens::ColorOf(tweens, *darkness, Color(0, 0, 0, showDarkness ? DARKNESS_ALPHA : 0.0f), m_transitionInTime)
            .SetIgnoreTimeScale();
    }
    m_isShowing = true;
    m_isHiding = false;
    auto shown = [this] {
        SetButtonsInteractive(true);
        OnShowing();
    };
    if (platform::RectTransform* backing = m_backing.Get()) {
        backing->GetTransform().SetLocalScale(m_scaleOut);
        tweens.Scale(backing->GetSceneObject(), platform::Vector3::One(), m_transitionInTime)
            .SetEase(static_cast<int>(LGF::EaseType::easeOutBack))
            .SetIgnoreTimeScale()
            .SetOnComplete(shown);
    } else {
        shown();
    }
}

// Valid only while the dialog is showing; otherwise it logs an error and changes nothing. Callers
// check m_isHiding first, so a hide isn't started twice.
void UIDialogBase::HideDialog()
{
    if (!m_isShowing) {
        platform::Logger::Error("UIDialogBase: Dismissing dialog that is not showing");
        return;
    }
    m_isHiding = true;
    // A hide during the show animation: the show's completion must never run.
    CancelTweens();
    SetButtonsInteractive(false);
    platform::TweenEngine& tweens = GetEngine().Tweens();
    if (platform::Image* darkness = m_darkness.Get())
        platform::UiTweens::ColorOf(tweens, *darkness, Color::Clear(), m_transitionOutTime).SetIgnoreTimeScale();
    LGF::Sound::Play("event:/hidePanel", 1.0f, 1.0f);
    OnHiding();
    // Taken back as soon as the hide begins, so the Back key no longer presses this dialog's
    // button during the animation.
    if (UIButton* back = m_backButton.Get(); back && m_parent) m_parent->Ui().RemoveBackButton(*back);
    if (platform::RectTransform* backing = m_backing.Get()) {
        tweens.Scale(backing->GetSceneObject(), platform::Vector3::Zero(), m_transitionOutTime)
            .SetEase(static_cast<int>(LGF::EaseType::easeInBack))
            .SetIgnoreTimeScale()
            .SetOnComplete([this] { OnHidden(); });
    } else {
        OnHidden();
    }
}

// The flags are cleared before OnClosed, which therefore sees a dialog that is no longer showing.
// The manager is told last, when the object is already inactive and could be shown again.
void UIDialogBase::OnHidden()
{
    m_isShowing = false;
    m_isHiding = false;
    OnClosed();
    GetSceneObject().SetActive(false);
    if (m_parent) m_parent->NotifyDialogComplete();
}

// Cancels by scene object, so the scale and colour tweens of a show and of a hide are both
// covered.
void UIDialogBase::CancelTweens()
{
    platform::TweenEngine& tweens = GetEngine().Tweens();
    if (platform::RectTransform* backing = m_backing.Get()) tweens.Cancel(backing->GetSceneObject());
    if (platform::Image* darkness = m_darkness.Get()) tweens.Cancel(darkness->GetSceneObject());
}
