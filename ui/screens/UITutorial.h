#pragma once

#include "platform/scene/Ref.h"
#include "ui/root/UIScreen.h"

namespace platform {
class CanvasGroup;
class RectTransform;
class SceneObject;
} // namespace platform

// The tutorial's tapping finger: it presses for a moment, lifts for a little longer and
// presses again, on unscaled time so the rhythm holds while the game is slowed.
class UITutorial : public UIScreen {
public:
    static constexpr float FINGER_UP_TIME = 0.6f;
    static constexpr float FINGER_DOWN_TIME = 0.3f;
    static constexpr float FINGER_UP_SCALE = 1.1f;
    static constexpr float FINGER_UP_TILT = -5.0f;

    static void Register(platform::ComponentRegistry& registry);

    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    bool IsFingerDown() const { return m_fingerDown; }

private:
    void FingerUp();
    void FingerDown();

    platform::Ref<platform::CanvasGroup> m_canvasGroup;
    platform::Ref<platform::RectTransform> m_finger;
    platform::Ref<platform::SceneObject> m_fingerDownEffect;
    float m_animationTimer = 0.0f;
    bool m_fingerDown = false;
};
