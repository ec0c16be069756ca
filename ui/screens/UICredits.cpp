/*
 * Adds a back handler to the common screen fields; the tap asks the UI root to return to the
 * options, if there is one.
 */
#include "ui/screens/UICredits.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "ui/controls/UIButton.h"
#include "ui/root/UI.h"

void UICredits::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UICredits>("UICredits");
    RegisterScreenFields(builder);
    builder.Handler("OnTapBack", &UICredits::OnTapBack);
}

void UICredits::OnTapBack()
{
    if (UI* root = Root()) root->CreditsToOptions();
}
