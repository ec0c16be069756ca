#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "ui/dialogs/UIDialogManager.h"

namespace platform {
class ComponentRegistry;
class Image;
class Label;
class RectTransform;
} // namespace platform

class UIButton;

// The base of every dialog: a backing panel that scales in and out on unscaled time, a
// full-screen darkness behind it, up to three buttons and a title. Button 0 answers YES,
// button 1 NO and button 2 OTHER.
class UIDialogBase : public platform::Component {
public:
    using DialogResult = UIDialogManager::DialogResult;
    using LocaliseFlags = UIDialogManager::LocaliseFlags;

    static constexpr float m_transitionInTime = 0.3f;
    static constexpr float m_transitionOutTime = 0.3f;
    static constexpr float DARKNESS_ALPHA = 0.6f;
    static constexpr platform::Vector3 m_scaleOut{0.7f, 0.7f, 1.0f};

    static void Register(platform::ComponentRegistry& registry);

    virtual void Init(UIDialogManager& parent);
    // A template-made dialog without a set-up of its own: the title, then the common step.
    void SetUpDialog(UIDialogManager::UIDialogSetupCustom& setup);
    void SetUpDialogCommon(UIDialogManager::UIDialogSetupBase& setup);
    void SetTitleText(const std::string& titleTerm, bool localise);
    // Starts the hide and answers; ignored once a hide is under way.
    void OnClick(int button);
    void Dismiss();

    bool IsShowing() const { return m_isShowing; }
    bool IsHiding() const { return m_isHiding; }
    UIDialogManager::DialogIds GetDialogId() const;
    UIButton* Button(int index) const;
    UIButton* BackButton() const { return m_backButton.Get(); }
    platform::Image* Darkness() const { return m_darkness.Get(); }
    platform::RectTransform* Backing() const { return m_backing.Get(); }

protected:
    template <typename T>
    static void RegisterDialogFields(T& builder)
    {
        builder.Field("m_backing", &UIDialogBase::m_backing)
            .Field("m_darkness", &UIDialogBase::m_darkness)
            .Field("m_button0", &UIDialogBase::m_button0)
            .Field("m_button1", &UIDialogBase::m_button1)
            .Field("m_button2", &UIDialogBase::m_button2)
            .Field("m_title", &UIDialogBase::m_title);
    }

    virtual void OnClosed() {}
    virtual void OnHiding() {}
    virtual void OnShowing() {}

    void SetButtonsInteractive(bool interactive);
    UIDialogManager* Parent() const { return m_parent; }
    UIDialogManager::UIDialogSetupBase* Setup() const { return m_setup; }

    platform::Ref<platform::RectTransform> m_backing;
    platform::Ref<platform::Image> m_darkness;
    platform::Ref<UIButton> m_button0;
    platform::Ref<UIButton> m_button1;
    platform::Ref<UIButton> m_button2;
    platform::Ref<platform::Label> m_title;

private:
    void ShowDialog(bool showDarkness);
    void HideDialog();
    void OnHidden();
    void CancelTweens();

    bool m_isShowing = false;
    bool m_isHiding = false;
    UIDialogManager* m_parent = nullptr;
    platform::Ref<UIButton> m_backButton;
    UIDialogManager::DialogCallback m_action;
    UIDialogManager::UIDialogSetupBase* m_setup = nullptr;
};
