/*
 * Makes the interface's component types known to a registry, so that templates can create them by
 * name. Each class's static Register adds its own type, and this function only gathers those
 * calls. It has to run before a template that uses these types is instantiated, as UiWorld does
 * before it makes the "UI" template.
 */
#include "ui/UIComponents.h"

#include "ui/controls/UIButton.h"
#include "ui/controls/UIToggle.h"
#include "ui/dialogs/UIDialogBase.h"
#include "ui/dialogs/UIDialogConsent.h"
#include "ui/dialogs/UIDialogGeneric.h"
#include "ui/dialogs/UIDialogPromptForNotifications.h"
#include "ui/dialogs/UIDialogWait.h"
#include "ui/effects/UICameraRenderController.h"
#include "ui/effects/UIFlasher.h"
#include "ui/effects/UIShadowText.h"
#include "ui/effects/UITextOutline.h"
#include "ui/effects/UITextSpriteAnimation.h"
#include "ui/root/UI.h"
#include "ui/root/UIScreen.h"
#include "ui/screens/UIBestScore.h"
#include "ui/screens/UICollection.h"
#include "ui/screens/UICollectionDot.h"
#include "ui/screens/UICredits.h"
#include "ui/screens/UIHeadCard.h"
#include "ui/screens/UIInGame.h"
#include "ui/screens/UILanguage.h"
#include "ui/screens/UIOptions.h"
#include "ui/screens/UIPowerup.h"
#include "ui/screens/UIPowerups.h"
#include "ui/screens/UIPrize.h"
#include "ui/screens/UIResults.h"
#include "ui/screens/UITitle.h"
#include "ui/screens/UITutorial.h"

// A new interface component needs its own call here, or a template naming it has no registered
// type to create. UIButtonBase is absent because it has no Register: templates use UIButton or
// UIToggle, and the base gathers its images and labels from the scene at run time.
void RegisterUIComponents(platform::ComponentRegistry& registry)
{
    UIButton::Register(registry);
    UIToggle::Register(registry);
    UIScreen::Register(registry);
    UI::Register(registry);
    UIDialogBase::Register(registry);
    UIDialogGeneric::Register(registry);
    UIDialogWait::Register(registry);
    UIDialogConsent::Register(registry);
    UIDialogPromptForNotifications::Register(registry);
    UIOptions::Register(registry);
    UILanguage::Register(registry);
    UICredits::Register(registry);
    UITitle::Register(registry);
    UIInGame::Register(registry);
    UITutorial::Register(registry);
    UIBestScore::Register(registry);
    UIPowerup::Register(registry);
    UIPowerups::Register(registry);
    UIPrize::Register(registry);
    UIResults::Register(registry);
    UICollectionDot::Register(registry);
    UICollection::Register(registry);
    UIHeadCard::Register(registry);
    UIFlasher::Register(registry);
    UIShadowText::Register(registry);
    UITextOutline::Register(registry);
    UITextSpriteAnimation::Register(registry);
    UICameraRenderController::Register(registry);
}
