/*
 * Shows and hides a screen by switching its canvas and raycaster together, and keeps its back
 * button on the root's stack only while it is shown. The root is found among the parents, and
 * without a root or a back button only the switching happens.
 */
#include "ui/root/UIScreen.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "ui/controls/UIButton.h"
#include "ui/root/UI.h"

void UIScreen::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UIScreen>("UIScreen");
    RegisterScreenFields(builder);
}

void UIScreen::Init()
{
    if (platform::Canvas* canvas = m_canvas.Get()) {
        canvas->GetSceneObject().SetActive(true);
        canvas->SetEnabled(false);
    }
}

void UIScreen::Show()
{
    Switch(true);
    if (UIButton* back = m_backButton.Get())
        if (UI* root = Root()) root->PushBackButton(*back);
}

void UIScreen::Hide()
{
    Switch(false);
    if (UIButton* back = m_backButton.Get())
        if (UI* root = Root()) root->RemoveBackButton(*back);
}

// The canvas itself is the record of the state; a screen without one reads as hidden even after
// Show.
bool UIScreen::IsShowing() const
{
    const platform::Canvas* canvas = m_canvas.Get();
    return canvas && canvas->IsEnabled();
}

void UIScreen::SetCanvasLayerID(int id)
{
    if (platform::Canvas* canvas = m_canvas.Get()) canvas->SetSortingLayer(id);
}

void UIScreen::SetCanvasOrder(int order)
{
    if (platform::Canvas* canvas = m_canvas.Get()) canvas->SetSortingOrder(order);
}

// Searched for on each call and not stored, so it follows a change of parent.
UI* UIScreen::Root() const
{
    return GetSceneObject().GetComponentInParent<UI>();
}

void UIScreen::Switch(bool on)
{
    if (platform::Canvas* canvas = m_canvas.Get()) canvas->SetEnabled(on);
    if (platform::GraphicRaycaster* raycaster = m_raycaster.Get()) raycaster->SetEnabled(on);
}
