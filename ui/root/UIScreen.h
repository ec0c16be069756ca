#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Canvas;
class ComponentRegistry;
class GraphicRaycaster;
} // namespace platform

class UI;
class UIButton;

// The base of every screen: a canvas, the raycaster that feeds it touches and an optional
// back button. A screen lives for the whole process; showing and hiding switch only its
// canvas and raycaster, so a hidden screen keeps its state and its objects stay active.
class UIScreen : public platform::Component {
public:
    static void Register(platform::ComponentRegistry& registry);

    // Starts hidden but active.
    virtual void Init();
    virtual void Show();
    virtual void Hide();
    bool IsShowing() const;
    void SetCanvasLayerID(int id);
    void SetCanvasOrder(int order);

    platform::Canvas* GetCanvas() const { return m_canvas.Get(); }
    UIButton* BackButton() const { return m_backButton.Get(); }

protected:
    template <typename T>
    static void RegisterScreenFields(T& builder)
    {
        builder.Field("m_canvas", &UIScreen::m_canvas)
            .Field("m_raycaster", &UIScreen::m_raycaster)
            .Field("m_backButton", &UIScreen::m_backButton);
    }

    // The screen root above this screen; none outside one (tests of a lone screen).
    UI* Root() const;

    platform::Ref<platform::Canvas> m_canvas;
    platform::Ref<platform::GraphicRaycaster> m_raycaster;
    platform::Ref<UIButton> m_backButton;

private:
    void Switch(bool on);
};
