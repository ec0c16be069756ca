#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

// Base of the controls: whether it takes input (its own flag and the canvas groups above),
// and whether the pointer is holding it down.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    bool IsInteractable() const;
    bool IsPressed() const { return m_pressed; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnDisable() override { m_pressed = false; }

protected:
    template <typename T>
    static void RegisterSelectableFields(T& builder)
    {
        builder.Field("interactable", &Selectable::m_interactable);
    }

private:
    bool m_interactable = true;
    bool m_pressed = false;
};

} // namespace platform
