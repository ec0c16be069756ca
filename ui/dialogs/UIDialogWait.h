#pragma once

#include "ui/dialogs/UIDialogBase.h"

// A dialog with a turning spinner, shown while something is in progress.
class UIDialogWait : public UIDialogBase {
public:
    static constexpr float SPIN_DEGREES_PER_SECOND = -550.0f;
    static constexpr const char* TEMPLATE = "dialogWait";

    struct Setup : UIDialogManager::UIDialogSetupCustom {
        Setup() { customDialog = TEMPLATE; }
    };

    static void Register(platform::ComponentRegistry& registry);

    void Init(UIDialogManager& parent) override { UIDialogBase::Init(parent); }
    void Update() override;

private:
    platform::Ref<platform::Image> m_spinner;
};
